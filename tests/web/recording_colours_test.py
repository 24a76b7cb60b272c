"""An MP4 recording of a 1920x1080 screen played in headless Chromium, as a learning
platform's player shows it: the colours of its last picture, drawn from the <video> onto a
canvas, against the same run's GIF, whose colours are exact. Every window colour is to show
within 3 levels per channel in its flat fields (the pixels with a 17x17 neighbourhood of one
colour in the GIF, away from the edges where compression blurs): the value shown most and
at least 95 % of the pixels.

    /usr/bin/python3 tests/web/recording_colours_test.py [PROGRAM]   default build/entropy-simulation
"""

import base64
import collections
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "entropy-simulation")
TOLERANCE = 3
SHARE = 0.95
FLAT = 8  # a flat pixel's neighbourhood reaches this far on each side: a chroma block and its neighbours' edges


def record(work, name):
    """The same run recorded as `name`: 1920x1080, the entropy simulation, an ensemble of 10
    runs for the pale bands, until t = 20000."""
    subprocess.run([PROGRAM, "--simulation", "entropy", "--seed", "11", "--runs", "10", "--until", "20000",
                    "--screen", "1920x1080", "--export", os.path.join(work, "export-" + name),
                    "--record", os.path.join(work, name)],
                   check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.join(work, name)


def probe(path, entries):
    entries, *more = entries.split()
    out = subprocess.run(["ffprobe", "-v", "error", *more, "-select_streams", "v:0", "-show_entries", entries,
                          "-of", "default=noprint_wrappers=1", path], check=True, capture_output=True, text=True)
    return dict(line.split("=", 1) for line in out.stdout.split())


def last_gif_picture(gif, width, height):
    """The GIF's last picture in RGB, through FFmpeg's GIF decoder (its palette is exact)."""
    frames = int(probe(gif, "stream=nb_read_packets -count_packets")["nb_read_packets"])
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", gif, "-vf", "select=eq(n\\,%d)" % (frames - 1), "-vsync", "0",
                          "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, capture_output=True).stdout
    assert len(raw) == width * height * 3, f"{len(raw)} bytes for {width}x{height}"
    return raw


def last_video_picture(mp4, width, height):
    """What Chromium shows of the MP4's last picture, read from a canvas it is drawn on."""
    folder = os.path.dirname(mp4)
    with open(os.path.join(folder, "play.html"), "w") as page:
        page.write("<!doctype html><video id=v muted preload=auto src='%s'></video>"
                   "<canvas id=c width=%d height=%d></canvas>" % (os.path.basename(mp4), width, height))
    profile = tempfile.TemporaryDirectory(prefix="entropy-video-chromium-")
    options = webdriver.ChromeOptions()
    for flag in ("--headless", "--disable-gpu", "--no-first-run", "--allow-file-access-from-files",
                 "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile.name}"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get("file://" + os.path.join(folder, "play.html"))
        driver.set_script_timeout(60)
        pixels = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const v = document.getElementById('v');
            const draw = () => {
                const c = document.getElementById('c').getContext('2d');
                c.drawImage(v, 0, 0);
                const d = c.getImageData(0, 0, v.videoWidth, v.videoHeight).data;
                let s = '';
                for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
                done(btoa(s));
            };
            const seek = () => { v.addEventListener('seeked', draw, {once: true}); v.currentTime = v.duration - 1; };
            v.addEventListener('error', () => done('error ' + (v.error ? v.error.code : '?')));
            if (v.readyState >= 1) seek(); else v.addEventListener('loadedmetadata', seek, {once: true});
        """)
    finally:
        driver.quit()
        profile.cleanup()
    if pixels.startswith("error"):
        raise RuntimeError("Chromium cannot play the MP4: " + pixels)
    return base64.b64decode(pixels)


def main():
    with tempfile.TemporaryDirectory(prefix="entropy-video-") as work:
        mp4 = record(work, "run.mp4")
        gif = record(work, "run.gif")
        tags = probe(mp4, "stream=width,height,color_space,color_primaries,color_transfer,color_range")
        width, height = int(tags["width"]), int(tags["height"])
        print("recording-colours: the MP4 is %dx%d, tagged %s/%s/%s, range %s" % (
            width, height, tags["color_space"], tags["color_primaries"], tags["color_transfer"], tags["color_range"]))
        gif_width = int(probe(gif, "stream=width")["width"])
        gif_height = int(probe(gif, "stream=height")["height"])
        exact = last_gif_picture(gif, gif_width, gif_height)
        shown = last_video_picture(mp4, width, height)

        def at(raw, w, x, y):
            i = (y * w + x) * 3
            return raw[i], raw[i + 1], raw[i + 2]

        # Flat pixels: one colour along the row and the column through each, and at the
        # corners and edges' middles of its neighbourhood.
        worst = collections.defaultdict(int)
        count = collections.Counter()
        seen = collections.defaultdict(collections.Counter)
        within = collections.Counter()
        for y in range(FLAT, gif_height - FLAT, 2):
            for x in range(FLAT, gif_width - FLAT, 2):
                c = at(exact, gif_width, x, y)
                if any(at(exact, gif_width, x + dx, y + dy) != c
                       for dx in (-FLAT, 0, FLAT) for dy in (-FLAT, 0, FLAT)):
                    continue
                if any(at(exact, gif_width, x + d, y) != c or at(exact, gif_width, x, y + d) != c
                       for d in range(-FLAT, FLAT + 1)):
                    continue
                s = at(shown, width, x, y)
                seen[c][s] += 1
                off = max(abs(a - b) for a, b in zip(c, s))
                worst[c] = max(worst[c], off)
                within[c] += off <= TOLERANCE
                count[c] += 1
        failures = 0
        for c in sorted(count, key=lambda k: -count[k]):
            mostly = seen[c].most_common(1)[0][0]
            ok = max(abs(a - b) for a, b in zip(c, mostly)) <= TOLERANCE and within[c] >= SHARE * count[c]
            failures += not ok
            print("%s  #%02X%02X%02X: %6d flat pixels, %.2f %% within %d, at most %d levels off (mostly #%02X%02X%02X)" % (
                "ok  " if ok else "FAIL", *c, count[c], 100.0 * within[c] / count[c], TOLERANCE, worst[c],
                *seen[c].most_common(1)[0][0]))
        if tags["color_space"] != "bt709" or tags["color_primaries"] != "bt709" or tags["color_transfer"] != "bt709":
            print("FAIL  a 1920x1080 recording is to be tagged BT.709")
            failures += 1
        if failures:
            print("recording-colours: %d colour(s) shown more than %d levels off" % (failures, TOLERANCE))
            return 1
        print("recording-colours: %d colours within %d levels in Chromium" % (len(count), TOLERANCE))
        return 0


if __name__ == "__main__":
    sys.exit(main())
