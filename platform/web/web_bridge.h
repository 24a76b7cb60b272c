#pragma once

#include <cstdint>

// The calls between the C++ side and the page (page/page.js, object CPWeb). Handles are
// small numbers the C++ side gives its menus, windows and dialogs. The page never calls
// into C++ while the program runs, except for the pure helpers exported from web_events.cpp:
// it queues the user's actions, and the C++ side takes them at its dispatch points.
extern "C" {

// What the user did, oldest first: 0 nothing left; otherwise the kind and, in out[0..1],
// its handle and item or button id.
// A scale event: the device pixels to a pixel of the layout have changed.
// A resize event: the page is out[0] x out[1] CSS pixels now.
enum : int {
    cpwebNoEvent = 0,
    cpwebMenuEvent = 1,
    cpwebCloseEvent = 2,
    cpwebButtonEvent = 3,
    cpwebScaleEvent = 4,
    cpwebResizeEvent = 5
};
int cpweb_next_event(int* out);
// Suspends the program until the clock (cpclock, which is the page's performance.now(),
// in milliseconds) reaches `until` or the user acts; a negative `until` waits for the
// user only, a time already past lets the browser run once. Only an `exact` time is kept
// to the tenth of a millisecond (a period's end); another may pass up to a millisecond late.
void cpweb_wait(double until, int exact);
// The windows have changes to show from the cpclock time `at` (milliseconds) on: the page
// calls cpweb_draw_frame at its first frame from then.
void cpweb_request_frame(double at);
void cpweb_beep();

// The page's size in CSS pixels, which the layout counts in.
int cpweb_screen_width();
int cpweb_screen_height();
// Device pixels to a CSS pixel, as the browser says (1, 1.25, 1.5, 2...).
double cpweb_device_ratio();
// Whether the pointer is a finger (a touch screen): captions and menus grow for it.
int cpweb_coarse_pointer();

void cpweb_frame_create(const char* title, int width, int height, int x, int y, int frame, int caption,
                        int menuBar);
void cpweb_frame_resize(int width, int height);
void cpweb_frame_destroy();
void cpweb_frame_set_menu(int menu);

void cpweb_menu_create(int menu);
void cpweb_menu_destroy(int menu);
void cpweb_menu_add_popup(int menu, const char* text);
// A null text is a separator; `shortcut` ("Ctrl+Q", "Space", "F1") may be empty.
void cpweb_menu_add_item(int menu, const char* text, int id, const char* shortcut, int checkable);
void cpweb_menu_set_item(int menu, int id, int enabled, int checked);

// The canvas is width x height CSS pixels and holds deviceWidth x deviceHeight device pixels.
void cpweb_window_create(int window, const char* title, int width, int height, int x, int y, int deviceWidth,
                         int deviceHeight);
void cpweb_window_rescale(int window, int deviceWidth, int deviceHeight);
// A new size of the canvas, all white.
void cpweb_window_resize(int window, int width, int height, int deviceWidth, int deviceHeight);
// The window's outer top-left corner in the frame's client area, and its client area's size
// (a canvas larger than it shows its top left).
void cpweb_window_place(int window, int x, int y, int clientWidth, int clientHeight);
void cpweb_window_destroy(int window);
void cpweb_window_activate(int window);
// `rgba` holds width x height pixels, 4 bytes each, row by row, in device pixels.
void cpweb_window_put(int window, int x, int y, int width, int height, const std::uint8_t* rgba);
// The window's texts for screen readers, and where they are ("x,y,w,h;...").
void cpweb_window_mirror(int window, const char* text, const char* boxes);

// kind: 0 static text, 1 edit field, 2 push button, 3 default push button.
// flags: 1 centred, 2 border.
void cpweb_dialog_create(int dialog, const char* title, int titleBar, int systemMenu, const char* face,
                         int points, int x, int y, int width, int height);
void cpweb_dialog_add_control(int dialog, int kind, int id, const char* text, int x, int y, int width,
                              int height, int flags);
void cpweb_dialog_set_title(int dialog, const char* title);
void cpweb_dialog_set_text(int dialog, int id, const char* text);
char* cpweb_dialog_text(int dialog, int id);  // malloc'd; the caller frees it
// fontPixels: the dialog's font in pixels per em, 0 the resource's points; centred: the
// dialog is centred on (x, y) of the parent's client area, not at the resource's place.
void cpweb_dialog_layout(int dialog, int fontPixels, int centred, int x, int y);
// parent: a window handle, -1 the frame's client area, -2 none.
void cpweb_dialog_show(int dialog, int parent);
void cpweb_dialog_hide(int dialog);
void cpweb_dialog_destroy(int dialog);
// Every change of the field is tested with the input rules; a refused one beeps.
void cpweb_dialog_guard_field(int dialog, int id);
void cpweb_dialog_focus(int dialog, int id, int selectAll);

// Timing runs: whether the page records when each alarm timer starts, and the record.
int cpweb_observes_timers();
void cpweb_timer_started(double at);  // cpclock milliseconds

// Opens a document that the site carries (the teachers' guide), at its path on the site.
void cpweb_open_document(const char* path);
// The page's own texts in the program's language: lines of "english<TAB>shown".
void cpweb_set_page_texts(const char* language, const char* pairs);

void cpweb_offer_file(const char* name, const char* mimeType, const std::uint8_t* data, int size);
void cpweb_show_problem(const char* text);
void cpweb_program_ended();
}
