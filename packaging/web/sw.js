// The page's service worker: keeps every file of one version of the game for offline play.
// scripts/web-ship puts NIVETTA_VERSION and NIVETTA_FILES (index.html and every content-hashed
// file) above this. A new version installs in the background while the old one plays and takes
// over only when the page is next opened (no skipWaiting, no claim): a running game never mixes
// files of two versions.
'use strict';
const CACHE = 'nivetta-' + NIVETTA_VERSION;
const KEPT = new Set(NIVETTA_FILES);

self.addEventListener('install', event => {
  // The page registers this once every package has arrived, so these come from the HTTP cache.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(NIVETTA_FILES)));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(names => Promise.all(
    names.filter(name => name.startsWith('nivetta-') && name !== CACHE).map(name => caches.delete(name)))));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  // The page under any query (?arg=... for the tests) is the kept index.html.
  const kept = request.mode === 'navigate' && (name === '' || name === 'index.html') ? 'index.html' : name;
  if (!KEPT.has(kept)) return;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(kept))
    .then(response => response || fetch(request)));
});
