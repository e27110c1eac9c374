// Keeps the page's files in the browser, so that after one visit the page opens and works with no
// connection, and so that it installs as an app. The cache is named by the build: the build writes
// its hash (over every file of the site) and the list of the files in below, so a new build is a
// new worker, which fetches the new files whole, waits until no page of the old build is open
// (a page and the workers it starts never mix two builds), and then deletes every old cache.
"use strict";

const BUILD = "@TARVIN_BUILD@";
const FILES = [@TARVIN_FILES@];
const CACHE = "tarvin-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Asked past the browser's HTTP cache: the files must be this build's.
    await cache.addAll(["./", ...FILES].map((file) => new Request(file, { cache: "reload" })));
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("tarvin-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files from the cache (an address's fragment and query do not matter); anything
// else goes to the network as it would with no worker.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(event.request, { ignoreSearch: true })) || fetch(event.request);
  })());
});
