// The offline copy of the game. Network first: online, every visit fetches the build (so a new
// build replaces the cached one at once) and keeps a copy; offline, the copy is served.
"use strict";
const CACHE = "monster-race";
// The build's digest (stamp_sw.py): each new build changes this file, so the browser installs
// the new worker and the page can say that a new version is there.
const VERSION = "@MR_WEB_VERSION@";
const FILES = ["./", "index.html", "main.js", "style.css", "manifest.webmanifest", "monster-race.js",
  "monster-race.wasm", "monster-race.data", "icon-192.png", "icon-512.png", "maskable-192.png", "maskable-512.png"];

self.addEventListener("message", (event) => {
  if (event.data === "version" && event.source) event.source.postMessage({ version: VERSION });
});

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request, { cache: "no-cache" }).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    }).catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
