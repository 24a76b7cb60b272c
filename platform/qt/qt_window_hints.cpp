/*
 * Translates a top-level widget's Qt flags into X11 properties that the window manager reads. The
 * Motif hints are written first; a dialog with a title but no minimise or maximise then also gets
 * another window type if the running window manager is Openbox. Atoms and the manager's name are
 * asked from the server on each call, and every such question waits for its reply. The property
 * changes have no reply and are flushed at the end.
 */
#include "platform/qt/qt_window_hints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// _MOTIF_WM_HINTS, as window managers read it.
enum : std::uint32_t { hintFunctions = 1, hintDecorations = 2 };
// Bit 1 means "all but those named" in both Motif sets. It is left out here, so that a set bit
// grants something.
enum : std::uint32_t { funcResize = 2, funcMove = 4, funcMinimize = 8, funcMaximize = 16, funcClose = 32 };
enum : std::uint32_t { decorBorder = 2, decorTitle = 8, decorMenu = 16, decorMinimize = 32, decorMaximize = 64 };

// Sent as it lies in memory, as five 32-bit items: the order and width of the fields must not
// change.
struct MotifHints {
    std::uint32_t flags, functions, decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

// The 0 lets the server create an atom it does not know, so XCB_ATOM_NONE comes back only when
// there is no reply.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Reads one 32-bit item. A missing property or one of another type has a value length of 0 and
// gives XCB_WINDOW_NONE.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t value = XCB_WINDOW_NONE;
    if (reply && xcb_get_property_value_length(reply) == 4)
        value = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// The running window manager's name, as it announces it; empty when none does.
std::string windowManagerName(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wm = windowProperty(c, root, check);
    // The window named by the root must name itself as well; this rejects a property left behind
    // by a manager that has ended.
    if (wm == XCB_WINDOW_NONE || windowProperty(c, wm, check) != wm) return {};
    // The length counts 32-bit units: at most 256 bytes of the name are read.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, wm, internAtom(c, "_NET_WM_NAME"), internAtom(c, "UTF8_STRING"), 0, 64), nullptr);
    std::string name;
    if (reply)
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return name;
}

// Openbox draws minimise and maximise on every dialog, whatever _MOTIF_WM_HINTS and the
// size hints say; on a toolbar window it draws only the title and close. It keeps the
// dialog's position, focus and stacking above its transient parent.
void keepOpenboxToTitleAndClose(xcb_connection_t* c, xcb_window_t w, xcb_window_t root)
{
    if (windowManagerName(c, root) != "Openbox") return;
    const xcb_atom_t toolbar = internAtom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, internAtom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &toolbar);
}

}  // namespace

void keepDecorationsToFlags(QWidget& window)
{
    // The offscreen platform may answer as X11 too when a display is named, but with no
    // connection of its own.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // winId() below would create a native window that does not exist yet, hence the check for a
    // created one.
    if (!x11 || !x11->connection() || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const Qt::WindowFlags f = window.windowFlags();
    // Moving and a border are granted whatever the flags. A fixed-size dialog with title and close
    // ends with functions 4 + 32 = 36 and decorations 2 + 8 = 10.
    MotifHints hints{hintFunctions | hintDecorations, funcMove, decorBorder, 0, 0};
    if (f & Qt::WindowTitleHint) hints.decorations |= decorTitle;
    if (f & Qt::WindowSystemMenuHint) hints.decorations |= decorMenu;
    if (f & Qt::WindowMinimizeButtonHint) {
        hints.functions |= funcMinimize;
        hints.decorations |= decorMinimize;
    }
    if (f & Qt::WindowMaximizeButtonHint) {
        hints.functions |= funcMaximize;
        hints.decorations |= decorMaximize;
    }
    // Motif has no decoration bit for close, only the function.
    if (f & Qt::WindowCloseButtonHint) hints.functions |= funcClose;
    if (window.minimumSize() != window.maximumSize()) hints.functions |= funcResize;

    xcb_connection_t* c = x11->connection();
    const auto w = xcb_window_t(window.winId());
    const xcb_atom_t motif = internAtom(c, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, &hints);
    const bool titleOnly = (f & Qt::WindowTitleHint) && !(f & Qt::FramelessWindowHint)
        && !(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The whole type is compared, because Qt::Tool and others contain the bits of Qt::Dialog.
    if (titleOnly && (f & Qt::WindowType_Mask) == Qt::Dialog) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        keepOpenboxToTitleAndClose(c, w, xcb_setup_roots_iterator(setup).data->root);
    }
    // xcb keeps requests in a buffer; without this the changes could reach the server only after
    // the window is mapped.
    xcb_flush(c);
}
