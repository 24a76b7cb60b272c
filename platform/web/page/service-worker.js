"use strict";
// Keeps the site on the device once the page has been opened, so that it starts with no
// network, installed as an app or not. Every answer comes from the store when it has one
// and is fetched anew behind it: the next start has the program as the server has it now.
const store = "entropy-simulation";
const core = ["./", "index.html", "page.js", "page.css", "entropy-simulation.js", "manifest.webmanifest",
  "icons/icon.svg", "icons/icon-256.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(store).then((cache) => cache.addAll(core)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(store).then(async (cache) => {
    // The page's own address with any options is the same page.
    const root = new URL("./", location.href).href, url = new URL(request.url);
    const page = url.origin + url.pathname === root || url.origin + url.pathname === root + "index.html";
    const key = page ? root : request;
    const stored = await cache.match(key, { ignoreSearch: page });
    const fetched = fetch(request).then((response) => {
      if (response.ok) cache.put(key, response.clone());
      return response;
    });
    if (stored) {
      event.waitUntil(fetched.catch(() => {}));
      return stored;
    }
    return fetched;
  }));
});
