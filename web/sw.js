// Keeps the whole site in the browser's cache, so that a second visit plays
// with no network. The site build writes the file list and a version made
// from the files' contents: a changed site installs a new cache and drops the
// old one. Requests for other origins are never made or answered here.
const version = '@SITE_VERSION@';
const files = [@SITE_FILES@];
const cacheName = `snakegrid-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('snakegrid-') && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The cached copy first (the page's query, e.g. ?autoplay, does not change
// the file); what the cache lacks comes from the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin || event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(cacheName).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit ?? fetch(event.request)),
    ),
  );
});
