// The site's service worker: keeps the page and every game played once, so
// that the page, installed as an app or not, plays with no network, and
// keeps each page on the build it was loaded as.
// web/make_service_worker.js fills in the version (the build) and the
// site's files, and stamps the same build into index.html.
//
// - The page itself (a navigation) comes from the network while there is
//   one, so a new build shows at the first load after it is put up; when
//   the network fails or is slow (kNetworkWaitMs), the kept page.
// - Every other file is asked for as FILE?build=BUILD, the page's own
//   build (an address with no build is this worker's). Each build is kept
//   in a cache of its own; a file that is not kept yet is fetched and
//   taken only when the site still serves that build (its index.html's
//   stamp). A build the site no longer serves gets 410 Gone, never a file
//   of another build: the page then loads itself again as the new one.
'use strict';

const kVersion = '@SITE_VERSION@';
const kFiles = @SITE_FILES@;
const kCachePrefix = 'console-games-';
const kCache = `${kCachePrefix}${kVersion}`;
const kNetworkWaitMs = 3000;

// Files are fetched past the browser's own cache, so that a file is never
// taken for a build it is not of.
function fresh(file) {
  return new Request(file, { cache: 'no-cache' });
}
// The page itself, kept at once; a game's files when it is first played
// (the first visit fetches only the game that is played), and with a new
// build again, so that a game played once stays playable offline.
function isGameFile(file) {
  const base = file.replace(/\.(js|wasm)$/, '');
  return base !== file && kFiles.includes(`${base}.wasm`);
}
const kPage = ['./'].concat(kFiles.filter((file) =>
  file !== 'index.html' && !isGameFile(file)));

function buildOfPage(text) {
  const stamp = /<meta name="site-build" content="([0-9a-f]+)">/.exec(text);
  return stamp ? stamp[1] : null;
}

// The build the site serves now, or null when it cannot be asked.
async function servedBuild() {
  try {
    const response = await fetch(fresh('./'));
    return response.ok ? buildOfPage(await response.text()) : null;
  } catch {
    return null;
  }
}

// The site's file of a cached request, or null.
function fileOf(request) {
  const scope = new URL(self.registration.scope);
  const url = new URL(request.url);
  return url.origin === scope.origin && url.pathname.startsWith(scope.pathname)
    ? url.pathname.slice(scope.pathname.length) : null;
}

// The files of the games kept for an earlier build.
async function gamesPlayed() {
  const files = new Set();
  for (const name of await caches.keys()) {
    if (!name.startsWith(kCachePrefix) || name === kCache) continue;
    for (const request of await (await caches.open(name)).keys()) {
      const file = fileOf(request);
      if (file !== null && isGameFile(file)) files.add(file);
    }
  }
  return [...files];
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await cache.addAll(kPage.concat(await gamesPlayed()).map(fresh));
    // The site was put up again while its files were fetched: this build
    // is not kept, and the next check for a new worker brings the new one.
    const page = await cache.match('./');
    if (buildOfPage(await page.text()) !== kVersion) {
      await caches.delete(kCache);
      throw new Error('the site changed while it was being kept');
    }
    await self.skipWaiting();
  })());
});

// The builds before this one go: a page still open on one of them loads
// itself again as this one before its next game (it finds its build gone).
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function gone(build) {
  return new Response(`build ${build} of the site has been replaced\n`,
    { status: 410, statusText: 'Gone', headers: { 'Content-Type': 'text/plain' } });
}

// The page from the network, else (offline, slow, failing) the kept one.
async function pageDocument(request) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), kNetworkWaitMs);
  let response = null;
  try {
    response = await fetch(request.url, { cache: 'no-cache', signal: abort.signal });
    if (response.ok) return response;
  } catch {
    response = null;
  } finally {
    clearTimeout(timer);
  }
  const kept = await caches.match('./', { cacheName: kCache });
  return kept || response || Response.error();
}

// A file of that build: kept, or fetched while the site serves that build.
async function buildFile(file, build) {
  const cacheName = `${kCachePrefix}${build}`;
  const kept = await caches.match(file, { cacheName });
  if (kept) return kept;
  const response = await fetch(fresh(file));
  if (!response.ok) return response;
  const served = await servedBuild();
  if (served === null) return Response.error();
  if (served !== build) return gone(build);
  await (await caches.open(cacheName)).put(file, response.clone());
  return response;
}

// The page's address with its query (?game=) is the page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const file = fileOf(request);
  if (file === null) return;
  const key = file === '' || file === 'index.html' ? './' : file;
  if (key !== './' && !kFiles.includes(key)) return;
  const build = url.searchParams.get('build');
  if (key === './' && (request.mode === 'navigate' || build === null)) {
    event.respondWith(pageDocument(request));
  } else if (build === null || /^[0-9a-f]+$/.test(build)) {
    event.respondWith(buildFile(key, build || kVersion));
  }
});
