#!/usr/bin/python3
"""Measures the browser edition (a report, not a test): what the page loads, raw and
gzipped, apart from the guide; the time to its first picture; the CPU of the whole browser
and of the page's main thread (the program's) in a visible window under Xvfb, for both
simulations at speed 100, with the tab shown and hidden, and idle after the run; a
10,000-run ensemble; the periods of the run; the JS heap over 8 runs (keys sent
through DevTools, not WebDriver, whose own records would grow the page's heap); and, as a
user's browser runs it, a Chromium with no WebDriver attached (keys by xdotool), whose
figures leave out what the automation itself costs the browser.

    bench/web_measure.py [SITE] [BROWSERS]    (default build-web/site, 3 fresh browsers)

Each measurement is a fresh browser; the figures vary from browser to browser by a few
per cent of a core, so compare builds over several on the same machine. Needs Xvfb
(./scripts/install-deps.sh --xvfb)."""

import gzip
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "web"))
from page_driver import SITE, Page, Site  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

WIDTH, HEIGHT = 1366, 900


def sizes(folder):
    """Every file of the site, the page's own apart from the guide's."""
    names = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)
    totals = {"page": [0, 0], "guide": [0, 0]}
    print("What the page loads (the guide apart):")
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        part = "guide" if name.startswith("guide" + os.sep) else "page"
        totals[part][0] += len(data)
        totals[part][1] += packed
        if part == "page":
            print(f"  {name:36} {len(data) / 1024:8.1f} KB  {packed / 1024:8.1f} KB gzipped")
    for part, (raw, packed) in totals.items():
        print(f"  {'all of the ' + part:36} {raw / 1024:8.1f} KB  {packed / 1024:8.1f} KB gzipped")


def start_xvfb():
    """A display of its own for the visible windows; returns the process."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if not display:
        raise RuntimeError("Xvfb did not start")
    os.environ["DISPLAY"] = ":" + display
    return xvfb


def descendants(pid):
    out = subprocess.run(["ps", "-e", "-o", "pid=,ppid="], capture_output=True, text=True).stdout.split("\n")
    children = {}
    for line in out:
        if line.strip():
            p, pp = (int(v) for v in line.split())
            children.setdefault(pp, []).append(p)
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def cpu_seconds_of(pids):
    """User and system CPU of the processes `pids` (those that have ended count nothing)."""
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / os.sysconf("SC_CLK_TCK")


def browser_cpu_seconds(page):
    """User and system CPU of chromedriver's browser and all its processes."""
    driver_pid = page.driver.service.process.pid
    return cpu_seconds_of(pid for pid in descendants(driver_pid) if pid != driver_pid)


def main_thread_seconds(page):
    metrics = {m["name"]: m["value"] for m in page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    return metrics["TaskDuration"]


def cpu_over(page, seconds):
    """Per cent of a core over `seconds`: the page's main thread, the whole browser, and
    how many periods began meanwhile."""
    t0, m0, c0 = time.monotonic(), main_thread_seconds(page), browser_cpu_seconds(page)
    p0 = page.js("return CPWeb.timerStarts.length")
    time.sleep(seconds)
    t1, m1, c1 = time.monotonic(), main_thread_seconds(page), browser_cpu_seconds(page)
    p1 = page.js("return CPWeb.timerStarts.length")
    return 100 * (m1 - m0) / (t1 - t0), 100 * (c1 - c0) / (t1 - t0), (p1 - p0) / (t1 - t0)


def fresh(site):
    page = Page(site, width=WIDTH, height=HEIGHT, headless=False)
    page.driver.execute_cdp_cmd("Performance.enable", {})
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "window.cpObserveTimers = true;"
        "document.addEventListener('visibilitychange', () => { if (document.hidden) window.cpWasHidden = true; });"})
    return page


def first_picture_ms(page):
    page.wait_for(lambda: page.js("return performance.getEntriesByName('cp-first-picture').length"), what="a picture")
    return page.js("return performance.getEntriesByName('cp-first-picture')[0].startTime")


def run_ended(page):
    simulate = page.popup("s")
    return not simulate["Start/Resume"][0] and not simulate["Stop"][0]


def a_run(site, query):
    """One run at speed 100: shown, hidden behind another tab, and idle after its end."""
    page = fresh(site)
    try:
        page.load(query)
        first = first_picture_ms(page)
        page.keys(Keys.SPACE)
        time.sleep(1)
        shown = cpu_over(page, 6)
        # Another tab in front: the page is hidden, and is not looked at until it is
        # shown again (switching to it would show it).
        front = page.driver.current_window_handle
        t0, m0, p0 = time.monotonic(), main_thread_seconds(page), page.js("return CPWeb.timerStarts.length")
        page.driver.switch_to.new_window("tab")
        time.sleep(1)
        c0, t1 = browser_cpu_seconds(page), time.monotonic()
        time.sleep(6)
        c1, t2 = browser_cpu_seconds(page), time.monotonic()
        page.driver.close()
        page.driver.switch_to.window(front)
        t3, m1, p1 = time.monotonic(), main_thread_seconds(page), page.js("return CPWeb.timerStarts.length")
        hidden_state = "hidden" if page.js("return window.cpWasHidden") else "never hidden"
        hidden = (100 * (m1 - m0) / (t3 - t0), 100 * (c1 - c0) / (t2 - t1), (p1 - p0) / (t3 - t0))
        page.wait_for(lambda: run_ended(page), timeout=120, what="the end of the run")
        time.sleep(2)
        idle = cpu_over(page, 5)
        starts = page.js("return CPWeb.timerStarts")
    finally:
        page.close()
    return {"first": first, "shown": shown, "hidden": hidden, "hidden state": hidden_state, "idle": idle,
            "starts": starts}


def an_ensemble(site):
    page = fresh(site)
    try:
        page.load("?simulation=entropy&seed=11&runs=10000")
        page.wait_for(lambda: page.menu_bar()[:1] == ["File"], timeout=30, what="the ensemble's menu")
        page.keys(Keys.SPACE)
        time.sleep(2)
        return cpu_over(page, 8)
    finally:
        page.close()


def screen_shot():
    return subprocess.run(["import", "-window", "root", "png:-"], capture_output=True, check=True).stdout


def a_plain_run(site, query):
    """One run at speed 100 in a Chromium that no WebDriver drives: Space and Ctrl+T (a new
    tab in front) by xdotool; the CPU of all its processes, shown and hidden. Two screen
    shots half a second apart tell that the run goes on."""
    profile = tempfile.TemporaryDirectory(prefix="entropy-web-plain-", ignore_cleanup_errors=True)
    flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--no-default-browser-check",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile.name}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    browser = subprocess.Popen(["/usr/bin/chromium", *flags, site.url + query],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def cpu_seconds():
        return cpu_seconds_of(descendants(browser.pid))

    def cpu_over(seconds):
        t0, c0 = time.monotonic(), cpu_seconds()
        time.sleep(seconds)
        return 100 * (cpu_seconds() - c0) / (time.monotonic() - t0)

    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "chromium"],
                                capture_output=True, text=True, timeout=30).stdout.split()[-1]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True, timeout=10)
        time.sleep(4)  # the program loaded and its first picture shown
        subprocess.run(["xdotool", "key", "space"], check=True)
        time.sleep(1)
        first = screen_shot()
        time.sleep(0.5)
        if screen_shot() == first:
            raise AssertionError("the run did not start in the plain browser")
        shown = cpu_over(6)
        subprocess.run(["xdotool", "key", "ctrl+t"], check=True)
        time.sleep(1)
        hidden = cpu_over(6)
    finally:
        children = descendants(browser.pid)
        browser.terminate()
        browser.wait()
        # Its other processes write to the profile until they have ended too.
        end = time.monotonic() + 10
        while time.monotonic() < end and any(os.path.exists(f"/proc/{pid}") for pid in children[1:]):
            time.sleep(0.1)
        profile.cleanup()
    return shown, hidden


def cdp_key(page, key, code, key_code, modifiers=0):
    """A key pressed and let go through the browser's own input (DevTools), as a user's
    keyboard sends it: WebDriver's keys and scripts keep records of their own in the page's
    JS heap, which would count as the page's."""
    down = {"type": "rawKeyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code, "modifiers": modifiers}
    if len(key) == 1 and not modifiers:
        down.update(type="keyDown", text=key)
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                           "windowsVirtualKeyCode": key_code, "modifiers": modifiers})


def cdp_alt(page, letter):
    alt = {"key": "Alt", "code": "AltLeft", "windowsVirtualKeyCode": 18}
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", "modifiers": 1, **alt})
    cdp_key(page, letter, "Key" + letter.upper(), ord(letter.upper()), modifiers=1)
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **alt})


def cdp_evaluate(page, expression):
    return page.driver.execute_cdp_cmd("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"].get("value")


def cdp_run_ended(page):
    """Start/Resume and Stop both greyed in the Simulate menu, read through DevTools."""
    cdp_alt(page, "s")
    greyed = cdp_evaluate(page, "[...document.querySelectorAll('.cp-popup [role^=menuitem]')].filter(r => "
                                "/^(Start\\/Resume|Stop)$/.test(r.children[1].textContent) && "
                                "r.getAttribute('aria-disabled') === 'true').length")
    cdp_key(page, "Escape", "Escape", 27)
    return greyed == 2


def heap_over_runs(site, runs=8):
    """The JS heap after a forced collection, at the start and after each whole run (Space,
    then Reset at its end); the page is driven through DevTools only (see cdp_key)."""
    page = Page(site, width=WIDTH, height=HEIGHT, headless=False)
    try:
        page.load("?simulation=entropy&seed=11")

        def heap():
            page.driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
            return page.driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"] / 2 ** 20

        used = [heap()]
        for _ in range(runs):
            cdp_key(page, " ", "Space", 32)
            time.sleep(19)
            end = time.monotonic() + 120
            while not cdp_run_ended(page):
                if time.monotonic() > end:
                    raise AssertionError("the run did not end")
                time.sleep(0.5)
            cdp_alt(page, "s")
            cdp_key(page, "t", "KeyT", 84)  # Reset
            time.sleep(0.5)
            used.append(heap())
        return used
    finally:
        page.close()


def periods(starts):
    lengths = sorted(b - a for a, b in zip(starts, starts[1:]))
    if not lengths:
        return "no periods"
    mean = sum(lengths) / len(lengths)
    return (f"{len(starts)} periods, mean {mean:.3f} ms, median {lengths[len(lengths) // 2]:.3f} ms, "
            f"99th percentile {lengths[int(len(lengths) * 0.99)]:.3f} ms, longest {lengths[-1]:.3f} ms")


def cpu(figures):
    main, browser, pace = figures
    return f"whole browser {browser:5.1f} %, page main thread {main:5.1f} %, {pace:5.1f} periods/s"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else SITE
    browsers = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    sizes(folder)
    xvfb = start_xvfb()
    site = Site(folder)
    summary = {}
    try:
        print(f"In a visible window ({WIDTH}x{HEIGHT}, Xvfb), each in a fresh browser; CPU in % of a core:")
        for round_ in range(1, browsers + 1):
            for name, query in (("entropy", "?simulation=entropy&seed=11&speed=100"),
                                ("boltzmann", "?simulation=boltzmann&seed=5&speed=100")):
                r = a_run(site, query)
                print(f"  {name} {round_}: first picture {r['first']:.0f} ms after the page began")
                print(f"    running, shown:  {cpu(r['shown'])}")
                print(f"    running, hidden: {cpu(r['hidden'])} (the tab {r['hidden state']})")
                print(f"    idle after:      {cpu(r['idle'])}")
                print(f"    {periods(r['starts'])}")
                for key in ("shown", "hidden", "idle"):
                    summary.setdefault((name, key), []).append(r[key][1])
                summary.setdefault((name, "first"), []).append(r["first"])
            for name, query in (("entropy", "?simulation=entropy&seed=11&speed=100"),
                                ("boltzmann", "?simulation=boltzmann&seed=5&speed=100")):
                shown, hidden = a_plain_run(site, query)
                print(f"  {name} {round_}, no WebDriver: running, shown: whole browser {shown:5.1f} %; "
                      f"hidden: {hidden:5.1f} %")
                summary.setdefault((name, "shown, no WebDriver"), []).append(shown)
                summary.setdefault((name, "hidden, no WebDriver"), []).append(hidden)
            e = an_ensemble(site)
            print(f"  10,000-run ensemble {round_}: {cpu(e)}")
            summary.setdefault(("ensemble", "shown"), []).append(e[1])
        used = heap_over_runs(site)
        print("JS heap after collection, at the start and after each of 8 whole runs (MB): "
              + ", ".join(f"{u:.3f}" for u in used))
        print(f"  from the first run's end to the last's: {used[-1] - used[1]:+.3f} MB; "
              f"highest less lowest after the first run: {max(used[1:]) - min(used[1:]):.3f} MB")
    finally:
        site.close()
        xvfb.terminate()
    print(f"Over {browsers} fresh browsers (whole browser, % of a core; first picture, ms):")
    for (name, key), values in summary.items():
        unit = "ms" if key == "first" else "%"
        print(f"  {name:9} {key:20} {min(values):7.1f} - {max(values):7.1f} {unit}")


if __name__ == "__main__":
    main()
