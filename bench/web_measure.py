#!/usr/bin/python3
"""Measures the browser edition (a report, not a test): the site's size gzipped, the
periods of a whole entropy run at speed 100 in headless Chromium, and the page's CPU while
it runs and while it idles after the run.

    bench/web_measure.py [SITE] [RUNS]    (default build-web/site, 3 runs)

Each run is a fresh browser; the figures vary from run to run by a few hundredths of a
millisecond and a few per cent of a core, so compare builds over several runs on the
same machine."""

import gzip
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "web"))
from page_driver import SITE, Page, Site  # noqa: E402


def site_sizes(folder):
    print("Site", folder)
    total_raw = total_gzip = 0
    names = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gzip += packed
        print(f"  {name:36} {len(data) / 1024:8.1f} KB  {packed / 1024:8.1f} KB gzipped")
    print(f"  {'all':36} {total_raw / 1024:8.1f} KB  {total_gzip / 1024:8.1f} KB gzipped")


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


def browser_cpu_seconds(driver_pid):
    """User and system CPU of chromedriver's browser and all its processes."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in descendants(driver_pid):
        if pid == driver_pid:
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / ticks


def main_thread_seconds(page):
    """The page's main-thread time: all its tasks, and the scripts (the program) among them."""
    metrics = {m["name"]: m["value"] for m in page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    return metrics["TaskDuration"], metrics["ScriptDuration"]


def cpu_over(page, seconds):
    """Per cent of a core: the page's main thread, the scripts on it, the whole browser."""
    driver_pid = page.driver.service.process.pid
    t0, (m0, s0), c0 = time.monotonic(), main_thread_seconds(page), browser_cpu_seconds(driver_pid)
    time.sleep(seconds)
    t1, (m1, s1), c1 = time.monotonic(), main_thread_seconds(page), browser_cpu_seconds(driver_pid)
    return [100 * v / (t1 - t0) for v in (m1 - m0, s1 - s0, c1 - c0)]




def periods_and_cpu(site):
    page = Page(site)
    try:
        page.driver.execute_cdp_cmd("Performance.enable", {})
        # The page then records when each period's alarm timer starts.
        page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": "window.cpObserveTimers = true"})
        page.load("?simulation=entropy&seed=11&speed=100")
        page.choose("s", "s")
        time.sleep(2)
        running = cpu_over(page, 8)
        # 2000 periods make the run; the page is only looked at once a second, so as not
        # to disturb it.
        end = time.monotonic() + 120
        while page.js("return CPWeb.timerStarts.length") < 2000 and time.monotonic() < end:
            time.sleep(1)
        time.sleep(1)
        starts = page.js("return CPWeb.timerStarts")
        time.sleep(2)
        idle = cpu_over(page, 10)
    finally:
        page.close()
    return starts, running, idle


def report(starts, running, idle):
    lengths = [b - a for a, b in zip(starts, starts[1:])]
    lengths.sort()
    mean = sum(lengths) / len(lengths)
    print(f"Periods of a whole entropy run at speed 100 (10 ms asked for): {len(starts)} timer starts")
    print(f"  mean {mean:.3f} ms, shortest {lengths[0]:.3f} ms, median {lengths[len(lengths) // 2]:.3f} ms, "
          f"99th percentile {lengths[int(len(lengths) * 0.99)]:.3f} ms, longest {lengths[-1]:.3f} ms")
    print(f"  longer than 10.5 ms: {sum(1 for v in lengths if v > 10.5)}, longer than 15 ms: "
          f"{sum(1 for v in lengths if v > 15)} (performance.now() counts in steps of 0.1 ms here)")
    for name, (task, script, browser) in (("running", running), ("idle after the run", idle)):
        print(f"CPU while {name}: page main thread {task:.2f} % of a core (scripts {script:.2f} %), "
              f"whole browser {browser:.2f} %")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else SITE
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    site_sizes(folder)
    site = Site(folder)
    means, cpus = [], []
    try:
        for run in range(1, runs + 1):
            print(f"Run {run} of {runs}")
            starts, running, idle = periods_and_cpu(site)
            report(starts, running, idle)
            means.append(sum(b - a for a, b in zip(starts, starts[1:])) / (len(starts) - 1))
            cpus.append(running[0])
    finally:
        site.close()
    print(f"Over {runs} runs: mean period {min(means):.3f}-{max(means):.3f} ms, "
          f"page main thread while running {min(cpus):.1f}-{max(cpus):.1f} % of a core")


if __name__ == "__main__":
    main()
