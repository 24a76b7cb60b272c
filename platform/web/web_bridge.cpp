/*
 * Implements the bridge calls as JavaScript bodies that forward to CPWeb. Pointers arrive as byte
 * addresses in the program's memory, and strings are decoded with UTF8ToString before the page
 * gets them, so callers may release theirs on return. In cpweb_next_event the address is shifted
 * by 2 because HEAP32 counts 4-byte ints: byte 1024 is index 256. Only cpweb_wait_js suspends the
 * program; the other calls return as soon as the page's method does.
 */
#include "platform/web/web_bridge.h"

#include <emscripten.h>

// Each call goes to the page's CPWeb object, which page.js defines before the program starts.

EM_JS(int, cpweb_next_event, (int* out), { return CPWeb.nextEvent(HEAP32, out >> 2); });
// The await suspends the C++ stack until the promise from CPWeb.wait settles, so the build needs
// Asyncify or JSPI. Meanwhile the browser can handle events and draw.
EM_ASYNC_JS(void, cpweb_wait_js, (double until, int exact), { await CPWeb.wait(until, !!exact); });
// Other files import the asynchronous call under its plain name.
void cpweb_wait(double until, int exact) { cpweb_wait_js(until, exact); }
EM_JS(void, cpweb_request_frame, (double at), { CPWeb.requestFrame(at); });
EM_JS(void, cpweb_beep, (), { CPWeb.beep(); });

EM_JS(int, cpweb_screen_width, (), { return CPWeb.screenWidth(); });
EM_JS(int, cpweb_screen_height, (), { return CPWeb.screenHeight(); });
EM_JS(double, cpweb_device_ratio, (), { return CPWeb.deviceRatio(); });
EM_JS(int, cpweb_coarse_pointer, (), { return CPWeb.coarsePointer() ? 1 : 0; });

EM_JS(void, cpweb_frame_create,
      (const char* title, int width, int height, int x, int y, int frame, int caption, int menuBar),
      { CPWeb.frameCreate(UTF8ToString(title), width, height, x, y, frame, caption, menuBar); });
EM_JS(void, cpweb_frame_resize, (int width, int height), { CPWeb.frameResize(width, height); });
EM_JS(void, cpweb_frame_destroy, (), { CPWeb.frameDestroy(); });
EM_JS(void, cpweb_frame_set_menu, (int menu), { CPWeb.frameSetMenu(menu); });

EM_JS(void, cpweb_menu_create, (int menu), { CPWeb.menuCreate(menu); });
EM_JS(void, cpweb_menu_destroy, (int menu), { CPWeb.menuDestroy(menu); });
EM_JS(void, cpweb_menu_add_popup, (int menu, const char* text), { CPWeb.menuAddPopup(menu, UTF8ToString(text)); });
// A null text has to reach the page as null to be told from an empty one: UTF8ToString would turn
// a null pointer into an empty string, as it does for a null shortcut.
EM_JS(void, cpweb_menu_add_item, (int menu, const char* text, int id, const char* shortcut, int checkable),
      { CPWeb.menuAddItem(menu, text ? UTF8ToString(text) : null, id, UTF8ToString(shortcut), checkable); });
EM_JS(void, cpweb_menu_set_item, (int menu, int id, int enabled, int checked),
      { CPWeb.menuSetItem(menu, id, !!enabled, !!checked); });

EM_JS(void, cpweb_window_create,
      (int window, const char* title, int width, int height, int x, int y, int deviceWidth, int deviceHeight),
      { CPWeb.windowCreate(window, UTF8ToString(title), width, height, x, y, deviceWidth, deviceHeight); });
EM_JS(void, cpweb_window_rescale, (int window, int deviceWidth, int deviceHeight),
      { CPWeb.windowRescale(window, deviceWidth, deviceHeight); });
EM_JS(void, cpweb_window_resize, (int window, int width, int height, int deviceWidth, int deviceHeight),
      { CPWeb.windowResize(window, width, height, deviceWidth, deviceHeight); });
EM_JS(void, cpweb_window_place, (int window, int x, int y, int clientWidth, int clientHeight),
      { CPWeb.windowPlace(window, x, y, clientWidth, clientHeight); });
EM_JS(void, cpweb_window_destroy, (int window), { CPWeb.windowDestroy(window); });
EM_JS(void, cpweb_window_activate, (int window), { CPWeb.windowActivate(window); });
// subarray makes a view of the program's memory, not a copy: 10 x 5 pixels are the 200 bytes from
// rgba on. The page has to use them before it returns, since CPWindow refills the same buffer for
// its next place, and growth of the memory can detach the view.
EM_JS(void, cpweb_window_put, (int window, int x, int y, int width, int height, const std::uint8_t* rgba),
      { CPWeb.windowPut(window, x, y, width, height, HEAPU8.subarray(rgba, rgba + width * height * 4)); });
EM_JS(void, cpweb_window_mirror, (int window, const char* text, const char* boxes),
      { CPWeb.windowMirror(window, UTF8ToString(text), UTF8ToString(boxes)); });

EM_JS(void, cpweb_dialog_create,
      (int dialog, const char* title, int titleBar, int systemMenu, const char* face, int points, int x, int y,
       int width, int height),
      {
          CPWeb.dialogCreate(dialog, title ? UTF8ToString(title) : "", !!titleBar, !!systemMenu,
                             UTF8ToString(face), points, x, y, width, height);
      });
EM_JS(void, cpweb_dialog_add_control,
      (int dialog, int kind, int id, const char* text, int x, int y, int width, int height, int flags),
      { CPWeb.dialogAddControl(dialog, kind, id, UTF8ToString(text), x, y, width, height, flags); });
EM_JS(void, cpweb_dialog_set_title, (int dialog, const char* title), { CPWeb.dialogSetTitle(dialog, UTF8ToString(title)); });
EM_JS(void, cpweb_dialog_set_text, (int dialog, int id, const char* text),
      { CPWeb.dialogSetText(dialog, id, UTF8ToString(text)); });
// Copies the page's text to the C++ heap. lengthBytesUTF8 leaves out the terminating zero, hence
// the 1 added: a text of one two-byte character gets 3 bytes.
EM_JS(char*, cpweb_dialog_text, (int dialog, int id), {
    const s = CPWeb.dialogText(dialog, id);
    const size = lengthBytesUTF8(s) + 1;
    const p = _malloc(size);
    stringToUTF8(s, p, size);
    return p;
});
EM_JS(void, cpweb_dialog_layout, (int dialog, int fontPixels, int centred, int x, int y),
      { CPWeb.dialogLayout(dialog, fontPixels, !!centred, x, y); });
// parent passes unchanged, with the same values that cpweb::windowHandle returns, -1 and -2
// included.
EM_JS(void, cpweb_dialog_show, (int dialog, int parent), { CPWeb.dialogShow(dialog, parent); });
EM_JS(void, cpweb_dialog_hide, (int dialog), { CPWeb.dialogHide(dialog); });
EM_JS(void, cpweb_dialog_destroy, (int dialog), { CPWeb.dialogDestroy(dialog); });
EM_JS(void, cpweb_dialog_guard_field, (int dialog, int id), { CPWeb.dialogGuardField(dialog, id); });
EM_JS(void, cpweb_dialog_focus, (int dialog, int id, int selectAll), { CPWeb.dialogFocus(dialog, id, !!selectAll); });

EM_JS(int, cpweb_observes_timers, (), { return CPWeb.observesTimers() ? 1 : 0; });
EM_JS(void, cpweb_timer_started, (double at), { CPWeb.timerStarted(at); });

EM_JS(void, cpweb_open_document, (const char* path), { CPWeb.openDocument(UTF8ToString(path)); });
// Both strings are decoded during the call, as sendPageTexts builds pairs in a local string that
// is gone soon after.
EM_JS(void, cpweb_set_page_texts, (const char* language, const char* pairs),
      { CPWeb.setTexts(UTF8ToString(language), UTF8ToString(pairs)); });

// slice copies the bytes, unlike the subarray in cpweb_window_put, so the page can keep the file
// after the C++ buffer is changed or freed.
EM_JS(void, cpweb_offer_file, (const char* name, const char* mimeType, const std::uint8_t* data, int size),
      { CPWeb.offerFile(UTF8ToString(name), UTF8ToString(mimeType), HEAPU8.slice(data, data + size)); });
EM_JS(void, cpweb_show_problem, (const char* text), { CPWeb.showProblem(UTF8ToString(text)); });
EM_JS(void, cpweb_program_ended, (), { CPWeb.programEnded(); });
