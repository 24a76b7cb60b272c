/*
 * Defers a caught signal from the asynchronous signal handler to ordinary code. noteSignal()
 * records the number in a single slot and writes a byte to a non-blocking pipe; the dispatch
 * watching the read end then calls handleTerminationSignal(), which empties the pipe and runs the
 * callback. Of two signals arriving before that, the later replaces the earlier.
 */
#include "platform/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace termination {
namespace {

constexpr int caughtSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t pending = 0;
int wakePipe[2] = {-1, -1};
void (*handler)(int) = nullptr;
void (*watcher)(int) = nullptr;
bool handling = false;

void noteSignal(int signal)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    pending = signal;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        // A full pipe already wakes the dispatch.
        [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

void makePipe()
{
    if (wakePipe[0] >= 0) return;
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;
    }
    if (watcher) watcher(wakePipe[0]);
}

void drainPipe()
{
    char bytes[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void catchSignals(void (*h)(int))
{
    handler = h;
    if (h) makePipe();
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = h ? noteSignal : SIG_DFL;
    action.sa_flags = SA_RESTART;
    for (int s : caughtSignals) ::sigaction(s, &action, nullptr);
}

bool handleTerminationSignal()
{
    // Drained before pending is read: a signal landing in between leaves its byte, so the pipe
    // stays readable.
    drainPipe();
    const int signal = pending;
    if (signal == 0 || handling) return false;
    pending = 0;
    // A signal caught before the handler was withdrawn still ends the process here, so the null
    // pointer is not called.
    if (!handler) endBySignal(signal);
    handling = true;
    handler(signal);
    handling = false;
    return true;
}

void endBySignal(int signal)
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // A signal whose default is to go on cannot come here; end as it would have.
    ::_exit(128 + signal);
}

int wakeDescriptor() { return wakePipe[0]; }

void setWatcher(void (*watch)(int))
{
    watcher = watch;
    if (watch && wakePipe[0] >= 0) watch(wakePipe[0]);
}

}  // namespace termination
