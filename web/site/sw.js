// Offline copy of the game: every file of the site is cached when the
// worker installs, and served from the cache first; a new build comes with
// a new cache name (stamped in at build time), which replaces the old copy.
const CACHE = 'blockwright-@BUILD_STAMP@';
const FILES = [
  './',
  './index.html',
  './blockwright.js',
  './blockwright.wasm',
  './blockwright.data',
  './manifest.webmanifest',
  './icons/blockwright-192.png',
  './icons/blockwright-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('blockwright-') && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request)));
});
