"use strict";
// The page of the browser edition. The C++ program (entropy-simulation.js/.wasm) builds
// the frame, its child windows, menus and dialogs through CPWeb and fills the canvases.
// The page only queues what the user does; the program takes the queue at its dispatch
// points (CPWeb.nextEvent) while it is suspended in CPWeb.wait, so the page never calls
// into the program's running code.

var Module = {
  print: (text) => CPWeb.output(text),
  printErr: (text) => CPWeb.output(text),
  onAbort: (what) => CPWeb.programFailed(String(what)),
};

const CPWeb = (() => {
  const desktop = () => document.getElementById("cp-desktop");
  const status = () => document.getElementById("cp-status");

  // ---- The queue of the user's actions, and the program's waits ------------------------
  const MENU = 1, CLOSE = 2, BUTTON = 3, SCALE = 4, RESIZE = 5;
  const queue = [];
  let wake = null;

  // Whether the user has done anything that the program took (see relayout).
  let acted = false;

  function post(kind, a, b) {
    if (kind !== SCALE && kind !== RESIZE) acted = true;
    queue.push([kind, a | 0, b | 0]);
    if (wake) wake();
  }

  function nextEvent(heap, index) {
    const e = queue.shift();
    if (!e) return 0;
    heap[index] = e[1];
    heap[index + 1] = e[2];
    return e[0];
  }

  // One turn of the browser's event loop without the 4 ms clamp of nested timers.
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = () => { const r = turns.shift(); if (r) r(); };
  const turn = () => new Promise((r) => { turns.push(r); channel.port2.postMessage(0); });

  // The model's pace comes from timers in a worker of the page: the browser neither clamps
  // them nor holds them back in a hidden tab, as it does the page's own. Where a worker
  // cannot start, the page's timers stand in.
  const clock = (() => {
    const pending = new Map();
    let next = 1;
    try {
      const source = "onmessage = (e) => setTimeout(() => postMessage(e.data[0]), e.data[1]);";
      const worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
      worker.onmessage = (e) => { const f = pending.get(e.data); pending.delete(e.data); if (f) f(); };
      return {
        set: (f, ms) => { const id = next++; pending.set(id, f); worker.postMessage([id, ms]); return id; },
        clear: (id) => pending.delete(id),
      };
    } catch (e) {
      return { set: (f, ms) => setTimeout(f, ms), clear: (id) => clearTimeout(id) };
    }
  })();

  // Timers count whole milliseconds and fire a little late: how late, learnt as they fire.
  let lateness = 0.3;

  // The height a finger needs of a button or a menu row, in CSS pixels (page.css too).
  const fingerHeight = 40;

  // Resolves when performance.now() reaches `until` (never early), or as soon as the user
  // acts; until < 0 waits for the user only, a time already past gives one turn. A time
  // that is not `exact` passes in a timer alone, which may be a millisecond late.
  // An exact time (a period's end): one timer, set by the lateness learnt to fire at the
  // deadline or within a millisecond after it; one that comes early is set again for what
  // is left, rounded up to whole milliseconds. Each timer is a round trip to the worker and
  // a task of the page: timers of no length for the last fraction of a millisecond would
  // cost more than the precision is worth, as the run keeps its pace from its own times.
  function wait(until, exact) {
    if (queue.length || (until >= 0 && until <= performance.now())) return turn();
    const deadline = until < 0 ? Infinity : until;
    return new Promise((resolve) => {
      let done = false, timer = 0;
      const finish = () => {
        if (done) return;
        done = true;
        clock.clear(timer);
        wake = null;
        resolve();
      };
      const step = (first) => {
        if (done) return;
        const left = deadline - performance.now();
        if (left <= 0) finish();
        else arm(left, first);
      };
      const arm = (left, first) => {
        const ms = Math.max(0, Math.ceil(first ? left - lateness : left));
        const due = performance.now() + ms;
        timer = clock.set(() => {
          if (first && ms > 0) lateness = Math.min(2, Math.max(0, 0.9 * lateness + 0.1 * (performance.now() - due)));
          step(false);
        }, ms);
      };
      wake = finish;
      if (until < 0) return;
      if (exact) step(true);
      else timer = clock.set(finish, Math.ceil(deadline - performance.now()));
    });
  }

  // A tab in front again: the program, which drew nothing meanwhile, shows the run as it
  // stands at once.
  document.addEventListener("visibilitychange", () => { if (document.visibilityState !== "hidden" && wake) wake(); });

  // ---- Drawing: at the browser's frames, never in a hidden tab ----------------------------
  // The program keeps what it drew in its canvases; when it has something to show it asks
  // for a frame, and at the frame the page takes the changes (cpweb_draw_frame), while
  // the program waits.
  // A frame is asked for only when changes may go: the browser makes no frame for nothing.
  let frameAsked = false, frameAt = Infinity, frameTimer = 0;
  function requestFrame(at) {
    if (frameAsked || at >= frameAt) return;
    clearTimeout(frameTimer);
    frameAt = at;
    const ask = () => {
      frameAsked = true;
      requestAnimationFrame(() => {
        frameAsked = false;
        frameAt = Infinity;
        const next = Module._cpweb_draw_frame();
        if (next >= 0) requestFrame(next);
      });
    };
    // Within half a frame: the next frame; later, a timer asks for the frame then.
    const wait = at - performance.now() - 8;
    if (wait > 0) frameTimer = setTimeout(ask, wait);
    else ask();
  }

  // Timing runs set window.cpObserveTimers before the page loads: then the start of every
  // alarm timer (a period of the run) is recorded in timerStarts, in the program's clock (ms).
  const timerStarts = [];
  const observesTimers = () => !!window.cpObserveTimers;
  const timerStarted = (at) => { if (timerStarts.length < 100000) timerStarts.push(at); };

  // ---- Sound, files, messages ----------------------------------------------------------
  let audio = null, beeps = 0;
  function beep() {
    beeps++;
    document.body.dataset.beeps = String(beeps);
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator(), gain = audio.createGain();
      tone.frequency.value = 880;
      gain.gain.value = 0.1;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (e) { /* no sound device: the beep is only counted */ }
  }

  function download(name, blob) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }

  // A document the site carries, such as the teachers' guide (platform/web/web_build.cmake).
  function openDocument(path) { window.open(path, "_blank", "noopener"); }

  // ---- The page's own texts, in the program's language ----------------------------------
  // The program sends them once it has chosen its language (platform/web/page_texts.cpp);
  // until then, and for any it has not sent, the page writes English.
  const texts = new Map();
  function pageText(english, argument) {
    const shown = texts.get(english) || english;
    return argument === undefined ? shown : shown.replace("%1", argument);
  }
  function setTexts(language, pairs) {
    for (const line of pairs.split("\n")) {
      const tab = line.indexOf("\t");
      if (tab > 0) texts.set(line.slice(0, tab), line.slice(tab + 1));
    }
    document.documentElement.lang = language;
    if (!document.querySelector(".cp-frame")) document.title = pageText("Entropy Simulation");
    desktop().ariaLabel = pageText("Entropy Simulation");
  }

  function offerFile(name, mimeType, bytes) { download(name, new Blob([bytes], { type: mimeType })); }

  const written = [];
  function output(text) { written.push(text); console.log(text); }

  function say(title, text) {
    loaded();
    const box = status();
    box.replaceChildren();
    const h = document.createElement("h1");
    h.textContent = title;
    h.style.fontSize = "16px";
    box.appendChild(h);
    if (text) {
      const pre = document.createElement("pre");
      pre.textContent = text;
      box.appendChild(pre);
    }
  }

  // A failure of the program itself (it could not load, or it stopped), not of the options.
  function programFailed(what) {
    closePopup();
    desktop().replaceChildren();
    say(pageText("The program stopped: %1", what), "");
    status().setAttribute("role", "alert");
  }

  // A bad option, or what --help and --version write, in the address's terms.
  function showProblem(text) {
    const message = text || written.join("\n");
    written.length = 0;
    // What --help or --version writes, in either language.
    const help = /^[^\n]*\[OPTION\]|\(Entropy Simulation\)/.test(message);
    say(help ? pageText("Entropy Simulation") : pageText("The options in the address are not right"),
      help ? addressHelp(message) : message.replace(/'entropy-simulation --help'/g, "'?help'"));
    if (!help) status().setAttribute("role", "alert");
  }

  // The options that only the desktop program has (platform/web/cp_main.cpp refuses them).
  const desktopOnly = new Set(["export", "record", "decimal-comma", "until", "shard", "merge"]);

  // The command line's help as the address takes it: "--seed N" is "?seed=N"; without
  // the desktop's options, its toolkit's and its exit status.
  function addressHelp(text) {
    const paragraphs = text.replace(/\n+$/, "").split(/\n\n/);
    const kept = [];
    paragraphs.forEach((paragraph, index) => {
      if (/(^|\s)-display\b/.test(paragraph)) return;  // the toolkit's options
      if (index > 1 && /^[^\n:]+: 0\b/.test(paragraph)) return;  // the exit status
      const lines = [];
      let skipping = false;
      for (const line of paragraph.split("\n")) {
        const option = /^ {2}(?:-h, )?--([a-z-]+)((?: [^ ]+)?)( *)(.*)$/.exec(line);
        if (option) {
          skipping = desktopOnly.has(option[1]);
          if (skipping) continue;
          const usage = "  ?" + option[1] + (option[2] ? "=" + option[2].slice(1) : "");
          const width = option[0].length - option[4].length;
          lines.push(option[4] ? usage.padEnd(Math.max(width, usage.length + 2)) + option[4] : usage);
          continue;
        }
        if (skipping && /^ {4,}/.test(line)) continue;
        skipping = false;
        lines.push(line);
      }
      kept.push(lines.join("\n"));
    });
    return kept.join("\n\n")
      .replace(/entropy-simulation \[OPTION\]\.\.\./, "index.html?OPTION=VALUE&OPTION...")
      .replace(/(^|[\s(])--([a-z][a-z-]*)/g, "$1?$2");
  }

  function programEnded() {
    closePopup();
    desktop().replaceChildren();
    say(pageText("Entropy Simulation has ended. Reload the page to start it again."), "");
  }

  // The command line's options from the address: "?seed=11&demon" is "--seed=11 --demon".
  function queryArguments() {
    const decode = (s) => { try { return decodeURIComponent(s.replace(/\+/g, " ")); } catch (e) { return s; } };
    return location.search.slice(1).split("&").filter((p) => p.length).map((p) => {
      const eq = p.indexOf("=");
      return eq < 0 ? "--" + decode(p) : "--" + decode(p.slice(0, eq)) + "=" + decode(p.slice(eq + 1));
    });
  }

  // ---- Mnemonics: "&Start" shows S underlined and answers to S ---------------------------
  function mnemonic(text) { const i = text.indexOf("&"); return i >= 0 && i + 1 < text.length ? text[i + 1].toLowerCase() : ""; }
  function label(text) {
    const span = document.createElement("span");
    const i = text.indexOf("&");
    if (i < 0) { span.textContent = text; return span; }
    span.append(text.slice(0, i));
    const u = document.createElement("u");
    u.textContent = text.slice(i + 1, i + 2);
    span.append(u, text.slice(i + 2));
    return span;
  }
  const plain = (text) => text.replace("&", "");
  const keyLetter = (e) => (/^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase()
    : /^Digit[0-9]$/.test(e.code) ? e.code.slice(5) : e.key.toLowerCase());

  // ---- The frame and its menu bar --------------------------------------------------------
  let frame = null;
  const menus = new Map();

  function frameCreate(title, width, height, x, y, border, caption, menuBar) {
    loaded();
    const el = document.createElement("div");
    el.className = "cp-frame";
    Object.assign(el.style, { left: x + "px", top: y + "px", width: width + "px", height: height + "px",
      borderWidth: border + "px" });
    const bar = document.createElement("div");
    bar.className = "cp-caption";
    bar.style.height = caption + "px";
    const name = document.createElement("span");
    name.className = "cp-title";
    name.textContent = title;
    const close = document.createElement("button");
    close.textContent = "\u00d7";
    close.title = close.ariaLabel = pageText("Close %1", title);
    close.addEventListener("click", () => post(CLOSE));
    bar.append(name, close);
    const menubar = document.createElement("div");
    menubar.className = "cp-menubar";
    menubar.setAttribute("role", "menubar");
    menubar.style.height = menuBar + "px";
    const client = document.createElement("div");
    client.className = "cp-client";
    client.style.height = (height - 2 * border - caption - menuBar) + "px";
    el.append(bar, menubar, client);
    desktop().appendChild(el);
    document.title = title;
    frame = { el, menubar, client, menu: 0, border, caption, menuBar };
    laidOutFor = screenWidth() + "x" + screenHeight();
    fitFrame();
  }

  // The page has a new size: the frame takes the one the program gives it, and the program
  // lays its windows out again in it.
  function frameResize(width, height) {
    Object.assign(frame.el.style, { width: width + "px", height: height + "px" });
    frame.client.style.height = (height - 2 * frame.border - frame.caption - frame.menuBar) + "px";
    laidOutFor = screenWidth() + "x" + screenHeight();
    fitFrame();
  }

  function frameDestroy() { closePopup(); if (frame) frame.el.remove(); frame = null; }

  function frameSetMenu(handle) {
    closePopup();
    frame.menu = handle;
    renderMenuBar();
  }

  function menuCreate(handle) { menus.set(handle, { popups: [] }); }
  function menuDestroy(handle) { menus.delete(handle); }
  function menuAddPopup(handle, text) { menus.get(handle).popups.push({ text, items: [] }); }
  // checkable: 0 a command, 1 an option (a check mark), 2 one of an exclusive choice (a radio mark).
  function menuAddItem(handle, text, id, shortcut, checkable) {
    const popups = menus.get(handle).popups;
    popups[popups.length - 1].items.push(text === null ? { separator: true }
      : { text, id, enabled: true, checked: false, shortcut, checkable: checkable !== 0, radio: checkable === 2 });
  }
  function menuSetItem(handle, id, enabled, checked) {
    const menu = menus.get(handle);
    if (!menu) return;
    for (const p of menu.popups) for (const item of p.items)
      if (item.id === id) { item.enabled = enabled; item.checked = checked; }
    if (open && open.handle === handle) renderPopup();
  }

  function renderMenuBar() {
    const menu = menus.get(frame.menu);
    frame.menubar.replaceChildren();
    menu.popups.forEach((p, index) => {
      const b = document.createElement("button");
      b.setAttribute("role", "menuitem");
      b.setAttribute("aria-haspopup", "menu");
      b.setAttribute("aria-expanded", "false");
      b.dataset.mnemonic = mnemonic(p.text);
      b.appendChild(label(p.text));
      b.addEventListener("mousedown", (e) => { e.preventDefault(); if (open && open.index === index) closePopup(); else openPopup(index, false); });
      b.addEventListener("mouseenter", () => { if (open && open.index !== index) openPopup(index, false); });
      frame.menubar.appendChild(b);
    });
  }

  // The popup that is open: its menu, its place in the bar, the highlighted item.
  let open = null;

  function openPopup(index, byKeyboard) {
    closePopup();
    const menu = menus.get(frame.menu);
    const button = frame.menubar.children[index];
    // Opened from its focused button: Escape goes back there.
    const from = byKeyboard && document.activeElement && document.activeElement.parentElement === frame.menubar ? button : null;
    if (from) button.focus();
    open = { handle: frame.menu, index, highlight: -1, el: document.createElement("div"), from };
    open.el.className = "cp-popup";
    open.el.setAttribute("role", "menu");
    open.el.ariaLabel = plain(menu.popups[index].text);
    open.el.addEventListener("mouseup", popupMouseUp);
    const r = button.getBoundingClientRect();
    Object.assign(open.el.style, { left: (r.left + scrollX) + "px", top: (r.bottom + scrollY) + "px" });
    button.setAttribute("aria-expanded", "true");
    if (byKeyboard) open.highlight = nextItem(menu.popups[index].items, -1, 1);
    document.body.appendChild(open.el);
    renderPopup();
  }

  function closePopup() {
    if (!open) return;
    open.el.remove();
    if (frame) for (const b of frame.menubar.children) b.setAttribute("aria-expanded", "false");
    open = null;
  }

  function renderPopup() {
    const items = menus.get(open.handle).popups[open.index].items;
    open.el.replaceChildren();
    items.forEach((item, i) => {
      const row = document.createElement("div");
      if (item.separator) { row.setAttribute("role", "separator"); open.el.appendChild(row); return; }
      row.setAttribute("role", item.radio ? "menuitemradio" : item.checkable ? "menuitemcheckbox" : "menuitem");
      if (item.checkable) row.setAttribute("aria-checked", String(item.checked));
      row.setAttribute("aria-disabled", String(!item.enabled));
      row.dataset.id = item.id;
      if (i === open.highlight) row.classList.add("cp-highlight");
      const check = document.createElement("span");
      check.className = "cp-check";
      check.textContent = item.checked ? (item.radio ? "\u25CF" : "\u2713") : "";
      row.append(check, label(item.text));
      if (item.shortcut) {
        const key = document.createElement("span");
        key.className = "cp-shortcut";
        // The keys as the user's keyboard names them ("Strg+Q" in German).
        key.textContent = item.shortcut.split("+").map((k) => pageText(k)).join("+");
        row.setAttribute("aria-keyshortcuts", item.shortcut.replace("Ctrl", "Control"));
        row.appendChild(key);
      }
      row.addEventListener("mouseenter", () => highlight(i));
      open.el.appendChild(row);
    });
  }

  // The item under the pointer; the event's own target may be the popup itself.
  function popupMouseUp(e) {
    const under = document.elementFromPoint(e.clientX, e.clientY);
    const row = under && under.closest("[data-id]");
    if (!row || !open || !open.el.contains(row)) return;
    const items = menus.get(open.handle).popups[open.index].items;
    choose(items.find((it) => String(it.id) === row.dataset.id));
  }

  function highlight(i) {
    open.highlight = i;
    [...open.el.children].forEach((row, k) => row.classList.toggle("cp-highlight", k === i));
  }

  function choose(item) {
    if (!open || !item || item.separator || !item.enabled) return;
    const handle = open.handle, w = open.window;
    closePopup();
    // The command's keys go to the program again, not to the button that opened the menu.
    if (document.activeElement && document.activeElement.closest(".cp-menubar, .cp-caption")) document.activeElement.blur();
    if (handle === -1) windowCommand(w, item.id);
    else post(MENU, handle, item.id);
  }

  function nextItem(items, from, step) {
    for (let k = 1; k <= items.length; k++) {
      const i = (from + step * k + items.length * k) % items.length;
      if (!items[i].separator) return i;
    }
    return -1;
  }

  function menuKey(e) {
    if (!frame || !frame.menu || dialogStack.length) return false;
    const letter = keyLetter(e);
    if (open && open.handle === -1) return popupKey(e, letter, menus.get(-1).popups, null);
    const popups = menus.get(frame.menu).popups;
    // A focused button of the menu bar or a window's menu button opens its menu.
    const focused = document.activeElement;
    const opens = !e.altKey && !e.ctrlKey && !e.metaKey && (e.key === "Enter" || e.key === " " || e.key === "ArrowDown");
    if (!open && focused && focused.parentElement === frame.menubar) {
      const index = [...frame.menubar.children].indexOf(focused);
      if (opens) { openPopup(index, true); return true; }
      if (e.key === "ArrowRight" || e.key === "ArrowLeft") {
        const n = popups.length, next = (index + (e.key === "ArrowRight" ? 1 : n - 1)) % n;
        frame.menubar.children[next].focus();
        return true;
      }
      if (e.key === "Escape") { focused.blur(); return true; }
    }
    if (!open && opens && focused && focused.classList.contains("cp-system")) {
      const w = [...windows.values()].find((k) => k.system === focused);
      if (w) { systemMenu(w, focused, true); return true; }
    }
    // F10 goes to the menu bar, as on the desktop; F10 again leaves it.
    if (e.key === "F10" && !e.altKey && !e.ctrlKey && !e.shiftKey) {
      if (open) closePopup();
      if (focused && focused.parentElement === frame.menubar) focused.blur();
      else if (frame.menubar.firstElementChild) frame.menubar.firstElementChild.focus();
      return true;
    }
    if (!open && !e.altKey) {
      const typing = focused && focused.tagName === "INPUT";
      const pressed = (e.ctrlKey ? "Ctrl+" : "") + (e.key === " " ? "Space" : e.key.length === 1 ? e.key.toUpperCase() : e.key);
      // Several items may share a key (Start/Resume and Stop: Space): the enabled one has it.
      let found = false;
      if (!typing)
        for (const p of popups) for (const item of p.items)
          if (item.shortcut && item.shortcut === pressed) {
            found = true;
            if (item.enabled) { post(MENU, frame.menu, item.id); return true; }
          }
      if (found) return true;
    }
    if (e.altKey && !e.ctrlKey && !e.metaKey) {
      const index = popups.findIndex((p) => mnemonic(p.text) === letter);
      if (index < 0) return false;
      openPopup(index, true);
      return true;
    }
    if (!open) return false;
    return popupKey(e, letter, popups, (index) => openPopup(index, true));
  }

  // Keys in an open popup; `switchTo` moves to a neighbouring popup of the bar.
  function popupKey(e, letter, popups, switchTo) {
    const items = popups[open.index].items;
    switch (e.key) {
      case "Escape": {
        // Back to the button that opened the popup, where Enter opens it again.
        const back = open.from;
        closePopup();
        if (back && back.isConnected) back.focus();
        return true;
      }
      case "ArrowDown": highlight(nextItem(items, open.highlight, 1)); return true;
      case "ArrowUp": highlight(nextItem(items, open.highlight < 0 ? 0 : open.highlight, -1)); return true;
      case "ArrowRight": if (switchTo) switchTo((open.index + 1) % popups.length); return true;
      case "ArrowLeft": if (switchTo) switchTo((open.index + popups.length - 1) % popups.length); return true;
      case "Enter": case " ": choose(items[open.highlight]); return true;
    }
    if (e.ctrlKey || e.metaKey || letter.length !== 1) return false;
    const item = items.find((it) => !it.separator && mnemonic(it.text) === letter);
    if (item) choose(item);
    return true;
  }

  document.addEventListener("mousedown", (e) => {
    if (open && !open.el.contains(e.target) && !(frame && frame.menubar.contains(e.target))) closePopup();
  });

  // ---- Child windows ---------------------------------------------------------------------
  const windows = new Map();
  let topmost = 1;

  function windowCreate(handle, title, width, height, x, y, deviceWidth, deviceHeight) {
    const border = frame.border, caption = frame.caption;
    const el = document.createElement("section");
    el.className = "cp-window";
    el.ariaLabel = title;
    Object.assign(el.style, { left: x + "px", top: y + "px", width: (width + 2 * border) + "px",
      height: (height + caption + 2 * border) + "px", borderWidth: border + "px" });
    const bar = document.createElement("div");
    bar.className = "cp-caption";
    bar.style.height = caption + "px";
    const system = document.createElement("button");
    system.className = "cp-system";
    system.textContent = "\u2012";
    system.title = system.ariaLabel = pageText("%1 window menu", title);
    system.setAttribute("aria-haspopup", "menu");
    const name = document.createElement("span");
    name.className = "cp-title";
    name.textContent = title;
    bar.append(system, name);
    // The canvas holds device pixels; the layout counts CSS pixels.
    const canvas = document.createElement("canvas");
    canvas.width = deviceWidth;
    canvas.height = deviceHeight;
    Object.assign(canvas.style, { width: width + "px", height: height + "px" });
    canvas.setAttribute("role", "img");
    canvas.ariaLabel = title;
    // Opaque and not synchronised with the page's frames: the browser does less for each
    // change (fewer long periods, less CPU).
    const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
    context.fillStyle = "#fff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    const mirror = document.createElement("div");
    mirror.className = "cp-mirror";
    mirror.setAttribute("aria-live", "polite");
    mirror.ariaLabel = pageText("%1 values", title);
    el.append(bar, canvas, mirror);
    frame.client.appendChild(el);
    const w = { el, canvas, context, mirror, title, system, handle, width, height, x, y };
    windows.set(handle, w);
    alignToDevice(w);
    el.addEventListener("pointerdown", () => windowActivate(handle));
    system.addEventListener("pointerdown", (e) => { e.preventDefault(); e.stopPropagation(); systemMenu(w, system); });
    bar.addEventListener("pointerdown", (e) => { if (e.target !== system) drag(w, bar, e); });
  }

  // A new ratio of device pixels to CSS pixels: the program sends the whole picture anew.
  function windowRescale(handle, deviceWidth, deviceHeight) {
    const w = windows.get(handle);
    if (!w) return;
    w.canvas.width = deviceWidth;
    w.canvas.height = deviceHeight;
    w.context.fillStyle = "#fff";
    w.context.fillRect(0, 0, w.canvas.width, w.canvas.height);
    alignToDevice(w);
  }

  // The canvas's corner on a device pixel: where the ratio is not whole (1.25, 1.5) a CSS
  // pixel position may fall between two, and the browser would then spread every pixel of
  // the canvas over its neighbours. The window moves by less than a CSS pixel.
  function alignToDevice(w) {
    const ratio = deviceRatio();
    w.el.style.left = w.x + "px";
    w.el.style.top = w.y + "px";
    if (ratio === 1 || frameScale !== 1) return;
    const r = w.canvas.getBoundingClientRect();
    const snap = (v) => Math.round(v * ratio) / ratio - v;
    w.el.style.left = (w.x + snap(r.left)) + "px";
    w.el.style.top = (w.y + snap(r.top)) + "px";
  }

  // A new size of the canvas, in CSS and device pixels; the program draws it anew.
  function windowResize(handle, width, height, deviceWidth, deviceHeight) {
    const w = windows.get(handle);
    if (!w) return;
    w.width = width;
    w.height = height;
    Object.assign(w.canvas.style, { width: width + "px", height: height + "px" });
    windowRescale(handle, deviceWidth, deviceHeight);
  }

  // The window's place in the frame and the size of its client area, which shows the top
  // left of a larger canvas.
  function windowPlace(handle, x, y, clientWidth, clientHeight) {
    const w = windows.get(handle);
    if (!w) return;
    w.x = x;
    w.y = y;
    Object.assign(w.el.style, { width: (clientWidth + 2 * frame.border) + "px",
      height: (clientHeight + frame.caption + 2 * frame.border) + "px" });
    alignToDevice(w);
  }

  function windowDestroy(handle) { const w = windows.get(handle); if (w) w.el.remove(); windows.delete(handle); }

  function windowActivate(handle) {
    for (const [h, w] of windows) w.el.classList.toggle("cp-active", h === handle);
    const w = windows.get(handle);
    if (w) w.el.style.zIndex = String(++topmost);
  }

  let shownYet = false;
  function windowPut(handle, x, y, width, height, rgba) {
    // Measurements read when the first picture came (bench/web_measure.py).
    if (!shownYet) { shownYet = true; performance.mark("cp-first-picture"); }
    const w = windows.get(handle);
    // A view on the program's memory, not a copy: the canvas takes the pixels at once.
    if (w) w.context.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height), x, y);
  }

  function windowMirror(handle, text, boxes) {
    const w = windows.get(handle);
    if (!w) return;
    w.mirror.textContent = text;
    w.mirror.dataset.boxes = boxes;
  }

  // A child window moves with its caption, inside the frame's client area, by the mouse,
  // a pen or a finger. The caption keeps the pointer until it is lifted or the browser
  // takes it back (pointercancel): then the drag ends, and no window follows a pointer
  // whose button is up.
  function drag(w, bar, start) {
    if (start.button !== 0 || !start.isPrimary) return;
    start.preventDefault();
    const x0 = w.x, y0 = w.y, id = start.pointerId, scale = frameScale;
    const move = (e) => {
      if (e.pointerId !== id) return;
      w.x = Math.round(x0 + (e.clientX - start.clientX) / scale);
      w.y = Math.max(0, Math.round(y0 + (e.clientY - start.clientY) / scale));
      alignToDevice(w);
    };
    const end = (e) => {
      if (e.pointerId !== id) return;
      for (const [name, f] of handlers) bar.removeEventListener(name, f);
      if (bar.hasPointerCapture && bar.hasPointerCapture(id)) bar.releasePointerCapture(id);
    };
    const handlers = [["pointermove", move], ["pointerup", end], ["pointercancel", end], ["lostpointercapture", end]];
    for (const [name, f] of handlers) bar.addEventListener(name, f);
    try { bar.setPointerCapture(id); } catch (e) { /* the pointer is gone already */ }
  }

  // What the platform adds to every child window: copy, save and print its picture.
  function systemMenu(w, button, byKeyboard) {
    closePopup();
    const handle = -1;
    const items = [
      { text: pageText("C&opy"), id: 1, enabled: !!(navigator.clipboard && window.ClipboardItem), checked: false },
      { text: pageText("Save &as..."), id: 2, enabled: true, checked: false },
      { text: pageText("&Print..."), id: 3, enabled: true, checked: false },
    ];
    menus.set(handle, { popups: [{ text: w.title, items }] });
    open = { handle, index: 0, highlight: byKeyboard ? 0 : -1, el: document.createElement("div"), window: w,
      from: byKeyboard ? button : null };
    open.el.className = "cp-popup";
    open.el.setAttribute("role", "menu");
    open.el.ariaLabel = pageText("%1 window menu", w.title);
    open.el.addEventListener("mouseup", popupMouseUp);
    const r = button.getBoundingClientRect();
    Object.assign(open.el.style, { left: (r.left + scrollX) + "px", top: (r.bottom + scrollY) + "px" });
    document.body.appendChild(open.el);
    renderPopup();
  }

  // The picture as the desktop copies, saves and prints it: the layout's pixels, whatever
  // the device's resolution.
  function layoutPicture(w) {
    const at = Module._cpweb_window_pixels(w.handle);
    if (!at) return w.canvas;
    const argb = HEAPU8.subarray(at, at + w.width * w.height * 4);
    const image = new ImageData(w.width, w.height);
    const d = image.data;
    for (let i = 0; i < d.length; i += 4) {
      d[i] = argb[i + 2];
      d[i + 1] = argb[i + 1];
      d[i + 2] = argb[i];
      d[i + 3] = 255;
    }
    const c = document.createElement("canvas");
    c.width = w.width;
    c.height = w.height;
    c.getContext("2d").putImageData(image, 0, 0);
    return c;
  }

  function windowCommand(w, id) {
    const picture = layoutPicture(w);
    if (id === 1) picture.toBlob((blob) => navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]).catch(() => {}), "image/png");
    if (id === 2) picture.toBlob((blob) => download(w.title + ".png", blob), "image/png");
    if (id === 3) printPicture(w, picture);
  }

  // The picture alone on the printed page, in its black print frame.
  function printPicture(w, picture) {
    const img = document.createElement("img");
    img.src = picture.toDataURL("image/png");
    img.alt = w.title;
    const area = document.getElementById("cp-print");
    area.replaceChildren(img);
    document.body.classList.add("cp-printing");
    const done = () => { document.body.classList.remove("cp-printing"); area.replaceChildren(); removeEventListener("afterprint", done); };
    addEventListener("afterprint", done);
    img.decode().then(() => { window.print(); setTimeout(done, 0); }).catch(done);
  }

  // ---- Modal dialogs ---------------------------------------------------------------------
  const dialogs = new Map();
  const dialogStack = [];

  function dialogCreate(handle, title, titleBar, systemMenu, face, points, x, y, width, height) {
    dialogs.set(handle, { title, titleBar, systemMenu, points, x, y, width, height, controls: [], el: null,
      focus: null, guarded: new Set() });
  }
  function dialogAddControl(handle, kind, id, text, x, y, width, height, flags) {
    dialogs.get(handle).controls.push({ kind, id, text, x, y, width, height, flags, el: null });
  }
  const control = (d, id) => d.controls.find((c) => c.id === id);
  function dialogSetTitle(handle, title) { const d = dialogs.get(handle); d.title = title; if (d.titleEl) d.titleEl.textContent = title; }
  function dialogSetText(handle, id, text) {
    const c = control(dialogs.get(handle), id);
    if (!c) return;
    c.text = text;
    if (c.el) { if (c.kind === 1) { c.el.value = text; c.accepted = text; } else c.el.textContent = text; }
  }
  function dialogText(handle, id) {
    const c = control(dialogs.get(handle), id);
    return !c ? "" : c.el && c.kind === 1 ? c.el.value : c.text;
  }
  function dialogGuardField(handle, id) { dialogs.get(handle).guarded.add(id); }
  function dialogFocus(handle, id, selectAll) {
    const d = dialogs.get(handle);
    d.focus = { id, selectAll };
    if (d.el) applyFocus(d);
  }

  function applyFocus(d) {
    const c = d.focus && control(d, d.focus.id);
    const target = c ? c.el : (d.controls.find((k) => k.kind === 3) || d.controls.find((k) => k.kind === 2) || {}).el;
    if (!target) return;
    target.focus();
    if (c && d.focus.selectAll && target.select) target.select();
  }

  // The field holds only acceptable texts: the program's own rules decide (exported
  // cpweb_acceptable_entry). A refused change beeps and puts the caret where it was made.
  function acceptable(text) {
    const bytes = new TextEncoder().encode(text);
    if (bytes.length > Module._cpweb_text_buffer_size()) return false;
    HEAPU8.set(bytes, Module._cpweb_text_buffer());
    return Module._cpweb_acceptable_entry(bytes.length) === 1;
  }

  function guard(field, c) {
    c.accepted = field.value;
    let startBefore = 0;
    field.addEventListener("beforeinput", () => { startBefore = field.selectionStart; });
    field.addEventListener("input", (e) => {
      if (acceptable(field.value)) { c.accepted = field.value; return; }
      // A pasted or dropped number keeps its digits without the blanks around it.
      const trimmed = field.value.trim();
      if (/^insertFrom/.test(e.inputType || "") && trimmed !== field.value && acceptable(trimmed)) {
        field.value = c.accepted = trimmed;
        return;
      }
      const start = Math.min(startBefore, field.selectionStart);
      field.value = c.accepted;
      const at = Math.max(0, Math.min(start, field.value.length));
      field.setSelectionRange(at, at);
      beep();
    });
  }

  function dialogLayout(handle, pixels, centred, x, y) {
    const d = dialogs.get(handle);
    d.pixels = pixels;
    d.centre = centred ? { x, y } : null;
  }

  function dialogShow(handle, parent) {
    closePopup();
    const d = dialogs.get(handle);
    const font = (d.pixels ? d.pixels + "px" : d.points + "pt") + " \"DejaVu Sans\", Verdana, sans-serif";
    const measure = document.createElement("canvas").getContext("2d");
    measure.font = font;
    const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const average = Math.round(measure.measureText(letters).width / 52);
    const m = measure.measureText("Mg");
    const height = Math.ceil(m.fontBoundingBoxAscent) + Math.ceil(m.fontBoundingBoxDescent);
    // On a touch screen the dialog is laid out taller, so that its buttons are a finger high.
    const buttons = d.controls.filter((c) => c.kind >= 2).map((c) => c.height * height / 8);
    const stretch = coarsePointer() && buttons.length ? Math.max(1, fingerHeight / Math.min(...buttons)) : 1;
    const px = (du) => Math.round(du * average / 4), py = (du) => Math.round(du * height * stretch / 8);

    const overlay = document.createElement("div");
    overlay.className = "cp-overlay";
    const el = document.createElement("div");
    el.className = "cp-dialog" + (d.titleBar ? "" : " cp-untitled");
    el.setAttribute("role", "dialog");
    el.setAttribute("aria-modal", "true");
    el.style.font = font;
    if (d.titleBar) {
      const bar = document.createElement("div");
      bar.className = "cp-caption";
      d.titleEl = document.createElement("span");
      d.titleEl.className = "cp-title";
      d.titleEl.id = "cp-dialog-title-" + handle;
      d.titleEl.textContent = d.title;
      bar.appendChild(d.titleEl);
      el.setAttribute("aria-labelledby", d.titleEl.id);
      if (d.systemMenu) {
        const close = document.createElement("button");
        close.textContent = "\u00d7";
        close.title = close.ariaLabel = pageText("Close");
        close.addEventListener("click", () => post(BUTTON, handle, 2));
        bar.appendChild(close);
      }
      el.appendChild(bar);
    } else {
      // A dialog without a title bar is named by its title where it has one (the banner
      // at the equilibrium), else by its first line of text.
      el.ariaLabel = d.title || (d.controls.find((c) => c.kind === 0) || { text: "" }).text.split("\n")[0];
    }
    const client = document.createElement("div");
    client.className = "cp-dialog-client";
    Object.assign(client.style, { width: px(d.width) + "px", height: py(d.height) + "px" });
    el.appendChild(client);
    for (const c of d.controls) {
      let e;
      if (c.kind === 0) {
        e = document.createElement("div");
        e.className = "cp-static" + (c.flags & 1 ? " cp-centered" : "") + (c.flags & 4 ? " cp-bold" : "");
        e.textContent = c.text;
      } else if (c.kind === 4) {
        e = document.createElement("img");
        e.className = "cp-icon";
        e.src = "icons/icon.svg";
        e.alt = "";
      } else if (c.kind === 1) {
        e = document.createElement("input");
        e.type = "text";
        e.value = c.text;
        e.spellcheck = false;
        e.autocomplete = "off";
        // The numeric keyboard on phones and tablets.
        e.setAttribute("inputmode", "numeric");
        e.setAttribute("enterkeyhint", "done");
        e.dataset.id = c.id;
        if (!(c.flags & 2)) e.classList.add("cp-borderless");
        const prompt = d.controls.find((k) => k.kind === 0);
        if (prompt) e.ariaLabel = prompt.text.trim();
        if (d.guarded.has(c.id)) guard(e, c);
      } else {
        e = document.createElement("button");
        e.textContent = c.text;
        e.dataset.id = c.id;
        if (c.kind === 3) e.classList.add("cp-default");
        e.addEventListener("click", () => post(BUTTON, handle, c.id));
      }
      Object.assign(e.style, { left: px(c.x) + "px", top: py(c.y) + "px", width: px(c.width) + "px", height: py(c.height) + "px" });
      c.el = e;
      client.appendChild(e);
    }
    // Dialog units count from the parent's client area.
    const origin = parentOrigin(parent);
    const at = d.centre ? { x: d.centre.x - px(d.width) / 2, y: d.centre.y - py(d.height) / 2 } : { x: px(d.x), y: py(d.y) };
    const left = Math.max(0, Math.min(origin.x + at.x, innerWidth - px(d.width) - 8));
    const top = Math.max(0, Math.min(origin.y + at.y, innerHeight - py(d.height) - 30));
    Object.assign(el.style, { left: left + "px", top: top + "px" });
    el.addEventListener("keydown", (e) => dialogKey(handle, e));
    overlay.appendChild(el);
    document.body.appendChild(overlay);
    d.el = el;
    d.overlay = overlay;
    d.before = document.activeElement;
    dialogStack.push(handle);
    applyFocus(d);
  }

  function parentOrigin(parent) {
    const w = windows.get(parent);
    const target = w ? w.canvas : frame ? frame.client : null;
    if (!target) return { x: 0, y: 0 };
    const r = target.getBoundingClientRect();
    return { x: r.left, y: r.top };
  }

  function dialogKey(handle, e) {
    const d = dialogs.get(handle);
    if (e.key === "Escape") { e.preventDefault(); post(BUTTON, handle, 2); return; }
    if (e.key === "Enter") {
      e.preventDefault();
      const focused = d.controls.find((c) => c.el === document.activeElement && (c.kind === 2 || c.kind === 3));
      const button = focused || d.controls.find((c) => c.kind === 3) || d.controls.find((c) => c.kind === 2 && c.id === 1);
      if (button) post(BUTTON, handle, button.id);
      return;
    }
    if (e.key === "Tab") {
      // Focus stays in the dialog.
      const order = d.controls.filter((c) => c.kind >= 1 && c.kind <= 3).map((c) => c.el);
      const i = order.indexOf(document.activeElement);
      const next = order[(i + (e.shiftKey ? order.length - 1 : 1)) % order.length];
      if (next) { e.preventDefault(); next.focus(); }
    }
  }

  function dialogHide(handle) {
    const d = dialogs.get(handle);
    if (!d || !d.el) return;
    d.overlay.remove();
    for (const c of d.controls) c.el = null;
    d.el = d.overlay = d.titleEl = null;
    const i = dialogStack.lastIndexOf(handle);
    if (i >= 0) dialogStack.splice(i, 1);
    if (d.before && d.before.isConnected) d.before.focus();
  }

  function dialogDestroy(handle) { dialogHide(handle); dialogs.delete(handle); }

  // ---- The page as the program's screen ----------------------------------------------------
  // The layout counts CSS pixels; the canvases draw at the device's pixels (never fewer
  // than the layout's: a page zoomed out shows them smaller).
  const deviceRatio = () => Math.max(1, window.devicePixelRatio || 1);
  const coarsePointer = () => matchMedia("(pointer: coarse)").matches;
  const screenWidth = () => document.documentElement.clientWidth || innerWidth;
  const screenHeight = () => document.documentElement.clientHeight || innerHeight;

  // The browser's ratio changes when the page is zoomed or moves to another screen.
  let watchedRatio = null;
  function watchRatio() {
    if (watchedRatio) watchedRatio.removeEventListener("change", ratioChanged);
    watchedRatio = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    watchedRatio.addEventListener("change", ratioChanged);
  }
  let sentRatio = deviceRatio();
  function ratioChanged() {
    watchRatio();
    if (deviceRatio() !== sentRatio) { sentRatio = deviceRatio(); post(SCALE); }
  }
  watchRatio();

  // A frame wider than the page (a fixed ?screen=, or a window made narrower since) is
  // shown smaller, so that it never reaches past the page's right edge.
  let frameScale = 1;
  function fitFrame() {
    if (!frame) return;
    const width = frame.el.offsetWidth;
    frameScale = width > screenWidth() ? screenWidth() / width : 1;
    frame.el.style.transformOrigin = "0 0";
    frame.el.style.transform = frameScale < 1 ? `scale(${frameScale})` : "";
    for (const w of windows.values()) alignToDevice(w);
  }

  // Resized or turned: before the user has done anything the program starts again, laid
  // out for the new size, as it would have been opened there; afterwards the frame takes
  // the new size and the program lays its windows out again in it, the run going on. A
  // screen size fixed in the address keeps its layout; the frame is shown smaller if it
  // has to be.
  const fixedScreen = /(?:^|[?&])screen=/.test(location.search);
  let laidOutFor = null, resizing = 0;
  addEventListener("resize", () => {
    clearTimeout(resizing);
    resizing = setTimeout(() => {
      const size = screenWidth() + "x" + screenHeight();
      if (!frame || size === laidOutFor) return;
      if (fixedScreen) fitFrame();
      else if (!acted && !dialogStack.length) location.reload();
      else post(RESIZE, screenWidth(), screenHeight());
    }, 250);
  });

  // ---- Loading the program ---------------------------------------------------------------
  // Before the program runs it cannot say which language it speaks: the page takes the
  // address's ?language= or else the browser's.
  const german = (() => {
    const asked = /(?:^|[?&])language=([a-z]+)/.exec(location.search);
    return asked ? asked[1] === "de" : /^de\b/i.test(navigator.language || "");
  })();
  const early = (english, deutsch) => (german ? deutsch : english);

  function loading(received, total) {
    const box = document.getElementById("cp-loading");
    if (!box) return;
    const what = early("Loading Entropy Simulation", "Die Entropie-Simulation wird geladen");
    const amount = total > 0 ? Math.min(100, Math.round(100 * received / total)) + " %"
      : received > 0 ? Math.round(received / 1024) + " KB" : "";
    box.replaceChildren(what + "\u2026 " + amount);
    if (total > 0) {
      const bar = document.createElement("progress");
      bar.max = total;
      bar.value = received;
      box.appendChild(bar);
    }
  }

  function loaded() { const box = document.getElementById("cp-loading"); if (box) box.remove(); }

  // What to do where the browser does not run the program from a file.
  function cannotLoad() {
    loaded();
    const box = status();
    box.replaceChildren();
    box.setAttribute("role", "alert");
    const texts = location.protocol === "file:"
      ? [["en", "This browser does not run the Entropy Simulation from a file. Copy the folder to a web server "
            + "or a learning platform and open it there, or start a local one in the folder, e.g. "
            + "\u201cpython3 -m http.server\u201d, and open http://127.0.0.1:8000/."],
         ["de", "Dieser Browser f\u00fchrt die Entropie-Simulation nicht aus einer Datei aus. Kopieren Sie den Ordner "
            + "auf einen Webserver oder eine Lernplattform und \u00f6ffnen Sie ihn dort, oder starten Sie im Ordner "
            + "einen eigenen, z. B. \u201epython3 -m http.server\u201c, und \u00f6ffnen Sie http://127.0.0.1:8000/."]]
      : [["en", "The Entropy Simulation could not be loaded (entropy-simulation.js). Check the connection and reload the page."],
         ["de", "Die Entropie-Simulation konnte nicht geladen werden (entropy-simulation.js). Pr\u00fcfen Sie die Verbindung "
            + "und laden Sie die Seite neu."]];
    for (const [lang, text] of texts) {
      const p = document.createElement("p");
      p.lang = lang;
      p.textContent = text;
      box.appendChild(p);
    }
  }

  // The program is one script with its code inside. From a web server the page fetches it
  // and tells how much has come; from a file (no fetch there) the browser loads it alone.
  async function loadProgram() {
    const name = "entropy-simulation.js";
    loading(0, 0);
    let source = name;
    if (location.protocol !== "file:" && window.fetch && window.ReadableStream) {
      try {
        const response = await fetch(name);
        if (!response.ok) throw new Error(response.status);
        const total = Number(response.headers.get("Content-Length")) || 0;
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          parts.push(value);
          received += value.length;
          loading(received, total);
        }
        source = URL.createObjectURL(new Blob(parts, { type: "text/javascript" }));
      } catch (e) {
        cannotLoad();
        return;
      }
    }
    const script = document.createElement("script");
    script.src = source;
    script.onerror = cannotLoad;
    script.onload = () => { if (source !== name) URL.revokeObjectURL(source); };
    document.body.appendChild(script);
  }

  // ---- Keys ------------------------------------------------------------------------------
  document.addEventListener("keydown", (e) => { if (menuKey(e)) e.preventDefault(); });

  return {
    nextEvent, wait, requestFrame, beep, openDocument, pageText, setTexts, observesTimers, timerStarted, timerStarts, offerFile, output, showProblem, programFailed, programEnded, queryArguments,
    loadProgram,
    // For tests: a canvas's picture in the layout's pixels.
    layoutPicture: (canvas) => layoutPicture([...windows.values()].find((w) => w.canvas === canvas)),
    screenWidth, screenHeight, deviceRatio, coarsePointer,
    frameCreate, frameResize, frameDestroy, frameSetMenu,
    menuCreate, menuDestroy, menuAddPopup, menuAddItem, menuSetItem,
    windowCreate, windowResize, windowPlace, windowDestroy, windowActivate, windowPut, windowMirror, windowRescale,
    dialogCreate, dialogAddControl, dialogSetTitle, dialogSetText, dialogText, dialogLayout, dialogShow, dialogHide,
    dialogDestroy, dialogGuardField, dialogFocus,
    get beeps() { return beeps; },
  };
})();

CPWeb.loadProgram();
// Served from a web server, the site stays on the device for the next start with no network.
if (location.protocol !== "file:" && navigator.serviceWorker)
  navigator.serviceWorker.register("service-worker.js").catch(() => {});
