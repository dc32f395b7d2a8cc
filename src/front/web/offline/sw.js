// The service worker of drawstat's site: it keeps every file of the site
// (FILES, as the build listed them), so that after one visit the page
// starts, opens lists and resets with the server gone. Each build is a new
// VERSION and a cache of its own: the new worker fills its cache, takes
// over at once, and removes the caches of the old versions of this copy of
// the site (another copy, at another path of the same server, keeps its own).

const SCOPE = new URL(self.registration.scope).pathname;
const PREFIX = 'drawstat ' + SCOPE + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // From the server itself, not from the browser's HTTP cache.
    await cache.addAll(FILES.map((name) => new Request(name, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(SCOPE)) return;
  event.respondWith((async () => {
    // The address's query (?keys=, ?clock=) is the page's, not another file.
    const kept = await (await caches.open(CACHE)).match(request, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
