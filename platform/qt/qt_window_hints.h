#pragma once

class QWidget;

// Tells an X11 window manager which buttons and functions a top-level window has, from
// its Qt window flags. Qt itself asks for all of them when a window with a title has none
// of minimise, maximise and close, and for resizing whenever the size is not fixed by
// hints. Under openbox, which ignores those hints, a dialog without minimise and maximise
// is typed so that openbox draws only its title and close. Call it before the window is
// mapped (openbox reads the type only as it takes a window in) and again after; elsewhere
// than on X11 it does nothing.
void keepDecorationsToFlags(QWidget& window);
