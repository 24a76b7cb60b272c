#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, `kill`), caught while the program has
// something to complete first, e.g. a recording: the handler runs on the main thread, at
// the next dispatch of events (also inside a modal dialog), or where a loop that
// dispatches none calls handleTerminationSignal(). Not caught, they end the process as
// usual. Lost windows (the display's connection broken) end the process through exit(),
// which the program meets with std::atexit.
namespace termination {

// Catches the three signals from now on and calls `handler` with the signal; null gives
// them their usual effect again.
void catchSignals(void (*handler)(int signal));

// Calls the handler if a signal has been caught and not yet handled; whether one was.
bool handleTerminationSignal();

// Ends the process by `signal`, as if it had never been caught (its exit status and
// core dump rules included).
[[noreturn]] void endBySignal(int signal);

// The backend: the read end of a pipe that becomes readable when a signal is caught, to
// be watched by the event dispatch, which then calls handleTerminationSignal(); -1 before
// the first catchSignals().
int wakeDescriptor();
// Set by the backend: called once, when the pipe is first made, to watch it.
void setWatcher(void (*watch)(int descriptor));

}  // namespace termination
