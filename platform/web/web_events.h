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

// `flush` sends the texts that are due, and with `pixels` the changed pixels, and tells
// whether pixels went; `hasPixels` tells whether pixels changed since; `textsDue` is the
// time (cpclock milliseconds) from which its changed texts may go, or a negative number;
// `rescale` draws at the device's ratio, which has changed.
struct WindowHooks {
    std::function<bool(bool pixels)> flush;
    std::function<bool()> hasPixels;
    std::function<double()> textsDue;
    std::function<void()> rescale;
};
int addWindow(WindowHooks hooks);
void removeWindow(int handle);

void setCloseHandler(std::function<void()> onClose);
// The page has a new size (CSS pixels), after the user has acted: the frame follows it.
void setResizeHandler(std::function<void(int width, int height)> onResize);

// Delivers every queued action and every post that is due, sending the windows' changes
// after each action. Returns whether anything was delivered. What the program drew
// before goes to the page when it next suspends: not at once, so that the end of a
// period's wait leads straight into the next period.
bool dispatchPending();
// Suspends until the cpclock time `until` in milliseconds (negative: no limit; a time
// already past: the browser runs once), the user acts or a post is due; the browser runs
// meanwhile, and the windows' changes go to the page at its next frame.
void suspendUntil(double until);
// The same for `ms` milliseconds from now.
void suspend(double ms);
double nowMs();

}  // namespace cpweb
