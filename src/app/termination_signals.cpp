/*
 * Turns termination signals into an ordinary call on the event loop: the handler writes one byte
 * into a socket pair, and a notifier on the other end wakes the loop.
 */
#include "app/termination_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace lectorio {

namespace {

// Written by the handler, read on the event loop: a handler may do little more than write.
int signalPipe[2] = {-1, -1};

void noteSignal(int)
{
    const char byte = 1;
    (void)!::write(signalPipe[0], &byte, 1);
}

} // namespace

void quitOnTerminationSignals(QObject *context, std::function<void()> quit)
{
    // Non-blocking ends keep a full buffer from stalling the handler and let the drain loop below
    // finish.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char bytes[16];
        // Emptied first, so three signals waiting together cause one quit, not three.
        while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
        }
        quit();
    });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace lectorio
