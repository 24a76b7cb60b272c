#pragma once

#include <vector>

class CPFrame;
class CPMenuBase;
class CPModalDialog;
class CPWindow;
class CPWindowBase;
class QDialog;
class QMenu;
class QWidget;

// The toolkit's objects behind the platform's frame, windows, menus and dialogs, for the
// Qt backend and its tests; the program itself never sees them.
struct CPToolkitAccess {
    static QWidget* widget(const CPFrame& frame);
    static QWidget* widget(const CPWindow& window);
    // The area that hosts the child windows.
    static QWidget* clientArea(const CPFrame& frame);
    // The popups for the frame's menu bar.
    static std::vector<QMenu*> popups(const CPMenuBase& menu);
    static QDialog* dialog(const CPModalDialog& dialog);
    // Null when there is no control with that id.
    static QWidget* control(const CPModalDialog& dialog, int id);
    // The toolkit's own texts in the current language, as the application takes them at
    // its start; false where there are none (English, or no translation installed).
    static bool useToolkitTexts();
};

// The widget of the frame or child window: what dialogs use as their parent.
QWidget* qtWidget(const CPWindowBase& window);
inline QWidget* qtClientArea(const CPFrame& frame) { return CPToolkitAccess::clientArea(frame); }
inline std::vector<QMenu*> qtPopups(const CPMenuBase& menu) { return CPToolkitAccess::popups(menu); }
inline QDialog* qtDialog(const CPModalDialog& dialog) { return CPToolkitAccess::dialog(dialog); }
inline QWidget* qtControl(const CPModalDialog& dialog, int id) { return CPToolkitAccess::control(dialog, id); }
