// Keeps the game's files so that a later visit plays without a network. The build writes the list
// and a version made from the files' contents: a new build is a new cache, and the old one goes.
'use strict';
const version = '@VERSION@';
const files = [@FILES@];
const cacheName = 'zombiefps-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zombiefps-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The kept copy first (the files of one version never change), the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((kept) => kept || fetch(event.request))));
});
