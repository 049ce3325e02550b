#pragma once

namespace ixo::testing {

// File permissions hold for the test while the object lives: run as root (as CI runs), the effective user and
// group become nobody (65534), whom permissions bind, and root again afterwards. Files the test makes must be
// reachable by that user (see OpenToEveryone).
class Unprivileged final
{
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    // False when the test runs as root and cannot drop the powers: permissions do not hold.
    bool holds() const { return m_holds; }

private:
    bool m_wasRoot = false;
    bool m_holds = false;
};

// Makes `folder` and everything in it readable and writable by every user.
void OpenToEveryone(const char *folder);

} // namespace ixo::testing
