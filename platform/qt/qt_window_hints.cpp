#include "platform/qt/qt_window_hints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// _MOTIF_WM_HINTS, as window managers read it.
enum : std::uint32_t { hintFunctions = 1, hintDecorations = 2 };
enum : std::uint32_t { funcResize = 2, funcMove = 4, funcMinimize = 8, funcMaximize = 16, funcClose = 32 };
enum : std::uint32_t { decorBorder = 2, decorTitle = 8, decorMenu = 16, decorMinimize = 32, decorMaximize = 64 };

struct MotifHints {
    std::uint32_t flags, functions, decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

}  // namespace

void keepDecorationsToFlags(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const Qt::WindowFlags f = window.windowFlags();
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
    if (f & Qt::WindowCloseButtonHint) hints.functions |= funcClose;
    if (window.minimumSize() != window.maximumSize()) hints.functions |= funcResize;

    xcb_connection_t* c = x11->connection();
    const char* name = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom, atom->atom, 32, 5,
                        &hints);
    xcb_flush(c);
    std::free(atom);
}
