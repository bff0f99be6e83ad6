// The site's service worker: keeps the page and every game played once, so
// that the page, installed as an app or not, plays with no network.
// web/make_service_worker.js fills in the version and the site's files.
'use strict';

const kVersion = '@SITE_VERSION@';
const kFiles = @SITE_FILES@;
const kCache = `console-games-${kVersion}`;
// Files are fetched past the browser's own cache, so that a new version
// never keeps a file of the build before it.
function fresh(file) {
  return new Request(file, { cache: 'no-cache' });
}
// The page itself, kept at once; a game's files when it is first played
// (the first visit fetches only the game that is played).
function isGameFile(file) {
  const base = file.replace(/\.(js|wasm)$/, '');
  return base !== file && kFiles.includes(`${base}.wasm`);
}
const kPage = ['./'].concat(kFiles.filter((file) =>
  file !== 'index.html' && !isGameFile(file)));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kPage.map(fresh)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('console-games-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// What the cache holds is answered from it; the rest is fetched and, when
// it is one of the site's files, kept. The page's address with its query
// (?game=) is the page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const file = url.pathname.startsWith(scope.pathname)
    ? url.pathname.slice(scope.pathname.length) : null;
  if (file === null) return;
  const key = file === '' || file === 'index.html' ? './' : file;
  if (key !== './' && !kFiles.includes(key)) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const kept = await cache.match(key);
    if (kept) return kept;
    const response = await fetch(fresh(request.url));
    if (response.ok) await cache.put(key, response.clone());
    return response;
  }));
});
