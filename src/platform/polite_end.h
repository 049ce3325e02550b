#pragma once

#include <functional>

namespace ixo {

// Work that must be done before the program ends when it is asked to end politely: SIGTERM (a logout or a
// shutdown), SIGHUP (the session went away) or SIGINT (Ctrl+C in a terminal). An action is registered while
// its PoliteEndAction exists. On such a signal the event loop's thread runs every registered action, the
// latest registered first, and the program then ends by the signal as it would have without them, so the
// exit status is the usual one. A second polite signal while the first is being handled ends the program at
// once.
class PoliteEndAction final
{
public:
    explicit PoliteEndAction(std::function<void()> action);
    ~PoliteEndAction();
    PoliteEndAction(const PoliteEndAction &) = delete;
    PoliteEndAction &operator=(const PoliteEndAction &) = delete;

private:
    int m_id;
};

// Installs the handling of the polite signals, once, after the application object exists. A signal that the
// program was started to ignore (nohup, a background job) stays ignored.
void InstallPoliteEnd();

} // namespace ixo
