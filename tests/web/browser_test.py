#!/usr/bin/python3
"""The browser edition in headless Chromium, driven from the keyboard and the mouse as a
user would: menus and their item states, both simulations, the dialogs' rules and beeps,
the equilibrium notice, Exit, a bad option's message, the page's texts and the guide in the
program's language, Save as, and the same pictures as the desktop program's export for the
same seed.

    tests/web/browser_test.py            (needs build-web/site and build/entropy-simulation)

ENTROPY_SITE and ENTROPY_DESKTOP point elsewhere."""

import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_driver import ROOT, Page, Site, read_png  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

DESKTOP = os.environ.get("ENTROPY_DESKTOP", os.path.join(ROOT, "build", "entropy-simulation"))

YELLOW, BLACK, WHITE = 0xFFFF00, 0x000000, 0xFFFFFF

site = None
page = None


def setUpModule():
    global site, page
    site = Site()
    page = Page(site)


def tearDownModule():
    page.close()
    site.close()


class Menus(unittest.TestCase):
    def test_choosing_a_simulation_with_the_mouse(self):
        page.load()
        self.assertEqual(page.menu_bar()[0], "Select")
        page.click(page.driver.find_element(By.CSS_SELECTOR, ".cp-menubar > button"))
        item = page.driver.find_element(By.XPATH, "//*[starts-with(@role, 'menuitem')][contains(., 'Boltzman distribution')]")
        page.click(item)
        page.wait_for(lambda: page.menu_bar()[:3] == ["File", "Simulate", "Options"], what="the Boltzmann menu")
        self.assertIn("Select exitation", page.popup("o"))

    def test_item_states_follow_the_run_from_the_keyboard(self):
        page.load("?seed=11")
        page.choose("s", "e")
        page.wait_for(lambda: page.menu_bar()[:3] == ["File", "Simulate", "Options"], what="the entropy menu")
        states = {  # Start/Resume, Stop, Reset, No color: enabled?
            "resetted": (True, False, False, True),
            "running": (False, True, False, False),
            "stopped": (True, False, True, False),
        }

        def shown():
            simulate, options = page.popup("s"), page.popup("o")
            return (simulate["Start/Resume"][0], simulate["Stop"][0], simulate["Reset"][0], options["No color"][0])

        self.assertEqual(shown(), states["resetted"])
        page.choose("s", "s")
        page.wait_for(lambda: shown() == states["running"], what="the running state")
        # Demon and Stop at equil. take their check marks while the run goes on.
        page.choose("o", "d")
        page.wait_for(lambda: page.popup("o")["Demon"] == (True, True), what="the Demon check mark")
        page.choose("s", "p")
        page.wait_for(lambda: shown() == states["stopped"], what="the stopped state")
        self.assertEqual(page.popup("o")["Demon"], (True, True), "Reset keeps the options")
        page.choose("s", "t")
        page.wait_for(lambda: shown() == states["resetted"], what="the resetted state")

    def test_a_grayed_item_does_nothing(self):
        page.load("?simulation=entropy")
        page.choose("s", "t")  # Reset is grayed before a run
        page.choose("s", "p")  # so is Stop
        self.assertEqual(page.popup("s")["Start/Resume"], (True, False))


class Keyboard(unittest.TestCase):
    """The keyboard as on the desktop: shortcuts go to the enabled item that has them, and
    every menu opens from the keyboard."""

    def running(self):
        simulate = page.popup("s")
        return simulate["Stop"][0], simulate["Start/Resume"][0]

    def test_space_starts_and_stops_a_run(self):
        for simulation, seed in (("entropy", 11), ("boltzmann", 5)):
            with self.subTest(simulation=simulation):
                page.load(f"?simulation={simulation}&seed={seed}")
                page.keys(Keys.SPACE)
                page.wait_for(lambda: self.running() == (True, False), what="the run to start")
                page.keys(Keys.SPACE)
                page.wait_for(lambda: self.running() == (False, True), what="the run to stop")
                self.assertTrue(page.popup("s")["Reset"][0], "a stopped run can be reset")
                if simulation == "entropy":
                    time.sleep(1.2)  # the mirror follows the canvas within a second
                    stopped_at = time_steps()
                    time.sleep(1.2)
                    self.assertEqual(time_steps(), stopped_at, "no more steps")

    def focused(self):
        return page.js("const f = document.activeElement; return f ? f.textContent : null")

    def open_popup(self):
        return page.js("const p = document.querySelector('.cp-popup'); return p ? p.ariaLabel : null")

    def test_every_menu_of_the_bar_opens_from_the_keyboard(self):
        page.load("?simulation=entropy")
        names = page.menu_bar()
        page.keys(Keys.F10)
        self.assertEqual(self.focused(), names[0], "F10 goes to the menu bar")
        for i, name in enumerate(names):
            with self.subTest(menu=name):
                key = (Keys.ENTER, Keys.SPACE, Keys.ARROW_DOWN)[i % 3]
                page.keys(key)
                self.assertEqual(self.open_popup(), name)
                page.keys(Keys.ESCAPE)
                self.assertIsNone(self.open_popup(), "Escape closes the menu")
                self.assertEqual(self.focused(), name, "and goes back to its button")
                page.keys(Keys.ARROW_RIGHT)
        page.keys(Keys.F10)
        self.assertNotEqual(self.focused(), names[0], "F10 again leaves the bar")

    def test_enter_opens_file_and_down_enter_chooses(self):
        page.load("?simulation=entropy")
        page.keys(Keys.F10, Keys.ENTER)
        self.assertEqual(self.open_popup(), "File")
        highlighted = lambda: page.js("return document.querySelector('.cp-popup .cp-highlight').textContent")
        self.assertIn("Exit", highlighted())
        page.keys(Keys.ARROW_DOWN)
        self.assertIn("About", highlighted())
        page.keys(Keys.ENTER)
        about = page.wait_for(page.dialog, what="the About box")
        self.assertEqual(about["title"], "About Entropy Simulation")
        self.assertIsNone(self.open_popup(), "the menu closed for its item")
        page.keys(Keys.ESCAPE)
        page.wait_for(lambda: page.dialog() is None, what="the About box to close")
        # Arrows move between the bar's popups while one is open.
        page.keys(Keys.F10, Keys.ARROW_DOWN, Keys.ARROW_RIGHT)
        self.assertEqual(self.open_popup(), "Simulate")
        page.keys(Keys.ESCAPE, Keys.ESCAPE)
        # The bar has let go: Space starts the run again.
        page.keys(Keys.SPACE)
        page.wait_for(lambda: self.running() == (True, False), what="Space to start the run")

    def test_each_window_menu_opens_from_the_keyboard(self):
        page.load("?simulation=entropy&seed=11")
        titles = page.js("return [...document.querySelectorAll('.cp-window')].map(w => w.ariaLabel)")
        seen = []
        for _ in range(20):
            page.keys(Keys.TAB)
            title = page.js("const f = document.activeElement;"
                            "return f.classList.contains('cp-system') ? f.closest('.cp-window').ariaLabel : null")
            if title and title not in seen:
                seen.append(title)
                page.keys(Keys.ENTER)
                self.assertEqual(self.open_popup(), f"{title} window menu")
                page.keys(Keys.ESCAPE)
                self.assertIsNone(self.open_popup())
        self.assertEqual(sorted(seen), sorted(titles), "Tab reaches every window's menu button")
        # Down, Down, Up: Save as..., chosen with Enter.
        page.js("document.querySelector(\".cp-window[aria-label='System'] .cp-system\").focus()")
        page.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.ENTER)
        path = os.path.join(page.downloads.name, "System.png")
        page.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what="System.png")


def time_steps(on=None):
    """The time as the Results window shows it, read from its text for screen readers."""
    lines = (on or page).mirror("Results").split("\n")
    return int(lines[lines.index("Time steps:") + 1]) if "Time steps:" in lines else -1


class Entropy(unittest.TestCase):
    def test_a_run_moves_quanta_into_system_2_and_draws_the_curves(self):
        page.load("?simulation=entropy&seed=11&screen=1024x768")
        system = page.canvas("System")
        start_graph = page.canvas("Graphics")
        # System 1 is the first 21 of the 82 cell widths.
        right = lambda p: sum(1 for y in range(p.height) for x in range(22 * p.width // 82, p.width)
                              if p.at(x, y) == YELLOW)
        self.assertEqual(right(system), 0, "all quanta start in system 1")
        page.choose("s", "s")
        page.wait_for(lambda: time_steps() >= 10000, timeout=20, what="10000 steps")
        page.choose("s", "p")
        self.assertGreater(right(page.canvas("System")), 0, "quanta have hopped into system 2")
        graph = page.canvas("Graphics")
        changed = sum(1 for a, b in zip(start_graph.pixels, graph.pixels) if a != b)
        self.assertGreater(changed, 50, "the entropy curves have grown")

    def test_runs_at_lower_speeds_go_on_and_stop(self):
        # Longer periods are split by the canvases' sends and the text mirror's updates.
        for speed in (33, 5):
            with self.subTest(speed=speed):
                page.load(f"?simulation=entropy&seed=11&speed={speed}")
                page.choose("s", "s")
                page.wait_for(lambda: time_steps() >= 400, timeout=20, what=f"400 steps at speed {speed}")
                page.choose("s", "p")
                page.wait_for(lambda: page.popup("s")["Start/Resume"][0], what="the run to stop")
                stopped_at = time_steps()
                page.wait_for(lambda: time_steps() == stopped_at and page.popup("s")["Reset"][0], what="no more steps")

    def test_the_pause_at_equilibrium_and_continue(self):
        page.load("?simulation=entropy&seed=11&stop-at-equilibrium")
        page.choose("s", "s")
        notice = page.wait_for(page.dialog, timeout=30, what="the equilibrium notice")
        self.assertEqual(notice["title"], "Equilibrium now")
        self.assertEqual(page.js("return document.activeElement.textContent"), "Continue>")
        page.alt("s")  # the frame's menus cannot be used while the notice is open
        self.assertEqual(page.js("return document.querySelectorAll('.cp-popup').length"), 0)
        page.keys(Keys.ENTER)
        page.wait_for(lambda: page.dialog() is None, what="the notice to close")
        page.wait_for(lambda: page.popup("s")["Stop"][0], what="the run to go on")

    def test_a_hidden_tab_draws_nothing_and_shows_the_run_at_once(self):
        # A browser of its own: the record of puts and periods is set before the page loads.
        hidden = Page(site)
        try:
            hidden.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
                window.cpObserveTimers = true; window.cpLog = [];
                document.addEventListener('visibilitychange', () => cpLog.push([document.visibilityState, performance.now()]));
                addEventListener('load', () => { const put = CPWeb.windowPut; CPWeb.windowPut = function () {
                    cpLog.push(['put', performance.now(), CPWeb.timerStarts.length]); return put.apply(this, arguments); }; });"""})
            hidden.load("?simulation=entropy&seed=11&speed=100")
            hidden.keys(Keys.SPACE)
            front = hidden.driver.current_window_handle
            for _ in range(2):
                time.sleep(1.5)
                hidden.driver.switch_to.new_window("tab")
                time.sleep(2.2)
                hidden.driver.close()
                hidden.driver.switch_to.window(front)
            time.sleep(0.5)
            log, starts = hidden.js("return [cpLog, CPWeb.timerStarts]")
        finally:
            hidden.close()
        puts = [e for e in log if e[0] == "put"]
        changes = [e for e in log if e[0] != "put"]
        self.assertEqual([e[0] for e in changes], ["hidden", "visible"] * 2)
        for (_, hidden_at), (_, shown_at) in zip(changes[::2], changes[1::2]):
            self.assertEqual([p for p in puts if hidden_at < p[1] < shown_at], [], "nothing drawn while hidden")
            # Shown at once, with every period made that was due by then (10 ms each).
            first = next(p for p in puts if p[1] > shown_at)
            self.assertLess(first[1] - shown_at, 250)
            self.assertLessEqual(abs(first[2] - ((first[1] - starts[0]) // 10 + 1)), 3)
        # Each period at its own time: the run kept its pace.
        self.assertAlmostEqual((starts[-1] - starts[0]) / (len(starts) - 1), 10, delta=0.03)

    def test_results_are_mirrored_for_screen_readers(self):
        page.load("?simulation=entropy&seed=11")
        names = page.js("return [...document.querySelectorAll('canvas')].map(c => c.getAttribute('aria-label'))")
        self.assertEqual(names, ["Graphics", "Results", "System"])
        page.wait_for(lambda: "Time steps:\n0\nEnergy system 1:\n20\nEnergy system 2:\n0" in page.mirror("Results"),
                      what="the Results values in text")
        self.assertIn("Temp. system 1:\nnot def.", page.mirror("Results"))


class InputDialogs(unittest.TestCase):
    def open_motion(self):
        page.choose("o", "m")
        return page.wait_for(page.dialog, what="the Motion dialog")

    def test_keystrokes_and_pastes_that_are_refused(self):
        page.load("?simulation=entropy")
        shown = self.open_motion()
        self.assertEqual((shown["title"], shown["field"], shown["focused"]), ("Select delayed motion", "100", True))
        # (what is in the field, what the user does, what stays, beeps)
        cases = [
            ("5", ("type", "x"), "5", 1),
            ("5", ("type", "-"), "5", 1),
            ("5", ("type", " "), "5", 1),
            ("0", ("type", "7"), "0", 1),
            ("-", ("type", "5"), "-5", 0),
            ("3276", ("type", "8"), "3276", 1),
            ("", ("paste", "12a"), "", 1),
            ("", ("paste", "42"), "42", 0),
            ("", ("paste", " 42 "), "42", 0),
        ]
        for before, (how, what), after, beeps in cases:
            with self.subTest(before=before, how=how, what=what):
                page.clear_field()
                if before:
                    page.keys(before)
                count = page.beeps()
                if how == "type":
                    page.keys(what)
                else:
                    page.paste(what)
                self.assertEqual(page.dialog()["field"], after)
                self.assertEqual(page.beeps() - count, beeps)
        page.keys(Keys.ESCAPE)
        page.wait_for(lambda: page.dialog() is None, what="Cancel to close the dialog")

    def test_ok_and_the_reshowing_loop(self):
        page.load("?simulation=entropy")
        self.open_motion()
        page.clear_field()
        count = page.beeps()
        page.keys(Keys.ENTER)  # OK with an empty field beeps and stays open
        self.assertEqual(page.beeps() - count, 1)
        self.assertEqual(page.dialog()["field"], "")
        page.keys("0", Keys.ENTER)  # out of range: shown again with that number
        page.wait_for(lambda: page.dialog() and page.dialog()["field"] == "0", what="the dialog again")
        page.clear_field()
        page.keys("50", Keys.ENTER)
        page.wait_for(lambda: page.dialog() is None, what="OK to end the command")
        self.assertEqual(self.open_motion()["field"], "50", "the speed was taken")
        page.keys("0", Keys.ENTER)
        page.wait_for(lambda: page.dialog() and page.dialog()["field"] == "0", what="the dialog again")
        page.keys(Keys.ESCAPE)  # Cancel after an out-of-range OK leaves, the speed as it was
        page.wait_for(lambda: page.dialog() is None, what="Cancel to leave")
        self.assertEqual(self.open_motion()["field"], "50", "the speed kept")
        page.keys(Keys.ESCAPE)

    def test_select_exitation_takes_the_bounds(self):
        page.load("?simulation=boltzmann&seed=5")
        page.choose("o", "s")
        shown = page.wait_for(page.dialog, what="the Select exitation dialog")
        self.assertEqual((shown["title"], shown["field"]), ("Select initital condition", "40"))
        page.clear_field()
        page.keys("81", Keys.ENTER)
        page.wait_for(lambda: page.dialog() and page.dialog()["field"] == "81", what="81 shown again")
        page.clear_field()
        page.keys("80", Keys.ENTER)
        page.wait_for(lambda: page.dialog() is None, what="80 taken")
        page.choose("o", "s")
        self.assertEqual(page.wait_for(page.dialog)["field"], "80")
        page.keys(Keys.ESCAPE)


class Ending(unittest.TestCase):
    def test_exit_and_closing_end_the_program(self):
        for how in ("exit", "close"):
            with self.subTest(how=how):
                page.load("?simulation=boltzmann" if how == "exit" else "")
                if how == "exit":
                    page.choose("f", "e")
                else:
                    page.click(page.driver.find_element(By.CSS_SELECTOR, ".cp-frame > .cp-caption button"))
                page.wait_for(lambda: "has ended" in page.status(), what="the end of the program")
                self.assertEqual(page.js("return document.querySelectorAll('.cp-frame').length"), 0)

    def test_a_bad_option_or_help_is_told_on_the_page(self):
        cases = {
            "?speed=0": "--speed: expected a whole number 1..100, got '0'",
            "?simulation=kelvin": "--simulation: expected 'entropy', 'boltzmann' or 'einstein', got 'kelvin'",
            "?colour": "unrecognized option '--colour'",
            "?export=out": "not available in the browser",
            "?record=run.gif": "--record: an option of the desktop program, not available in the browser",
            # The toolkit's options are the desktop program's.
            "?platform=offscreen": "unrecognized option '--platform'",
            "?display=:0": "unrecognized option '--display'",
            "?geometry=800x600": "unrecognized option '--geometry'",
        }
        for query, message in cases.items():
            with self.subTest(query=query):
                page.load(query)
                self.assertIn(message, page.status())
                self.assertIn("Try '?help'.", page.status())
                self.assertEqual(page.js("return document.querySelectorAll('.cp-frame').length"), 0)

    def test_help_speaks_of_the_address(self):
        for query in ("?help", "?language=de&help"):
            with self.subTest(query=query):
                page.load(query)
                shown = page.status()
                for says in ("index.html?OPTION=VALUE&OPTION...", "?simulation=entropy|boltzmann", "?seed=N",
                             "?demon", "?screen=WxH", "?help"):
                    self.assertIn(says, shown)
                for desktop in ("--", "  ?export", "  ?record", "  ?until", "  ?merge", "-display", "-platform"):
                    self.assertNotIn(desktop, shown)
                self.assertNotIn("Exit status" if "de" not in query else "Rückgabewert", shown)


class Devices(unittest.TestCase):
    """Phones, tablets, laptops and desktops: the page's size and device pixel ratio as the
    browser reports them (Chromium's device emulation)."""

    SIZES = ((820, 1180), (412, 915), (1366, 768), (1920, 1080))
    RATIOS = (1, 1.25, 1.5, 2, 3)

    def emulate(self, p, width, height, ratio, touch=False):
        p.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        p.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def test_the_frame_fits_the_page_at_every_size_and_ratio(self):
        own = Page(site)
        try:
            for width, height in self.SIZES:
                for ratio in self.RATIOS:
                    with self.subTest(width=width, height=height, ratio=ratio):
                        self.emulate(own, width, height, ratio)
                        own.load("?simulation=entropy&seed=11")
                        right, scroll, client, canvases = own.js("""
                            const f = document.querySelector('.cp-frame').getBoundingClientRect();
                            return [f.right, document.documentElement.scrollWidth, document.documentElement.clientWidth,
                                    [...document.querySelectorAll('canvas')].map(c =>
                                        [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height])]""")
                        self.assertLessEqual(right, client, "the frame inside the page")
                        self.assertLessEqual(scroll, client, "no sideways scrolling")
                        for w, h, css_w, css_h in canvases:
                            self.assertEqual((w, h), (int(css_w * own.device_ratio() + 0.5), int(css_h * own.device_ratio() + 0.5)),
                                             "the canvas holds device pixels")
        finally:
            own.close()

    def test_lines_and_texts_are_sharp_at_every_ratio(self):
        """What the screen shows of a canvas is its device pixels one to one (the browser
        scales nothing), a line one pixel of the layout wide is the ratio's whole number of
        device pixels everywhere, and texts have detail finer than a pixel of the layout."""
        own = Page(site)
        try:
            for ratio in (1.25, 1.5, 2, 3):
                with self.subTest(ratio=ratio):
                    self.emulate(own, 1366, 768, ratio)
                    own.load("?simulation=entropy&seed=11")
                    own.wait_for(lambda: "Entropy (bit)" in own.mirror("Graphics"), what="the texts")
                    time.sleep(1.2)  # the mirror follows the canvas within a second
                    layout, device = own.layout_canvas("Graphics"), own.canvas("Graphics")
                    column = lambda x: (2 * x * device.width + layout.width) // (2 * layout.width)
                    row = lambda y: (2 * y * device.height + layout.height) // (2 * layout.height)
                    # 120 x 80 pixels of the layout round the foot of the entropy axis, as the screen
                    # shows them (from a pixel whose corner is a device pixel's at these ratios).
                    left, top = own.js("const r = document.querySelector(\"canvas[aria-label='Graphics']\")"
                                       ".getBoundingClientRect(); return [r.left, r.top]")
                    x, y = 60, (layout.height - 90) // 4 * 4
                    shot = own.screenshot(left + x, top + y, 120, 80)
                    x0, y0 = int(x * ratio), int(y * ratio)
                    apart = sum(1 for y in range(shot.height) for x in range(shot.width) if shot.at(x, y) != device.at(x0 + x, y0 + y))
                    self.assertEqual(apart, 0, "the screen shows the canvas's device pixels one to one")
                    axis = max(range(layout.width), key=lambda x: sum(layout.at(x, y) == BLACK for y in range(layout.height)))
                    for y in range(layout.height // 4, layout.height * 3 // 4, 7):
                        self.assertEqual(layout.at(axis, y), BLACK)
                        self.assertEqual([x for x in range(column(axis) - 2, column(axis + 1) + 2) if device.at(x, row(y)) == BLACK],
                                         list(range(column(axis), column(axis) + int(ratio))), f"the axis at row {y}")
                    finer = sum(1 for left_, top_, width, height in own.text_boxes("Graphics")
                                for y in range(top_, top_ + height) for x in range(left_, left_ + width)
                                if len({device.at(i, j) for i in range(column(x), column(x + 1))
                                        for j in range(row(y), row(y + 1))}) > 1)
                    self.assertGreater(finer, 100, "the texts drawn at the device's resolution")
        finally:
            own.close()

    def test_a_resize_during_a_run_lays_the_windows_out_again(self):
        """After the user has acted the page is not loaded again: the windows take a layout
        for the new size, drawn at the device's pixels, and the run goes on; the old size
        brings back the start layout."""
        own = Page(site)
        try:
            windows = lambda: own.js("""return [...document.querySelectorAll('.cp-window')].map(e => {
                const c = e.querySelector('canvas'), r = c.getBoundingClientRect();
                return [e.ariaLabel, r.width, r.height, c.width, c.height, e.getBoundingClientRect().right]})""")
            right = lambda: own.js("return [document.querySelector('.cp-frame').getBoundingClientRect().right,"
                                   " document.documentElement.clientWidth]")
            self.emulate(own, 1366, 768, 1.25)
            own.load("?simulation=entropy&seed=11")
            start = windows()
            own.keys(Keys.SPACE)
            own.wait_for(lambda: time_steps(own) > 0, what="the run")
            self.emulate(own, 1000, 700, 1.25)
            own.wait_for(lambda: windows()[0][1] < start[0][1], what="the new layout")
            steps = time_steps(own)
            for title, css_w, css_h, w, h, window_right in windows():
                self.assertLess(css_w, dict((s[0], s[1]) for s in start)[title], title)
                self.assertEqual((w, h), (int(css_w * 1.25 + 0.5), int(css_h * 1.25 + 0.5)), f"{title} at device pixels")
                self.assertLessEqual(window_right, right()[1], f"{title} inside the page")
            self.assertLessEqual(*right(), "the frame inside the page")
            # The curves in the reference lines' colours, off the lines' rows.
            graph = own.layout_canvas("Graphics")
            lines = {y: graph.at(graph.width // 2, y) for y in range(graph.height)
                     if graph.at(graph.width // 2, y) not in (WHITE, BLACK)
                     and sum(graph.at(x, y) == graph.at(graph.width // 2, y) for x in range(graph.width)) > graph.width // 2}
            curves = sum(1 for y in range(graph.height) for x in range(graph.width)
                         if y not in lines and graph.at(x, y) in lines.values())
            self.assertGreater(curves, 100, "the run's curves drawn again")
            own.wait_for(lambda: time_steps(own) > steps, what="the run going on")
            self.emulate(own, 1366, 768, 1.25)
            own.wait_for(lambda: windows() == start, what="the start layout again")
        finally:
            own.close()

    def caption_centre(self, p, title):
        return p.js(f"const b = document.querySelector(\".cp-window[aria-label='{title}'] .cp-title\").getBoundingClientRect();"
                    "return [b.left + b.width / 2, b.top + b.height / 2]")

    def place(self, p, title):
        return tuple(p.js(f"const e = document.querySelector(\".cp-window[aria-label='{title}']\");"
                          "return [e.offsetLeft, e.offsetTop]"))

    def test_windows_drag_by_touch_and_a_cancelled_touch_lets_go(self):
        own = Page(site)
        try:
            self.emulate(own, 820, 1180, 2, touch=True)
            own.load("?simulation=entropy&seed=11")
            heights = own.js("return [...document.querySelectorAll('.cp-caption button, .cp-menubar > button')]"
                             ".map(b => b.getBoundingClientRect().height)")
            self.assertGreaterEqual(min(heights), 40, "buttons a finger high")
            own.alt("f")
            rows = own.js("return [...document.querySelectorAll('.cp-popup [role^=menuitem]')].map(r => r.getBoundingClientRect().height)")
            own.keys(Keys.ESCAPE)
            self.assertGreaterEqual(min(rows), 40, "menu rows a finger high")

            def touch(kind, *points):
                own.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                           {"type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

            x, y = self.caption_centre(own, "Results")
            before = self.place(own, "Results")
            touch("touchStart", (x, y))
            for i in range(1, 11):
                touch("touchMove", (x - 13.5 * i, y + 13.5 * i))
            touch("touchEnd")
            self.assertEqual(self.place(own, "Results"), (before[0] - 135, before[1] + 135), "moved by the whole drag")
            x, y = self.caption_centre(own, "Results")
            touch("touchStart", (x, y))
            touch("touchMove", (x + 30, y + 10))
            touch("touchCancel")
            after_cancel = self.place(own, "Results")
            for i in range(5):
                own.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 100 + 40 * i, "y": 700})
            self.assertEqual(self.place(own, "Results"), after_cancel, "no window follows the mouse")
            # The input dialogs ask for the numeric keyboard.
            own.choose("o", "m")
            own.wait_for(own.dialog, what="the Motion dialog")
            self.assertEqual(own.js("return document.querySelector('.cp-dialog input').inputMode"), "numeric")
            self.assertGreaterEqual(own.js("return Math.min(...[...document.querySelectorAll('.cp-dialog button')]"
                                           ".map(b => b.getBoundingClientRect().height))"), 40)
            own.keys(Keys.ESCAPE)
        finally:
            own.close()


class Loading(unittest.TestCase):
    def test_a_program_that_fails_is_told_as_such(self):
        own = Page(site)
        try:
            own.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source":
                "WebAssembly.instantiate = () => Promise.reject(new Error('no memory for the program'));"
                "WebAssembly.instantiateStreaming = WebAssembly.instantiate;"})
            own.load("?simulation=entropy")
            own.wait_for(lambda: "no memory" in own.status(), what="the failure")
            self.assertIn("The program stopped", own.status())
            self.assertNotIn("options", own.status())
        finally:
            own.close()

    def test_a_program_that_cannot_be_loaded_is_told_in_both_languages(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("index.html", "page.js", "page.css"):
                shutil.copy(os.path.join(site.folder, name), folder)
            broken = Site(folder)
            own = Page(broken)
            try:
                for from_file, says in ((False, ("could not be loaded", "konnte nicht geladen werden")),
                                        (True, ("web server", "Webserver"))):
                    with self.subTest(from_file=from_file):
                        own.load("", from_file)
                        shown = own.js("return [...document.querySelectorAll('#cp-status p')].map(p => [p.lang, p.textContent])")
                        self.assertEqual([lang for lang, _ in shown], ["en", "de"])
                        for (_, text), part in zip(shown, says):
                            self.assertIn(part, text)
                        self.assertIsNone(own.js("return document.getElementById('cp-loading')"), "no loading message left")
            finally:
                own.close()
                broken.close()


class Offline(unittest.TestCase):
    def test_the_page_starts_again_with_no_server(self):
        served = Site()
        own = Page(served)
        try:
            own.load("?simulation=entropy")
            manifest = own.js("return fetch('manifest.webmanifest').then(r => r.json())")
            self.assertEqual((manifest["name"], manifest["display"]), ("Entropy Simulation", "standalone"))
            own.wait_for(lambda: own.js("return !!navigator.serviceWorker.controller") or
                         own.js("location.reload(); return false"), timeout=20, what="the site kept on the device")
            served.close()  # no network from now on
            own.load("?simulation=boltzmann&seed=5")
            self.assertEqual(own.menu_bar()[:3], ["File", "Simulate", "Options"])
            own.keys(Keys.SPACE)
            own.wait_for(lambda: own.popup("s")["Stop"][0], what="a run with no server")
        finally:
            own.close()


class PageLanguage(unittest.TestCase):
    """The page's own texts (title, its buttons' names, the window menus, its messages)
    speak the program's language: German with ?language=de or in a browser set to German,
    English with ?language=en whatever the browser says."""

    TEXTS = {
        "de": {"title": "Entropie-Simulation", "close": "Entropie-Simulation schließen",
               "menu": "Fenstermenü Ergebnisse", "items": ["Kopieren", "Speichern unter...", "Drucken..."],
               "exit": ("d", "b"), "exit key": "Strg+Q", "ended": "Die Entropie-Simulation ist beendet. Laden Sie die Seite neu",
               "bad": "Die Optionen in der Adresse stimmen nicht", "export": "export: im Browser nicht verfügbar",
               "guide": "guide/guide.de.html", "heading": "Entropie-Simulation — ein Leitfaden für Lehrkräfte"},
        "en": {"title": "Entropy Simulation", "close": "Close Entropy Simulation",
               "menu": "Results window menu", "items": ["Copy", "Save as...", "Print..."],
               "exit": ("f", "e"), "exit key": "Ctrl+Q", "ended": "Entropy Simulation has ended. Reload the page",
               "bad": "The options in the address are not right", "export": "export: not available in the browser",
               "guide": "guide/guide.html", "heading": "Entropy Simulation — a guide for teachers"},
    }

    def test_the_page_speaks_the_language_of_the_program(self):
        german_browser = Page(site, language="de-DE")
        try:
            for p, browser, query, language in ((page, "default", "?language=de", "de"),
                                                 (german_browser, "German", "", "de"),
                                                 (german_browser, "German", "?language=en", "en")):
                t = self.TEXTS[language]
                with self.subTest(browser=browser, query=query):
                    p.load(query + ("&" if query else "?") + "simulation=entropy")
                    self.assertEqual(p.js("return [document.title, document.documentElement.lang]"),
                                     [t["title"], language])
                    close = p.driver.find_element(By.CSS_SELECTOR, ".cp-frame > .cp-caption button")
                    self.assertEqual(close.get_attribute("title"), t["close"])
                    system = p.driver.find_element(By.CSS_SELECTOR, ".cp-window[aria-label='%s'] .cp-caption button"
                                                   % ("Ergebnisse" if language == "de" else "Results"))
                    self.assertEqual(system.get_attribute("aria-label"), t["menu"])
                    p.alt(t["exit"][0])  # the File popup: Exit and its key
                    exit_key = p.js("return document.querySelector('.cp-popup .cp-shortcut').textContent")
                    p.keys(Keys.ESCAPE)
                    self.assertEqual(exit_key, t["exit key"])
                    p.click(system)
                    items = p.js("return [...document.querySelectorAll('.cp-popup [role^=menuitem]')]"
                                 ".map(r => r.children[1].textContent)")
                    p.keys(Keys.ESCAPE)
                    self.assertEqual(items, t["items"])
                    # F1: the guide in that language, which the site carries.
                    p.js("window.open = (url) => { window.cpOpened = url; }")
                    p.keys(Keys.F1)
                    opened = p.wait_for(lambda: p.js("return window.cpOpened"), what="the guide")
                    self.assertEqual(opened, t["guide"])
                    p.choose(*t["exit"])
                    p.wait_for(lambda: p.status(), what="the end of the program")
                    self.assertIn(t["ended"], p.status())
                    # The guide as the browser shows it: its heading read in UTF-8, every
                    # picture there.
                    p.driver.get(site.url + opened)
                    p.wait_for(lambda: p.js("return [...document.images].every(i => i.complete)"), what="the pictures")
                    self.assertEqual(p.js("return [document.documentElement.lang, document.querySelector('h1').textContent]"),
                                     [language, t["heading"]])
                    self.assertEqual(p.js("return [...document.images].filter(i => !i.naturalWidth).map(i => i.src)"), [])
                    for bad, says in (("speed=0", t["bad"]), ("export=out", t["export"])):
                        p.load(query + ("&" if query else "?") + bad)
                        self.assertIn(says, p.status())
        finally:
            german_browser.close()


class Pictures(unittest.TestCase):
    def test_save_as_downloads_the_window_picture(self):
        page.load("?simulation=entropy&seed=11")
        page.click(page.driver.find_element(By.CSS_SELECTOR, ".cp-window[aria-label='System'] .cp-caption button"))
        page.keys("a")
        path = os.path.join(page.downloads.name, "System.png")
        page.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what="System.png")
        saved, shown = read_png(path), page.canvas("System")
        self.assertEqual((saved.width, saved.height), (shown.width, shown.height))
        self.assertEqual(saved.pixels, shown.pixels)


def run_to_the_end(query, picture_titles, on_site=None, from_file=False):
    """A whole run at speed 100 in a page of its own: the pictures, text places and texts."""
    own = Page(on_site or site)
    try:
        own.load(query, from_file)
        own.choose("s", "s")
        # The run has ended when Start/Resume and Stop are both grayed.
        own.wait_for(lambda: own.popup("s")["Start/Resume"][0] is False and own.popup("s")["Stop"][0] is False,
                     timeout=240, what="the end of the run")
        own.wait_for(lambda: own.text_boxes("Graphics"), what="the text places")
        # The mirror follows the canvas within a second.
        time.sleep(1.2)
        shown = {t: (own.canvas(t), own.text_boxes(t), own.mirror(t)) for t in picture_titles}
        own.choose("f", "d")  # File > Save data
        path = os.path.join(own.downloads.name, "data.csv")
        own.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what="data.csv")
        with open(path) as f:
            return shown, f.read()
    finally:
        own.close()


class SameSeedSamePicture(unittest.TestCase):
    """Every window's picture, its texts included, equals the desktop export's, and Save
    data downloads the export's data.csv. The page writes with its own rasteriser: where
    the text mirror puts a text, a pixel may differ from the export's only where the
    other picture has its colour one pixel away (the two rasterisers place a glyph's edges
    up to a pixel apart), and no glyph-wide stretch may differ densely. A wrong letter or
    digit leaves pixels far from any of the right glyph's."""

    # The entropy run goes on in the page opened from the disk, as from a USB stick.
    CASES = {
        "entropy": ("--simulation entropy --seed 11", "?simulation=entropy&seed=11&screen=1024x768", True),
        "boltzmann": ("--simulation boltzmann --seed 5 --show-levels",
                      "?simulation=boltzmann&seed=5&show-levels&screen=1024x768", False),
    }
    TITLES = {"Graphics": "graphics.png", "System": "system.png", "Results": "results.png"}
    # Of a stretch half a text's height wide, at most this share may differ: the most that
    # correct texts show is 7 %, one wrong digit 16 % and more.
    DENSE = 0.11

    def test_end_pictures_equal_the_export(self):
        if not os.access(DESKTOP, os.X_OK):
            self.skipTest(f"no desktop program at {DESKTOP}")
        site_folder = os.environ.get("ENTROPY_COMPARED_SITE")
        compared = Site(site_folder) if site_folder else site
        try:
            with concurrent.futures.ThreadPoolExecutor(len(self.CASES)) as pool:
                runs = {name: pool.submit(run_to_the_end, query, self.TITLES, compared, from_file)
                        for name, (_, query, from_file) in self.CASES.items()}
                for name, (options, _, _) in self.CASES.items():
                    exported, exported_csv = export(options, self.TITLES)
                    shown, csv = runs[name].result()
                    with self.subTest(case=name, file="data.csv"):
                        self.assertEqual(csv, exported_csv)
                    for title in self.TITLES:
                        with self.subTest(case=name, window=title):
                            picture, boxes, texts = shown[title]
                            if title != "System":
                                self.assertTrue(boxes, "the window shows texts")
                            self.assert_same_picture(exported[title], picture, boxes, texts)
        finally:
            if compared is not site:
                compared.close()

    def assert_same_picture(self, expected, actual, boxes, texts):
        self.assertEqual((actual.width, actual.height), (expected.width, expected.height))
        w, h = actual.width, actual.height
        text = bytearray(w * h)
        for left, top, width, height in boxes:
            for y in range(max(0, top - 1), min(h, top + height + 1)):
                for x in range(max(0, left - 2), min(w, left + width + 2)):
                    text[y * w + x] = 1
        wrong = [(i % w, i // w) for i, (a, b) in enumerate(zip(expected.pixels, actual.pixels)) if a != b and not text[i]]
        self.assertEqual(len(wrong), 0, f"{len(wrong)} pixels differ outside text, first at {wrong[:5]}")
        self.assertLess(sum(text), len(text) * 2 // 3, "the texts leave room for the rest of the picture")

        def far(a, b, x, y):
            """a's pixel has no pixel of its colour in b one pixel around."""
            return all(b.at(u, v) != a.at(x, y) for v in range(max(0, y - 1), min(h, y + 2))
                       for u in range(max(0, x - 1), min(w, x + 2)))

        for left, top, width, height in boxes:
            rows = range(max(0, top - 1), min(h, top + height + 1))
            columns = range(max(0, left - 2), min(w, left + width + 2))
            differs = {(x, y) for y in rows for x in columns if expected.at(x, y) != actual.at(x, y)}
            where = f"the text at {(left, top, width, height)} of {texts!r}"
            strays = [(x, y) for x, y in differs if far(expected, actual, x, y) or far(actual, expected, x, y)]
            self.assertEqual(strays, [], f"{where}: pixels far from the export's glyphs")
            stretch = max(3, height // 2)
            for x0 in range(columns.start, max(columns.start + 1, columns.stop - stretch + 1)):
                dense = sum(1 for x, _ in differs if x0 <= x < x0 + stretch)
                self.assertLessEqual(dense, self.DENSE * stretch * len(rows), f"{where}: glyphs differ from x = {x0}")


def export(options, titles):
    """The desktop program's export at the page's screen size: its pictures and data.csv."""
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([DESKTOP, *options.split(), "--screen", "1024x768", "--export", out],
                       check=True, capture_output=True)
        pictures = {t: read_png(os.path.join(out, f)) for t, f in titles.items()}
        with open(os.path.join(out, "data.csv")) as f:
            return pictures, f.read()


if __name__ == "__main__":
    unittest.main(verbosity=2)
