"""The browser edition's page in headless Chromium, as a user drives it: the built site
served on 127.0.0.1, keys and clicks through Selenium, and what the page shows (canvas
pixels, menu items as drawn, dialogs, messages)."""

import base64
import functools
import http.server
import os
import struct
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.environ.get("ENTROPY_SITE", os.path.join(ROOT, "build-web", "site"))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Site:
    """The static site on a free port of 127.0.0.1, for as long as the object lives."""

    def __init__(self, folder=SITE):
        if not os.path.exists(os.path.join(folder, "index.html")):
            raise RuntimeError(f"no site in {folder}: run ./scripts/web.sh build")
        self.folder = folder
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class Page:
    """One headless Chromium with the page loaded."""

    def __init__(self, site, width=1100, height=900, language=None, headless=True):
        """language: the browser's language ("de-DE"), else Chromium's default; headless
        False shows the window on $DISPLAY."""
        self.site = site
        self.profile = tempfile.TemporaryDirectory(prefix="entropy-web-chromium-")
        self.downloads = tempfile.TemporaryDirectory(prefix="entropy-web-downloads-")
        options = webdriver.ChromeOptions()
        for flag in (("--headless",) if headless else ()) + ("--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--autoplay-policy=no-user-gesture-required", f"--window-size={width},{height}",
                     f"--user-data-dir={self.profile.name}"):
            options.add_argument(flag)
        if language:
            options.add_argument(f"--lang={language}")
            options.add_experimental_option("prefs", {"intl.accept_languages": language})
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.binary_location = "/usr/bin/chromium"
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads.name})

    def close(self):
        self.driver.quit()
        self.profile.cleanup()
        self.downloads.cleanup()

    # ---- Loading and waiting ------------------------------------------------------------
    def load(self, query="", from_file=False):
        """The page from the site's server, or with from_file as a file opened from the disk."""
        self.driver.get((f"file://{os.path.abspath(self.site.folder)}/index.html" if from_file else self.site.url) + query)
        self.wait_for(lambda: self.js("return !!document.querySelector('.cp-frame') || "
                                      "document.getElementById('cp-status').textContent !== ''"))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, timeout=10.0, what="the page"):
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for {what}")
            time.sleep(0.05)

    # ---- Keys and the mouse -------------------------------------------------------------
    def alt(self, letter):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def clear_field(self):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        self.keys(Keys.BACKSPACE)

    def choose(self, popup, item):
        """Alt+popup letter, then the item's letter."""
        self.alt(popup)
        self.keys(item)

    def click(self, element):
        ActionChains(self.driver).move_to_element(element).click().perform()

    # ---- What the page shows ------------------------------------------------------------
    def menu_bar(self):
        return [b.text for b in self.driver.find_elements(By.CSS_SELECTOR, ".cp-menubar > button")]

    def popup(self, letter):
        """The items of the popup that Alt+letter opens, as drawn: {text: (enabled, checked)};
        the popup is closed again."""
        self.alt(letter)
        rows = self.js("""return [...document.querySelectorAll('.cp-popup [role^=menuitem]')].map(r =>
            [r.children[1].textContent, r.getAttribute('aria-disabled') !== 'true',
             r.getAttribute('aria-checked') === 'true'])""")
        self.keys(Keys.ESCAPE)
        return {text: (enabled, checked) for text, enabled, checked in rows}

    def status(self):
        return self.js("return document.getElementById('cp-status').textContent")

    def dialog(self):
        """The open dialog's title (or first text) and field text, or None."""
        return self.js("""const d = [...document.querySelectorAll('.cp-dialog')].pop();
            if (!d) return null;
            const f = d.querySelector('input');
            return {title: d.querySelector('.cp-title') ? d.querySelector('.cp-title').textContent : d.ariaLabel,
                    field: f ? f.value : null, caret: f ? f.selectionStart : null,
                    focused: document.activeElement === f}""")

    def beeps(self):
        return self.js("return CPWeb.beeps")

    def paste(self, text):
        """Pastes into the focused field as the browser does: the text goes in at the caret
        as one change."""
        self.js("""const f = document.activeElement;
            f.dispatchEvent(new InputEvent('beforeinput', {inputType: 'insertFromPaste', data: arguments[0]}));
            f.setRangeText(arguments[0], f.selectionStart, f.selectionEnd, 'end');
            f.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', data: arguments[0]}));""", text)

    def mirror(self, title):
        return self.js("return document.querySelector(`.cp-window[aria-label='${arguments[0]}'] .cp-mirror`).textContent",
                       title)

    def text_boxes(self, title):
        boxes = self.js("return document.querySelector(`.cp-window[aria-label='${arguments[0]}'] .cp-mirror`)"
                        ".dataset.boxes || ''", title)
        return [tuple(int(v) for v in b.split(",")) for b in boxes.split(";") if b]

    def device_ratio(self):
        return self.js("return CPWeb.deviceRatio()")

    def screenshot(self, left, top, width, height):
        """What the screen shows of that part of the page (CSS pixels), in device pixels."""
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": {
            "x": left, "y": top, "width": width, "height": height, "scale": 1}})
        with tempfile.NamedTemporaryFile(suffix=".png") as f:
            f.write(base64.b64decode(shot["data"]))
            f.flush()
            return read_png(f.name)

    def layout_canvas(self, title):
        """The window's picture in the layout's pixels, as Save as writes it."""
        width, height, data = self.js("""const w = document.querySelector(`canvas[aria-label='${arguments[0]}']`);
            const c = CPWeb.layoutPicture(w);
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
            return [c.width, c.height, btoa(s)]""", title)
        raw = base64.b64decode(data)
        return Picture(width, height, [(raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 4)])

    def canvas(self, title):
        """The canvas of the window with that title, as a Picture."""
        width, height, data = self.js("""const c = document.querySelector(`canvas[aria-label='${arguments[0]}']`);
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
            return [c.width, c.height, btoa(s)]""", title)
        raw = base64.b64decode(data)
        return Picture(width, height, [(raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 4)])


class Picture:
    """Pixels as 0xRRGGBB, row by row."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def count(self, rgb):
        return self.pixels.count(rgb)


def read_png(path):
    """A PNG as a Picture: 8-bit RGB or RGBA, or a palette of 1 to 8 bits; not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert interlace == 0 and ((colour in (2, 6) and depth == 8) or colour == 3), f"{path}: unsupported PNG"
        elif kind == b"PLTE":
            palette = [(chunk[i] << 16) | (chunk[i + 1] << 8) | chunk[i + 2] for i in range(0, len(chunk), 3)]
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    bits = {2: 24, 6: 32, 3: depth}[colour]
    unit = max(1, bits // 8)  # the byte distance the filters look back
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - unit] if i >= unit else 0
            b = previous[i]
            c = previous[i - unit] if i >= unit else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        if colour == 3:
            per_byte, mask = 8 // depth, (1 << depth) - 1
            for x in range(width):
                byte = line[x // per_byte]
                shift = 8 - depth * (x % per_byte + 1)
                pixels.append(palette[(byte >> shift) & mask])
        else:
            step = bits // 8
            pixels.extend((line[i] << 16) | (line[i + 1] << 8) | line[i + 2] for i in range(0, stride, step))
    return Picture(width, height, pixels)
