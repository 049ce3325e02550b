// Ending politely: the signal handler hands the signal to the event loop through a pipe (the self-pipe trick),
// since saving files and talking to the X server are nothing to do inside a signal handler.
#include "platform/polite_end.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace ixo {

namespace {

constexpr int PoliteSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Registered
{
    int id;
    std::function<void()> action;
};

std::vector<Registered> &actions()
{
    static std::vector<Registered> list;
    return list;
}

int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_ending = 0; // a polite signal is being handled

void endByDefaultAction(int signalNumber)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    raise(signalNumber);
}

// Only async-signal-safe calls here: write, sigaction, raise.
extern "C" void onPoliteSignal(int signalNumber)
{
    if (g_ending) {
        endByDefaultAction(signalNumber); // asked again: no more waiting
        return;
    }
    g_ending = 1;
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (write(g_signalPipe[1], &byte, 1) != 1)
        endByDefaultAction(signalNumber);
    errno = savedErrno;
}

void onSignalPipeReadable(int fd)
{
    unsigned char byte = 0;
    if (read(fd, &byte, 1) != 1)
        return;
    // Each action is taken out before it runs, so that none runs twice and one that ends its owner cannot
    // disturb the others.
    while (!actions().empty()) {
        const std::function<void()> action = std::move(actions().back().action);
        actions().pop_back();
        if (action)
            action();
    }
    endByDefaultAction(byte);
}

int g_nextId = 1;

} // namespace

PoliteEndAction::PoliteEndAction(std::function<void()> action) : m_id(g_nextId++)
{
    actions().push_back({m_id, std::move(action)});
}

PoliteEndAction::~PoliteEndAction()
{
    std::erase_if(actions(), [this](const Registered &r) { return r.id == m_id; });
}

void InstallPoliteEnd()
{
    static bool installed = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (installed || !app)
        return;
    installed = true;
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return; // the signals keep their default action
    }
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [](QSocketDescriptor fd) { onSignalPipeReadable(int(fd)); });

    for (const int signalNumber : PoliteSignals) {
        struct sigaction previous = {};
        sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue; // started to ignore it (nohup, background job): keep it that way
        struct sigaction action = {};
        action.sa_handler = onPoliteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace ixo
