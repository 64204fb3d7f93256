// Keeps the page playable without a network: every file of the build is stored in a cache named
// after it, and every later visit is served from there. A new build (a new BUILD below, so the
// browser sees a changed worker) is stored whole beside the old one while the old one plays on;
// the page switches to it at its next visit, before the game starts, so no visit mixes the files
// of two builds. The build script writes BUILD, a hash of the files, and PACKS, the asset packs.
//
// The first visit downloads each pack once: the page fetches them (the title's first) and this
// worker keeps what it serves; the page asks it to fill in, once it has every pack, what came
// before the worker took over. An update is stored whole before it takes over, and the packs it shares with the old
// build (a pack is named after its bytes) are copied from the old cache, not downloaded again.
const BUILD = '@BUILD@';
const CACHE = 'icerub-' + BUILD;
const SHELL = ['./', 'index.html', 'icerub.js', 'icerub.wasm', 'packs.json', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];
const PACKS = [@PACKS@];
const FILES = SHELL.concat(PACKS);
const isBuildFile = url => FILES.some(f => new URL(f, self.location).href === url);

// Revalidated rather than taken from the HTTP cache as it is: a stale copy of one file would make a
// mixed build.
const fresh = file => new Request(file, { cache: 'no-cache' });

async function storeMissing(cache, files, oldCaches) {
  for (const file of files) {
    if (await cache.match(file)) continue;
    let stored = null;
    for (const name of oldCaches) {
      stored = await (await caches.open(name)).match(file);
      if (stored) break;
    }
    if (stored) await cache.put(file, stored);
    else await cache.add(fresh(file));
  }
}

const oldCaches = async () => (await caches.keys()).filter(n => n.startsWith('icerub-') && n !== CACHE);

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    // A first visit's page is fetching the build itself: this worker keeps what it serves and
    // asks for nothing more until the page has it all ('icerub-fill').
    const old = await oldCaches();
    if (!old.length) return;
    const cache = await caches.open(CACHE);
    await cache.addAll(SHELL.map(fresh));
    await storeMissing(cache, PACKS, old);
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    // A first visit's worker has no build to replace; an update's has every file stored already.
    await Promise.all((await oldCaches()).map(n => caches.delete(n)));
    await self.clients.claim();
  })());
});

self.addEventListener('message', event => {
  // The page asks for this when it finds a next build waiting and nothing has started yet; it loads
  // anew once this worker is active.
  if (event.data === 'icerub-take-over') self.skipWaiting();
  // The page has every pack: whatever it fetched before this worker took over is stored now.
  if (event.data === 'icerub-fill') {
    event.waitUntil(caches.open(CACHE).then(cache => storeMissing(cache, FILES, [])));
  }
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own address carries queries (?seed=, ?script=) that do not change the page.
  const isPage = request.mode === 'navigate' && /\/(index\.html)?$/.test(new URL(request.url).pathname);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const stored = await cache.match(isPage ? 'index.html' : request);
    if (stored) return stored;
    const reply = await fetch(request);
    if (reply.ok && isBuildFile(request.url)) event.waitUntil(cache.put(request, reply.clone()));
    return reply;
  })());
});
