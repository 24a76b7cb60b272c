#pragma once

#include <functional>

class CPMenuBase;

// What the page's queued actions are delivered to, by handle, and the windows whose
// canvases go to the page before the program lets the browser run.
namespace cpweb {

int addMenu(CPMenuBase& menu);
void removeMenu(int handle);

int addDialog(std::function<void(int buttonId)> onButton);
void removeDialog(int handle);

// `flush` sends what changed; `due` is the time (cpclock milliseconds) by which it
// wants to be called again even when nothing happens, or a negative number.
struct WindowHooks {
    std::function<void()> flush;
    std::function<double()> due;
};
int addWindow(WindowHooks hooks);
void removeWindow(int handle);

void setCloseHandler(std::function<void()> onClose);

// Sends the windows' changes, then delivers every queued action and every post that
// is due. Returns whether anything was delivered.
bool dispatchPending();
// Suspends until `ms` have passed (negative: no limit), the user acts, a post is due or a
// window wants to send its changes; the browser runs meanwhile.
void suspend(double ms);

}  // namespace cpweb
