// Keeps the page playable without a network: the first visit stores the whole build in a cache
// named after it, and every later visit is served from there. A new build (a new BUILD below, so
// the browser sees a changed worker) is stored whole beside the old one while the old one plays on;
// the page switches to it at its next visit, before the game starts, so no visit mixes the files
// of two builds. The build script writes BUILD, a hash of the files.
const BUILD = '@BUILD@';
const CACHE = 'icerub-' + BUILD;
const FILES = ['./', 'index.html', 'icerub.js', 'icerub.wasm', 'icerub.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  // Fetched past the HTTP cache: a stale copy of one file would make a mixed build.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('icerub-') && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page asks for this when it finds a next build waiting and nothing has started yet; it loads
// anew once this worker is active.
self.addEventListener('message', event => {
  if (event.data === 'icerub-take-over') self.skipWaiting();
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own address carries queries (?seed=, ?script=) that do not change the page.
  const isPage = request.mode === 'navigate' && /\/(index\.html)?$/.test(new URL(request.url).pathname);
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(isPage ? 'index.html' : request))
    .then(stored => stored || fetch(request)));
});
