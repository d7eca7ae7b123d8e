// The offline copy of one build of the game. The build writes below every file it made with
// its SHA-256 and a version derived from all of them (web/make-dist.mjs), so a new build is a
// new script, which the browser installs beside the old one; the page lets it take over only
// before it starts a game (web/index.html). Each build keeps its files in a cache of its own:
// a page is served the files of one build, never a mix.
'use strict';

const kBuild = {"version": "unbuilt", "files": {}};
const kPrefix = 'aircup-';
const kCache = kPrefix + kBuild.version;

async function digest(body) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file of this build from the server, checked against the build's own list: a server that
// already holds another build (or a broken download) gives no file at all.
async function download(path) {
  const response = await fetch(new Request(path, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const body = await response.arrayBuffer();
  if ((await digest(body)) !== kBuild.files[path]) throw new Error(`${path} is not the file of build ${kBuild.version}`);
  return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' } });
}

async function keep(cache, path) {
  const response = await download(path);
  await cache.put(path, response.clone());
  return response;
}

// Every file of the build is in place before this worker can serve one; any failure leaves
// the worker uninstalled and the page on the network, as without an offline copy.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    try {
      await Promise.all(Object.keys(kBuild.files).map((path) => keep(cache, path)));
    } catch (e) {
      await caches.delete(kCache);
      throw e;
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'aircup-take-over') self.skipWaiting();
});

// Once this build serves the pages, the copies of older builds go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The kept file, if it is whole. A file that does not match the list means the copy was
// damaged (storage trouble, an eviction half done): the whole copy is dropped and made again
// from the server, this file first.
async function serve(path, event) {
  let cache = await caches.open(kCache);
  const kept = await cache.match(path);
  if (kept) {
    const body = await kept.arrayBuffer();
    if ((await digest(body)) === kBuild.files[path]) return new Response(body, { headers: kept.headers });
    console.warn(`aircup: the offline copy of ${path} is damaged; fetching build ${kBuild.version} again`);
    await caches.delete(kCache);
    cache = await caches.open(kCache);
    event.waitUntil(refill(cache, path));
  }
  return keep(cache, path);
}

async function refill(cache, skip) {
  for (const path of Object.keys(kBuild.files)) {
    if (path === skip || (await cache.match(path))) continue;
    await keep(cache, path).catch((e) => console.warn('aircup: offline copy incomplete:', e.message));
  }
}

const kScope = new URL('./', self.location).pathname;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(kScope)) return;
  let path = url.pathname.slice(kScope.length);
  if (path === '' && request.mode === 'navigate') path = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(kBuild.files, path)) return;
  event.respondWith(serve(path, event).catch((e) => {
    // Offline without the file, or the server has moved on to another build, which this
    // worker cannot serve: the browser is asked to look for that build's worker.
    console.warn('aircup:', e.message);
    self.registration.update().catch(() => {});
    return Response.error();
  }));
});
