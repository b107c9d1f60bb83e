// Keeps the page's files for visits without the network, and only those.
// The program's files are asked for at addresses that name this build
// (?v=VERSION): each answers from the copy kept, once there is one, so a
// second visit loads nothing but the page. The page and the rest are asked
// of the network first; when it fails, or gives no answer within a few
// seconds, the kept copy answers. The cache is named after this build.
const VERSION = '@CHAOS_PAGE_VERSION@';
const CACHE = 'chaos-game-' + VERSION;
const PROGRAM = ['chaos-game.js', 'chaos-game.wasm', 'chaos-game.data'].map((name) => name + '?v=' + VERSION);
const PAGE = ['./', 'index.html', 'link.js', 'page.js', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
const NETWORK_WAIT_MS = 3000;
const scope = new URL(self.registration.scope);

// The address relative to the page's folder, query kept: the key of a file kept.
const keyOf = (url) => (url.pathname.slice(scope.pathname.length) || './') + url.search;

// Tells the open pages that offline use is off, and why.
const sayOffline = (file, why) => self.clients.matchAll({ includeUncontrolled: true, type: 'window' })
  .then((pages) => pages.forEach((page) => page.postMessage({ offline: 'off', file, why })));

// What the page did not keep already (it keeps the program's files it loaded
// itself) is fetched now; one that cannot be means no offline use, and the
// visitor is told.
// The page's folder and index.html are one file, fetched once, by the name
// a visit opens it at. The browser asks the server whether its own copies
// are still right (no-cache), so what the page has just loaded costs nothing
// again.
const FETCHED_AS = { 'index.html': './' };
self.addEventListener('install', (event) => {
  const fetched = new Map();
  const fetchOnce = (key) => {
    const name = FETCHED_AS[key] || key;
    if (!fetched.has(name)) fetched.set(name, fetch(name, { cache: 'no-cache' }));
    return fetched.get(name).then((response) => response.clone());
  };
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all([...PROGRAM, ...PAGE].map((key) =>
    cache.match(key).then((kept) => kept || fetchOnce(key).then((response) => {
      if (!response.ok) throw { file: key, why: `HTTP ${response.status}` };
      return cache.put(key, response);
    }, () => { throw { file: key, why: 'no answer' }; }))))).then(() => self.skipWaiting(), (failure) => {
      const file = String(failure.file || 'a file').replace(/\?.*/, '');
      sayOffline(file, failure.why || String(failure));
      throw new Error(`cannot keep ${file}`);
    }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// From the network, kept under `key` (if any) when it comes; null when it does not.
const fromNetwork = (request, key) => fetch(request).then((response) => {
  if (!response.ok || !key) return response;
  const copy = response.clone();
  return copy.arrayBuffer().then((body) => {
    const kept = new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
    return caches.open(CACHE).then((cache) => cache.put(key, kept)).then(() => response, () => response);
  });
}, () => null);

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return;
  const key = keyOf(url);
  if (PROGRAM.includes(key)) {
    event.respondWith(caches.match(key).then((kept) => kept || fromNetwork(request, key).then((r) => r || Response.error())));
    return;
  }
  // The page's own address with a query (a link's tracking words, a visit
  // counted) is the page: answered as it, and never kept under the query.
  const plain = keyOf(new URL(url.pathname, url));
  const page = !url.search ? key : plain === './' || plain === 'index.html' ? plain : null;
  if (!PAGE.includes(page)) return;
  event.respondWith(new Promise((answer) => {
    let answered = false;
    const withKept = () => caches.match(page).then((kept) => {
      if (kept && !answered) {
        answered = true;
        answer(kept);
      }
      return kept;
    });
    const timer = setTimeout(withKept, NETWORK_WAIT_MS);
    fromNetwork(request, url.search ? null : page).then((response) => {
      clearTimeout(timer);
      if (answered) return;
      if (response) {
        answered = true;
        answer(response);
        return;
      }
      withKept().then((kept) => {
        if (!kept && !answered) answer(Response.error());
      });
    });
  }));
});
