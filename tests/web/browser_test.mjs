// The web page in headless browsers, each case in a fresh profile:
//   visit     the menu, a lit frame, the drawings of runs.json run to the end
//             and compared byte for byte with the desktop's pages, a press
//             during a build-up, every screen named for screen readers,
//             "+ Quit" ending the page visibly with Tab reaching its link,
//             and not one console error or warning on the way;
//   dense     ratio 2 and 3: the canvas at device pixels, page pixels as sharp blocks;
//   fullscreen  the "Full screen" control: the picture square and centred, presses mapped;
//   frame     the page in an iframe: one click, and typed keys arrive;
//   file      opened from a file: the page says it must be served, and how
//             (Chromium), or the program starts (Firefox);
//   missing   a file the server lacks: the page names it;
//   offline   a second visit with the server gone, from the service worker;
//   damaged   a damaged copy, in the cache or served, is named and dropped;
//   stalled   a server that never answers: the kept copy answers;
//   nooffline a file the worker cannot keep: offline use is said to be off (Chromium);
//   queries   visits with queries: only the build's own files are kept;
//   phone     390 x 844 at ratio 3, touch only: the N-points drawing from
//             taps and the on-screen keyboard's field alone (Chromium);
//   phonequit a tap on "+ Quit" at phone size leaves the page ended (Chromium);
//   loading   a slow connection shows the progress in per cent (Chromium);
//   noscript  JavaScript off: the page says it needs it (Chromium);
//   stepping  a build-up paused, stepped and resumed from the bar: the same page;
//   explore   the explorer from a link, at desktop and phone size: its form,
//             the address following it, Start drawing the desktop's page;
//   links     a burst of links: the last wins; a NUL in one is said; a drawing's
//             link gives the form its targets; the form adds no history;
//   errors    an error answer is passed on, never kept for offline visits;
//   handheld  the explorer by touch at 360 x 640, 390 x 844 and 844 x 390
//             (Firefox: by mouse at 390 x 844): the picture alone, every action
//             in the form, nothing outside the viewport, Back within the
//             program (the drawing of N points too, and after pasted links),
//             the preset list by keyboard, pasted links, the copies, the
//             shades and T on the picture alone, axe-core;
//   handlesson  at those sizes and a narrow window: the speed and Start paused
//             shown and reached, the bar within the viewport while paused;
//   offlinequery  offline, the page's address with a query opens.
// Usage: node browser_test.mjs PAGE_DIR REFERENCE_DIR [chrome|firefox ...]
// (WEB_SHOTS=FOLDER also saves screenshots there; CASES=frame,phone runs only
// those; SHARD=K/N a share of them, below)
import { cp, mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { openPage, pixel, same, DARKGRAY, CYAN, waitFor, holds, untilNone, canvasRgb, click, showing, sleep,
         pressDuringBuildUp, label, labelled, viewportPoint, screens, devicePixels, ink } from './page_driver.mjs';

const [pageDir, referenceDir, ...chosen] = process.argv.slice(2);
const browsers = chosen.length ? chosen : ['chrome', 'firefox'];
const runs = JSON.parse(await readFile(join(referenceDir, 'runs.json'), 'utf8'));
const axeSource = await readFile(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
let failed = false;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failed ||= !ok;
};
const statusText = (page) => page.$eval('#status', (e) => e.textContent);
const statusSays = (page, what, test, ms) => waitFor(what, async () => test(await statusText(page)), ms);
const MENU = 'Main menu: Start, What is this?!, Credits, Quit';
// The level of the screen a history entry is, from its state written as JSON.
const depthOfState = (json) => JSON.parse(json)?.depth ?? 0;
// How many canvas pixels differ from the desktop's page NAME.rgb, once the
// frame that follows the label has come (within 10 s).
async function differingFrom(page, name) {
  const expected = await readFile(join(referenceDir, `${name}.rgb`));
  return untilNone(async () => {
    const shown = await canvasRgb(page);
    let differing = 0;
    for (let i = 0; i < shown.length; i += 3)
      differing += shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2];
    return differing;
  });
}
// Steps a paused build-up `times` times from the bar, each step said before
// the next is pressed (steps taken within one frame are said as one).
async function stepOn(page, title, from, times) {
  for (let i = from; i < from + times; ++i) {
    await page.click('#step');
    await labelled(page, `${title}: i = ${i}: `);
    // A step comes at most every 100 ms, the pace of a held arrow key: this
    // one was taken before its label was seen.
    await sleep(150);
  }
}

// A first visit, until the service worker has kept the page and controls it.
async function underWorker(page, url) {
  await page.goto(url);
  await showing(page, 'menu');
  await waitFor('the page under its service worker', () => page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
}

// A press in the explorer's finished picture leaves it for the explorer's
// screen: whether its label then names the settings and the fingerprint.
async function leftShowing(page, settings, fingerprint, touch = false) {
  const [vx, vy] = await viewportPoint(page, 500, 500);
  await (touch ? page.touchscreen.tap(vx, vy) : page.mouse.click(vx, vy));
  await labelled(page, `Explorer: ${settings}.`);
  return (await label(page)).includes(`Drawn, picture ${fingerprint}.`);
}

const cases = {
  async visit({ page, url, problems, shot }) {
    await page.goto(url);
    await showing(page, 'menu');
    await labelled(page, MENU);
    check(await page.$eval('#canvas', (c) => c.getAttribute('role') === 'img') &&
          await page.$eval('#said', (e) => e.getAttribute('aria-live') === 'polite' && e.textContent.length > 0),
          'the menu shows; the canvas is an image named after it, and a polite live region says it');
    await shot('menu.png');

    await page.mouse.move(400, 310);
    await waitFor('the lit + Start frame', async () => same(await pixel(page, 400, 280), DARKGRAY));
    check(same(await pixel(page, 400, 355), CYAN), 'hover lights the + Start frame and no other');

    await click(page, 400, 310);
    await showing(page, 'chooser');
    await labelled(page, "Chooser: Sierpinski's Triangle (3 points)");
    for (const run of runs) {
      await click(page, run.button[0], run.button[1]);
      await labelled(page, `${run.title}: `);
      for (const key of run.keys) await page.keyboard.press(key === '\r' ? 'Enter' : key);
      // "Too large!" for 1.3 s, then the placement prompt
      if (run.keys) await labelled(page, `${run.title}: Select your random points`, 15000);
      for (const [x, y] of run.presses) await click(page, x, y);
      await labelled(page, `${run.title}: finished at i = ${run.moves - 1}.`);
      const differing = await differingFrom(page, run.name);
      check(differing === 0, `${run.name}: named finished with its counter, the page the desktop's (${differing} pixels differ)`);
      await shot(`${run.name}.png`);
      await click(page, 1, 1);
      await showing(page, 'chooser');
    }

    // A press during a build-up ends the run at once, then the screen.
    const hurried = await pressDuringBuildUp(page);
    check(hurried < 1000, `a press 0.5 s into a build-up shows the chooser after ${hurried} ms`);

    await click(page, 120, 885);
    await showing(page, 'menu');
    await click(page, 400, 390);
    await showing(page, 'explanation');
    await labelled(page, 'What is the Chaos Game?: Chaos game is the name of a way to draw a fractal');
    check((await label(page)).includes('as a fractal spread all over the square.'), 'the explanation is read out whole');
    await page.mouse.click(600, 600, { button: 'right' });
    await showing(page, 'menu');
    await click(page, 400, 460);
    await showing(page, 'credits');
    await labelled(page, 'Credits: Made By Velmor Quastian');
    await click(page, 10, 10);
    await showing(page, 'menu');
    check(true, 'chooser, explanation (left with the right button) and credits reached, named and left');

    await click(page, 400, 540);
    await waitFor('the ended page', () => page.$eval('body', (b) => b.classList.contains('ended')));
    const look = await page.evaluate(() => ({
      overlay: getComputedStyle(document.getElementById('ended')).display,
      opacity: Number(getComputedStyle(document.getElementById('canvas')).opacity),
      text: document.getElementById('ended').textContent,
    }));
    check(look.overlay !== 'none' && look.opacity < 1 && look.text.includes('The program has ended'),
          '+ Quit dims the canvas with the ended message over it');
    await shot('ended.png');
    await page.focus('#canvas');
    await page.keyboard.press('Tab');
    check(await page.evaluate(() => document.activeElement.tagName === 'A' &&
                                    document.activeElement.textContent.includes('Start it again')),
          'Tab from the canvas reaches the link that starts it again');
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
    await page.keyboard.press('Enter');
    await waitFor('the page loaded again', () => page.evaluate(() => !document.body.classList.contains('ended')).catch(() => false));
    await showing(page, 'menu');
    check(true, 'Enter on the link starts it again');
  },

  // At ratio 2 and 3 the canvas holds the screen's own pixels, and every
  // page pixel of a finished square_1 outside its texts is a sharp block of
  // its colour on the desktop.
  async dense({ page, url, shot, ratio }) {
    await page.goto(url);
    await showing(page, 'menu');
    const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
    check(size[0] === 1000 * ratio && size[1] === 1000 * ratio, `at ratio ${ratio} the canvas is ${size.join(' x ')}`);
    await shot(`dense-${ratio}-menu.png`);
    await click(page, 400, 310);
    await showing(page, 'chooser');
    const run = runs.find((r) => r.name === 'square_1');
    await click(page, run.button[0], run.button[1]);
    await labelled(page, `${run.title}: Choose starting point`);
    for (const [x, y] of run.presses) await click(page, x, y);
    await labelled(page, `${run.title}: finished at i = 100000.`);
    const expected = await readFile(join(referenceDir, 'square_1.rgb'));
    const [top, rows] = [120, 60];  // page rows 120-179: the square's top edge, points, the feet of labels A and B
    const wrong = await untilNone(async () => {
      const got = await devicePixels(page, 0, top * ratio, 1000 * ratio, rows * ratio);
      let n = 0;
      for (let y = 0; y < rows * ratio; ++y)
        for (let x = 0; x < 1000 * ratio; ++x) {
          const e = ((top + Math.floor(y / ratio)) * 1000 + Math.floor(x / ratio)) * 3, g = (y * 1000 * ratio + x) * 3;
          const px = Math.floor(x / ratio), inLabel = top + y / ratio < 150 && ((px >= 110 && px < 150) || (px >= 865 && px < 905));
          if (!inLabel && (got[g] !== expected[e] || got[g + 1] !== expected[e + 1] || got[g + 2] !== expected[e + 2])) ++n;
        }
      return n;
    });
    await shot(`dense-${ratio}-square_1.png`);
    check(wrong === 0, `at ratio ${ratio} every page pixel is a block of its colour (${wrong} device pixels differ)`);
  },

  async fullscreen({ page, url, shot }) {
    await page.goto(url);
    await showing(page, 'menu');
    await page.click('#full');
    await waitFor('full screen', () => page.evaluate(() => document.fullscreenElement?.id === 'stage'));
    let box;
    const squareAndCentred = async () => {
      box = await page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return { w: r.width, h: r.height, x: r.left, y: r.top, vw: innerWidth, vh: innerHeight };
      });
      return Math.abs(box.w - box.h) < 1 && Math.abs(box.w - Math.min(box.vw, box.vh)) < 1 &&
             Math.abs(box.x - (box.vw - box.w) / 2) < 1 && Math.abs(box.y - (box.vh - box.h) / 2) < 1;
    };
    check(await holds(squareAndCentred),
          `"Full screen" shows the picture square and centred (${box.w} x ${box.h} in ${box.vw} x ${box.vh})`);
    const [x, y] = await viewportPoint(page, 400, 310);
    await page.mouse.click(x, y);
    await showing(page, 'chooser');
    await shot('fullscreen.png');
    await page.evaluate(() => document.exitFullscreen());
    await waitFor('full screen left', () => page.evaluate(() => !document.fullscreenElement));
    check(true, 'a press in full screen maps to the picture, and full screen is left again');
  },

  async frame({ page, url }) {
    await page.setContent(`<body style="margin:0"><iframe src="${url}" style="width:1000px;height:1040px;border:0"></iframe></body>`);
    await waitFor('the frame', () => page.frames().some((f) => f.url().startsWith(url)));
    const frame = page.frames().find((f) => f.url().startsWith(url));
    await showing(frame, 'menu');
    await click(page, 400, 310);
    await showing(frame, 'chooser');
    await click(page, 200, 360);
    await labelled(frame, "Sierpinski's Triangle (N points): Enter number of points");
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await labelled(frame, "Sierpinski's Triangle (N points): Select your random points");
    check(true, 'inside an iframe, one click and the typed number reaches the program');
  },

  // Chromium refuses a page on disk its files; Firefox gives them and the program starts.
  async file({ page, browser }) {
    await page.goto('file://' + resolve(pageDir, 'index.html'));
    if (browser === 'firefox') {
      await showing(page, 'menu');
      check(true, 'opened from a file, the program starts');
      return;
    }
    await statusSays(page, 'the served-folder message', (t) => t.includes('web server') && t.includes('scripts/web.sh'));
    check(true, 'opened from a file, the page says why it cannot start and how to serve it');
  },

  async missing({ page, browser }) {
    const folder = await mkdtemp(join(tmpdir(), 'chaos-page-'));
    try {
      await cp(pageDir, folder, { recursive: true, filter: (f) => !f.includes('chaos-game.data') });
      const { serve } = await import('../../src/platform/web/serve.mjs');
      const server = await serve(folder, 0);
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await statusSays(page, 'the missing-file message', (t) => t.includes('could not load chaos-game.data (HTTP 404)'));
      server.closeAllConnections();
      server.close();
      check(true, `${browser}: a file the server lacks is named in the status line`);
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  },

  async offline({ page, url, goOffline }) {
    await page.goto(url);
    await showing(page, 'menu');
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await waitFor('the page under its service worker', () => page.evaluate(() => !!navigator.serviceWorker.controller));
    goOffline();
    await page.reload();
    await showing(page, 'menu');
    await labelled(page, MENU);
    const started = Date.now();
    await click(page, 400, 310);
    await showing(page, 'chooser');
    check(true, `a second visit with the server gone starts from the service worker's copy (${Date.now() - started} ms to the chooser)`);
  },

  // A damaged copy, kept in the cache or served with 200, is named and
  // dropped from the cache, and the next visit loads the file again.
  async damaged({ page, url, faults, browser }) {
    await underWorker(page, url);
    const wasm = await page.evaluate(() => caches.keys().then((keys) => caches.open(keys[0]))
      .then((cache) => cache.keys()).then((requests) => requests.map((r) => r.url).find((u) => u.includes('.wasm?v='))));
    await page.evaluate((key) => caches.keys().then((keys) => caches.open(keys[0]))
      .then((cache) => cache.put(key, new Response('junk'))), wasm);
    await page.reload();
    await statusSays(page, 'the damaged-file message', (t) => t.includes('could not load chaos-game.wasm') && t.includes('damaged'));
    await waitFor('the damaged copy dropped', () => page.evaluate((key) => caches.match(key).then((kept) => !kept), wasm));
    await page.reload();
    await showing(page, 'menu');
    check(true, `${browser}: a damaged copy in the cache is named and dropped; the next visit loads it again`);
    faults['chaos-game.data'] = 'junk';
    await page.evaluate(() => caches.keys().then((keys) => Promise.all(keys.map((key) => caches.delete(key)))));
    await page.reload();
    await statusSays(page, 'the damaged-file message', (t) => t.includes('could not load chaos-game.data') && t.includes('damaged'));
    check(true, `${browser}: a file served with 200 but damaged is named`);
  },

  // A server that takes the connection and never answers: the kept copy
  // answers after a few seconds.
  async stalled({ page, url, faults, browser }) {
    await underWorker(page, url);
    faults['*'] = 'stall';
    const started = Date.now();
    await page.reload({ waitUntil: 'domcontentloaded', timeout: 20000 });
    await showing(page, 'menu');
    const ms = Date.now() - started;
    check(ms < 10000, `${browser}: with the server stalled, the kept copy shows the menu after ${ms} ms`);
  },

  // A file the worker cannot keep: the visitor is told that offline use is
  // off, and the program runs all the same.
  async nooffline({ page, url, faults, browser }) {
    faults['icon-512.png'] = '404';
    await page.goto(url);
    await showing(page, 'menu');
    await statusSays(page, 'the offline-off message', (t) => t === 'Offline use is off: icon-512.png could not be kept (HTTP 404).', 20000);
    check(true, `${browser}: a file the worker cannot keep is named, and offline use said to be off`);
  },

  // Addresses that differ only in their query are not kept: the cache holds
  // the build's own files and nothing else.
  async queries({ page, url, browser }) {
    await underWorker(page, url);
    for (let i = 0; i < 20; ++i) {
      await page.goto(`${url}?visit=${i}`);
      await showing(page, 'menu');
    }
    await page.evaluate(() => fetch('icon.svg?x=1').then((r) => r.text()));
    const kept = await page.evaluate(() => caches.keys().then((keys) => Promise.all(keys.map((key) =>
      caches.open(key).then((cache) => cache.keys()).then((requests) => requests.map((r) => new URL(r.url).pathname.slice(1) + new URL(r.url).search))))));
    const names = kept.flat().map((k) => k.replace(/\?v=[0-9a-f]+$/, '?v')).sort();
    const own = ['', 'chaos-game.data?v', 'chaos-game.js?v', 'chaos-game.wasm?v', 'icon-192.png', 'icon-512.png',
                 'icon.svg', 'index.html', 'link.js', 'manifest.webmanifest', 'page.js'];
    check(kept.length === 1 && JSON.stringify(names) === JSON.stringify(own),
          `${browser}: after 20 visits with queries one cache holds the build's ${own.length} files only (${names.join(' ')})`);
  },

  async phone({ page, url, shot }) {
    await page.goto(url);
    await showing(page, 'menu');
    const tap = async (x, y) => {
      const [vx, vy] = await viewportPoint(page, x, y);
      await page.touchscreen.tap(vx, vy);
    };
    await tap(400, 310);
    await showing(page, 'chooser');
    await tap(200, 360);
    await labelled(page, "Sierpinski's Triangle (N points): Enter number of points");
    await tap(500, 300);
    check(await holds(() => page.evaluate(() => document.activeElement.id === 'keys' &&
                                                document.activeElement.getAttribute('inputmode') === 'numeric')),
          'a tap while the number is asked for focuses the numeric field');
    await shot('phone-number.png');
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await labelled(page, "Sierpinski's Triangle (N points): Select your random points");
    const letGo = await holds(() => page.evaluate(() => document.activeElement.id !== 'keys'));
    // Taps are taken in turn: once the first point is drawn, a point the
    // earlier tap had placed would be drawn too.
    await tap(200, 200);
    // Where a tap lands is rounded to the viewport's pixels, 2.6 page pixels here.
    await waitFor('the first point', async () => (await ink(page, 195, 195, 11, 11)) > 0);
    check((await ink(page, 494, 294, 13, 13)) === 0 && letGo,
          'the typed 5 is taken; the tap placed no point, and the field lets go of the keyboard');
    for (const [x, y] of [[800, 200], [900, 600], [500, 900], [100, 600], [500, 500]]) await tap(x, y);
    await labelled(page, "Sierpinski's Triangle (N points): finished at i = 100000.");
    await shot('phone-finished.png');
    check(await page.evaluate(() => devicePixelRatio === 3 && innerWidth === 390),
          'at 390 x 844, ratio 3: five points placed and the drawing finished with taps alone');
  },

  // On a phone the picture can be pinched larger, and a tap on the enlarged
  // page still presses where it lands; a double tap enlarges nothing; the
  // explanation is also page text large enough to read; sideways, the
  // picture takes the screen's height.
  async phonezoom({ page, url, shot }) {
    await page.goto(url);
    await showing(page, 'menu');
    const scale = () => page.evaluate(() => visualViewport.scale);
    const tap = async (x, y) => {
      const [vx, vy] = await viewportPoint(page, x, y);
      await page.touchscreen.tap(vx, vy);
    };
    await tap(900, 900);
    await sleep(80);  // a double tap's pace
    await tap(900, 900);
    // A zoom the double tap started would be under way by the time a later tap is taken.
    await tap(400, 310);
    await showing(page, 'chooser');
    check(await scale() === 1, 'a double tap enlarges nothing');
    await tap(200, 510);
    await labelled(page, 'Restricted Chaos Game Square 1: Choose starting point');
    // Two fingers on the picture, moving apart.
    const session = await page.target().createCDPSession();
    const [cx, cy] = await viewportPoint(page, 500, 400);
    const pinch = async (from, to) => {
      const fingers = (d) => [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }];
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(from) });
      for (let step = 1; step <= 12; ++step) {
        await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(from + (to - from) * step / 12) });
        await sleep(16);  // the fingers' pace, a frame a step
      }
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    // Fingers four times as far apart; a busy browser drops some of their
    // moves, so any clear enlargement shows the pinch worked.
    await pinch(20, 80);
    await holds(async () => (await scale()) > 1.25);
    const zoomed = await scale();
    check(zoomed > 1.25 && (await label(page)).endsWith('Choose starting point'),
          `two fingers pinch the picture larger (to ${zoomed.toFixed(2)} times), pressing nothing`);
    // A tap in the middle of the screen: the page pixel where the browser
    // says it landed.
    await page.evaluate(() => {
      document.getElementById('canvas').addEventListener('pointerdown', (e) => {
        const r = e.target.getBoundingClientRect();
        window.tapped = [Math.floor((e.clientX - r.left) * 1000 / r.width), Math.floor((e.clientY - r.top) * 1000 / r.height)];
      }, { once: true });
    });
    await page.touchscreen.tap(195, 422);
    await labelled(page, 'Restricted Chaos Game Square 1: finished at');
    await shot('phone-zoomed.png');
    const [px, py] = await page.evaluate(() => window.tapped);
    // White is only in the starting point's disc (radius 5) and the corners'
    // markers; the run's dots may cover much of the disc.
    let white = 0;
    for (let dy = -5; dy <= 5; ++dy)
      for (let dx = -5; dx <= 5; ++dx) white += same(await pixel(page, px + dx, py + dy), [255, 255, 255]);
    check(white > 0, `a tap on the enlarged picture starts the game where it lands (${px}, ${py}: ${white} white pixels)`);
    await page.touchscreen.tap(195, 422);
    await showing(page, 'chooser');
    await pinch(150, 10);
    check(await holds(async () => (await scale()) === 1), 'and back to its size');
    await tap(120, 885);
    await showing(page, 'menu');
    await tap(400, 390);
    await showing(page, 'explanation');
    const reading = await page.$eval('#reading', (r) => ({ shown: getComputedStyle(r).display !== 'none', text: r.textContent,
                                                           size: parseFloat(getComputedStyle(r).fontSize) }));
    check(reading.shown && reading.text.startsWith('Chaos game is the name') && reading.size >= 16,
          `the explanation is page text too, at ${reading.size} px`);
    await shot('phone-reading.png');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    let side;
    await holds(async () => (side = await page.$eval('#canvas', (c) => c.getBoundingClientRect().height)) >= 380);
    check(side >= 380, `sideways the picture takes the height (${Math.round(side)} of 390 px)`);
    await shot('phone-landscape.png');
  },

  // On a phone the tap on "+ Quit" ends the program and nothing more: its
  // click does not land on the ended page's link, which sits elsewhere.
  async phonequit({ page, url, shot }) {
    const quits = [[360, 540], [400, 535], [450, 545], [520, 540]];
    for (const [x, y] of quits) {
      await page.goto(url);
      await showing(page, 'menu');
      const [vx, vy] = await viewportPoint(page, x, y);
      // The tap's click comes after the press that ends the program.
      await page.evaluate(() => window.addEventListener('click', () => { window.tapClicked = true; }, { capture: true, once: true }));
      await page.touchscreen.tap(vx, vy);
      await waitFor('the ended page', () => page.evaluate(() => document.body.classList.contains('ended')));
      await waitFor("the tap's click", () => page.evaluate(() => window.tapClicked === true));
      const still = await page.evaluate(() => document.body.classList.contains('ended'));
      const link = await page.$eval('#ended a', (a) => a.getBoundingClientRect().toJSON());
      const onLink = vx >= link.left && vx <= link.right && vy >= link.top && vy <= link.bottom;
      check(still && !onLink, `a tap on + Quit at ${x}, ${y} leaves the page ended, the link elsewhere`);
    }
    await shot('phone-ended.png');
  },

  async loading({ page, url }) {
    await page.emulateNetworkConditions({ download: 200 * 1024, upload: 200 * 1024, latency: 40 });
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const seen = new Set();
    await waitFor('the progress line', async () => {
      const m = (await statusText(page)).match(/^Loading… (\d+) %$/);
      if (m) seen.add(Number(m[1]));
      return [...seen].some((p) => p > 0 && p < 100);
    }, 20000);
    await page.emulateNetworkConditions(null);
    check(true, `a slow connection shows the progress in per cent (${[...seen].slice(0, 4).join(', ')}, …)`);
    check([...seen].every((p) => p % 25 === 0), `in quarters, each said by screen readers (${[...seen].join(', ')})`);
  },

  // axe-core finds nothing on any screen, the number entry and the ended
  // page included; the number field is met only while a number is asked
  // for, and what is typed there is said.
  async access({ page, url }) {
    const audit = async (where) => {
      await page.evaluate(axeSource);
      const found = await page.evaluate(() => axe.run(document).then((r) =>
        r.violations.map((v) => `${v.id} (${v.impact}) at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));
      check(found.length === 0, `axe-core: no violation on ${where} (${found.join('; ')})`);
    };
    const fieldHidden = () => page.$eval('#keys', (k) => k.getAttribute('aria-hidden') === 'true');
    const to = async (x, y, screen) => {
      await click(page, x, y);
      await showing(page, screen);
    };
    await page.goto(url);
    await showing(page, 'menu');
    await audit('the menu');
    check(await fieldHidden(), 'the number field is hidden from screen readers on the menu');
    await to(400, 390, 'explanation');
    await audit('the explanation');
    await to(10, 10, 'menu');
    await to(400, 460, 'credits');
    await audit('the credits');
    await to(10, 10, 'menu');
    await to(400, 310, 'chooser');
    await audit('the chooser');
    await click(page, 200, 360);
    await labelled(page, "Sierpinski's Triangle (N points): Enter number of points");
    check(!(await fieldHidden()), 'the number field is there for screen readers while a number is asked for');
    await page.keyboard.type('7');
    await labelled(page, "Sierpinski's Triangle (N points): Enter number of points(4 -> 10), typed 7");
    check(true, 'a typed digit is said with the prompt');
    await audit('the number entry');
    await page.keyboard.press('Backspace');
    await labelled(page, "Sierpinski's Triangle (N points): Enter number of points(4 -> 10), typed nothing");
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    await labelled(page, "Sierpinski's Triangle (N points): Select your random points");
    check(await fieldHidden(), 'the number field is hidden again once the number is taken');
    for (const [x, y] of [[500, 150], [850, 400], [500, 850], [150, 400], [500, 500]]) await click(page, x, y);
    await labelled(page, "Sierpinski's Triangle (N points): finished at");
    await audit('a finished drawing');
    await to(1, 1, 'chooser');
    await to(120, 885, 'menu');
    await click(page, 400, 540);
    await waitFor('the ended page', () => page.$eval('body', (b) => b.classList.contains('ended')));
    await audit('the ended page');
  },

  // Keyboard alone: Tab reaches the picture, whose focus ring shows; the
  // arrows light the buttons and Enter presses the lit one; Escape leaves the
  // chooser; in a drawing the arrows move a cursor and Enter starts there;
  // Tab leaves the picture for the page's own controls.
  async keyboard({ page, url }) {
    await page.goto(url);
    await showing(page, 'menu');
    await page.keyboard.press('Tab');
    check(await page.evaluate(() => document.activeElement.id === 'canvas' &&
                                    getComputedStyle(document.activeElement).outlineStyle === 'solid'),
          'Tab reaches the picture, with a visible focus ring');
    await page.keyboard.press('ArrowDown');
    await waitFor('+ Start lit', async () => same(await pixel(page, 550, 312), DARKGRAY));
    await page.keyboard.press('ArrowDown');
    await waitFor('+ What is this?! lit', async () => same(await pixel(page, 550, 387), DARKGRAY) &&
                                                       same(await pixel(page, 550, 312), CYAN));
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await showing(page, 'chooser');
    check(true, 'the arrows light the menu buttons in turn, and Enter opens the lit one');
    await page.keyboard.press('Escape');
    await showing(page, 'menu');
    check(true, 'Escape on the chooser goes back to the menu');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press(' ');
    await showing(page, 'chooser');
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
    await labelled(page, 'Restricted Chaos Game Square 1: Choose starting point');
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
    await waitFor('the cursor drawn', async () => same(await pixel(page, 310 + 3, 515), [219, 112, 147]));
    await page.keyboard.press('Enter');
    await labelled(page, 'Restricted Chaos Game Square 1: finished at');
    check(true, 'in a drawing the arrows move a cursor, and Enter starts the game there');
    await page.keyboard.press('Enter');
    await showing(page, 'chooser');
    await page.keyboard.press('Tab');
    check(await page.evaluate(() => document.activeElement.id !== 'canvas'),
          'Tab leaves the picture for the page: no keyboard trap');
  },

  // Every key the page hands to the program, and those it leaves to the
  // browser: Tab, shortcuts, function keys, keys on the page's own button.
  async keys({ page, url }) {
    await page.goto(url);
    await showing(page, 'menu');
    await page.evaluate(() => {
      window.handed = [];
      const events = Module.chaosEvents;
      const push = events.push;
      events.push = function (kind, x, y, code) {
        if (kind === 2) window.handed.push(code);
        return push.apply(this, arguments);
      };
    });
    const table = [
      { keys: ['7'], handed: [55] }, { keys: ['Enter'], handed: [13] }, { keys: ['Backspace'], handed: [8] },
      { keys: ['Escape'], handed: [27] }, { keys: [' '], handed: [32] }, { keys: ['ArrowLeft'], handed: [256] },
      { keys: ['ArrowRight'], handed: [257] }, { keys: ['ArrowUp'], handed: [258] }, { keys: ['ArrowDown'], handed: [259] },
      { keys: ['Control', 'a'], handed: [] }, { keys: ['Alt', 'x'], handed: [] }, { keys: ['Meta', 'c'], handed: [] },
      { keys: ['F2'], handed: [] }, { keys: ['Shift', 'Tab'], handed: [] },
    ];
    for (const row of table) {
      await page.focus('#canvas');
      await page.evaluate(() => { window.handed = []; });
      for (const k of row.keys) await page.keyboard.down(k);
      for (const k of [...row.keys].reverse()) await page.keyboard.up(k);
      // A key is handed over in its own keydown, which the press above has had.
      const got = await page.evaluate(() => window.handed);
      check(JSON.stringify(got) === JSON.stringify(row.handed),
            `${row.keys.map((k) => k === ' ' ? 'Space' : k).join('+')} on the picture: ${row.handed.length ? `handed over as ${row.handed}` : 'left to the browser'} (${got})`);
    }
    await page.focus('#canvas');
    await page.evaluate(() => { window.handed = []; });
    const reached = [];
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id));
    }
    const handedOnTab = await page.evaluate(() => window.handed);
    check(reached.join(' ') === 'explore-open save full' && handedOnTab.length === 0,
          `Tab moves on to the page's buttons, handing nothing (${reached.join(', ')}; ${handedOnTab})`);
    // Full screen itself would move the focus: the button's press does nothing here.
    await page.evaluate(() => { Element.prototype.requestFullscreen = () => Promise.resolve(); });
    for (const key of ['Enter', ' ', 'ArrowDown', '7', 'Backspace', 'Escape']) await page.keyboard.press(key);
    const handed = await page.evaluate(() => [document.activeElement.id, window.handed]);
    check(handed[0] === 'full' && handed[1].length === 0, `keys on the page's own button are its own (${handed})`);
    // Ctrl+S saves the picture, and the browser does not save the page.
    const keptFromBrowser = await page.evaluate(() => {
      window.savedNames = [];
      HTMLAnchorElement.prototype.click = function () { window.savedNames.push(this.download); };
      return !document.getElementById('canvas').dispatchEvent(
        new KeyboardEvent('keydown', { key: 's', ctrlKey: true, bubbles: true, cancelable: true }));
    });
    await waitFor('the picture saved', () => page.evaluate(() => window.savedNames.length === 1));
    check(keptFromBrowser, 'Ctrl+S saves the picture, not the page');
  },

  // A first visit fetches each file once, the service worker's own included;
  // a second visit starts from the kept copy, asking only for the page and
  // the worker's check.
  async downloads({ page, url, served }) {
    await underWorker(page, url);
    // The worker has kept every file before it controls the page.
    await waitFor('every answer sent whole', () => served.every((a) => a.done));
    const first = served.splice(0);
    // The page's folder is index.html; an answer of no bytes confirms a copy.
    const fileOf = (path) => (path === '/' ? '/index.html' : path);
    const bodies = new Map();
    for (const answer of first)
      if (answer.bytes > 0) bodies.set(fileOf(answer.path), (bodies.get(fileOf(answer.path)) || 0) + 1);
    const twice = [...bodies].filter(([, n]) => n > 1).map(([path]) => path);
    const all = first.reduce((sum, a) => sum + a.bytes, 0);
    check(twice.length === 0, `the first visit fetches each file once: ${all} bytes in ${first.length} answers, ` +
                              `${bodies.size} files (twice: ${twice.join(', ')})`);
    await page.reload();
    await showing(page, 'menu');
    // The browser asks whether the worker changed once the page has loaded.
    await waitFor("the worker's check", () => served.some((a) => a.path === '/sw.js') && served.every((a) => a.done));
    const second = served.splice(0);
    const bytes = second.reduce((sum, a) => sum + a.bytes, 0);
    check(bytes <= 5 * 1024, `a second visit fetches ${bytes} bytes (${second.map((a) => `${a.path} ${a.bytes}`).join(', ')})`);
  },

  // At rest the page waits for events: no timer, no message to itself.
  async idle({ page, url }) {
    await page.evaluateOnNewDocument(() => {
      window.wakes = 0;
      const timeout = window.setTimeout;
      window.setTimeout = function (...a) { window.wakes++; return timeout.apply(this, a); };
      const post = MessagePort.prototype.postMessage;
      MessagePort.prototype.postMessage = function (...a) { window.wakes++; return post.apply(this, a); };
    });
    for (const [what, reach] of [['menu', async () => {}], ['chooser', () => click(page, 400, 310)]]) {
      await page.goto(url);
      await showing(page, 'menu');
      await reach();
      await showing(page, what);
      await page.mouse.move(990, 990);
      await waitFor('the program waiting for an event', () => page.evaluate(() =>
        !!Module.chaosWake && Module.chaosEvents.length === 0));
      const before = await page.evaluate(() => window.wakes);
      await sleep(2000);  // the time at rest that is measured
      const wakes = (await page.evaluate(() => window.wakes)) - before;
      check(wakes === 0, `the ${what} at rest wakes the page ${wakes} times in 2 s`);
    }
  },

  // The explorer from a link, driven by its form, at desktop and phone size:
  // the address follows the settings, Start draws the desktop's page of the
  // same settings, Escape leaves it and the Explore button opens it again.
  async explore({ page, url, shot, problems, ratio, browser }) {
    const [settings, fingerprint] = (await readFile(join(referenceDir, 'explorer.txt'), 'utf8')).trim().split('\n');
    const touch = !!page.viewport()?.hasTouch;
    const press = (selector) => (touch ? page.tap(selector) : page.click(selector));
    const hash = () => page.evaluate(() => decodeURIComponent(location.hash));
    await page.goto(url + '#explore?' + settings.split(' ').join('&'));
    await labelled(page, `Explorer: ${settings}.`);
    check(await page.$eval('#explorer', (f) => !f.hidden && f.getBoundingClientRect().height > 100),
          'a link opens the explorer with its form shown');
    check(await hash() === '#explore?' + settings.split(' ').join('&'), 'the address is the settings');
    await page.evaluate(axeSource);
    const found = await page.evaluate(() => axe.run(document).then((r) => r.violations.map((v) => v.id)));
    check(found.length === 0, `axe-core: no violation on the explorer (${found.join(', ')})`);
    const small = await page.$$eval('#explorer button, #explorer select, #explorer input:not([type=checkbox])',
      (all) => all.filter((e) => !e.hidden && e.getBoundingClientRect().height < 44).map((e) => e.id));
    check(small.length === 0, `every control is at least 44 px tall (${small.join(', ')})`);
    // The canvas's own controls beside the picture where it is wide enough.
    const wide = await page.$eval('#canvas', (c) => c.getBoundingClientRect().width >= 700);
    // The first control's button is at the top right corner, where the picture has no ink.
    check(wide === (await ink(page, 955, 20, 40, 40) > 0), `the canvas's controls shown where it is 700 px wide or more (${wide})`);
    await shot('explorer.png');

    await page.select('#x-rule', 'not-last');
    await waitFor('the rule in the address', async () => (await hash()).includes('rule=not-last&'));
    await labelled(page, 'Explorer: v=5 r=1/phi rule=not-last ');
    await page.select('#x-rule', 'not-neighbour');
    await waitFor('the rule back in the address', async () => (await hash()).includes('rule=not-neighbour&'));
    check(await page.$eval('#x-rule-words', (p) => p.textContent.includes('next to the last')),
          'a rule chosen in the form is the explorer\'s, the address and the rule in words follow it');

    await press('#x-start');
    await labelled(page, 'Explorer: finished at i = 99999.');
    check(await holds(() => page.$eval('#canvas', (c) => c.getBoundingClientRect().top >= -1)), 'Start brings the picture into view');
    // The canvas is the desktop's page where it shows a page pixel as one;
    // on a phone's screen it is scaled, and the page is known by its fingerprint.
    if (ratio === 1) {
      const differing = await differingFrom(page, 'explorer');
      check(differing === 0, `Start draws the desktop's page of the link's settings (${differing} pixels differ)`);
    }
    await shot('explorer-drawn.png');

    check(await leftShowing(page, settings, fingerprint, touch),
          `the picture drawn is the desktop's: fingerprint ${fingerprint}`);
    await press('#x-share');
    await waitFor('the link copied or shown', async () => (await statusText(page)).startsWith('Link copied') ||
      await page.$eval('#x-link', (l) => !l.hidden && l.value === location.href));
    check(true, 'Copy link copies the address, or shows it to be copied');

    // "Save picture" downloads the canvas at its device pixels (Chromium:
    // Firefox's downloads are not to be had through puppeteer).
    if (browser === 'chrome') {
      const folder = await mkdtemp(join(tmpdir(), 'chaos-save-'));
      const session = await page.createCDPSession();
      await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
      await press('#x-save');
      await statusSays(page, 'the picture saved', (t) => t.startsWith('Saved chaos-game-explorer-'));
      let png = null;
      await waitFor('the downloaded picture', async () => {
        const names = (await readdir(folder)).filter((n) => n.endsWith('.png'));
        if (names.length) png = await readFile(join(folder, names[0]));
        return png && png.length > 24;
      });
      const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
      check(png.readUInt32BE(16) === size[0] && png.readUInt32BE(20) === size[1],
            `Save picture downloads a PNG of the canvas's ${size.join(' x ')} pixels`);
      await rm(folder, { recursive: true, force: true });
    }

    await page.focus('#canvas');
    await page.keyboard.press('Escape');
    await showing(page, 'menu');
    check(await hash() === '' && await page.$eval('#explorer', (f) => f.hidden), 'Escape leaves the explorer, its form and its address');
    await press('#explore-open');
    await labelled(page, `Explorer: ${settings}.`);
    check(true, 'the Explore button opens it again on its game');
    await page.select('#x-preset', 'carpet');
    await labelled(page, 'Explorer: v=4 mid=1 r=2/3 rule=none colour=hits moves=1e6 seed=7 start=400,300.');
    await page.select('#x-r', '1/3');
    await waitFor('the jump in the address', async () => (await hash()).includes('r=1/3&'));
    check(await page.$eval('#x-preset', (s) => s.value === '') && await page.$eval('#x-v', (v) => v.value === '4'),
          'a preset chosen in the form keeps the seed and start, and a jump chosen follows it');
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // A link with a view opens it, and Start draws the desktop's page of it;
  // the form's zoom buttons, the wheel over the picture and the copies list
  // change the view and the address follows.
  // At canvases that are no whole multiple of the page (1040, 1170) the
  // explorer draws a change at once with no Start, and a build-up of 10^8
  // moves still answers Pause and Undo; the page never freezes.
  async live({ page, url, problems }) {
    await page.goto(url + '#explore?preset=pentagon-phi&moves=1e8');
    await labelled(page, 'Explorer: v=5 r=1/phi ');
    await page.focus('#canvas');
    const before = await canvasRgb(page);
    await page.select('#x-r', '1/2');
    await waitFor('the new game drawn without Start', async () => !(await canvasRgb(page)).equals(before));
    check(true, 'a jump chosen in the form draws the new game at once');
    await page.click('#x-undo');
    await labelled(page, 'Explorer: v=5 r=1/phi ');
    check(true, 'Undo takes the jump back');
    await page.focus('#canvas');
    await page.keyboard.press('g');
    await waitFor('the build-up controls', () => page.$eval('body', (b) => b.classList.contains('running')));
    // Pause in the midst of the build-up, once it has drawn a few frames.
    const frames = await page.evaluate(() => window.chaosFrames.length);
    await waitFor('frames of the build-up', () => page.evaluate((n) => window.chaosFrames.length >= n + 3, frames));
    await page.click('#pause');
    await labelled(page, 'Explorer: paused at i = ');
    check(true, 'a build-up of 10^8 moves answers Pause');
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  async zoom({ page, url, problems }) {
    const [settings, fingerprint] = (await readFile(join(referenceDir, 'explorer-view.txt'), 'utf8')).trim().split('\n');
    const hash = () => page.evaluate(() => decodeURIComponent(location.hash));
    await page.goto(url + '#explore?' + settings.split(' ').join('&'));
    await labelled(page, `Explorer: ${settings}.`);
    await page.click('#x-start');
    await labelled(page, 'Explorer: finished at i = 99999.');
    check(await leftShowing(page, settings, fingerprint),
          `a link's view is drawn as on the desktop: fingerprint ${fingerprint}`);
    await page.click('#x-zoom-in');
    await waitFor('Zoom in in the address', async () => (await hash()).endsWith(',8'));
    await page.$eval('#canvas', (c) => c.scrollIntoView({ block: 'start' }));
    const scrolled = await page.evaluate(() => window.scrollY);
    const [wx, wy] = await viewportPoint(page, 360, 360);
    await page.mouse.move(wx, wy);
    await page.mouse.wheel({ deltaY: -120 });
    await waitFor('the wheel in the address', async () => (await hash()).endsWith(',16'));
    await page.mouse.wheel({ deltaY: 120 });
    await waitFor('the wheel back in the address', async () => (await hash()).endsWith(',8'));
    check(await page.evaluate(() => window.scrollY) === scrolled, 'the wheel over the picture zooms it, not the page');
    // Dragged left, the view's centre goes right.
    const before = await hash();
    const [dx, dy] = await viewportPoint(page, 300, 250);
    await page.mouse.move(dx, dy);
    await page.mouse.down();
    for (let step = 1; step <= 5; ++step) await page.mouse.move(dx - 20 * step, dy, { steps: 2 });
    await page.mouse.up();
    await waitFor('the drag in the address', async () => {
      const now = (await hash()).match(/view=([0-9.]+),/), then = before.match(/view=([0-9.]+),/);
      return now && Number(now[1]) > Number(then[1]);
    });
    await page.select('#x-copies', '2');
    await waitFor('two levels of copies in the address', async () => (await hash()).includes('&copies=2&'));
    await page.select('#x-copies', '1');
    await waitFor('one level of copies in the address', async () => (await hash()).includes('&copies=1&'));
    await page.click('#x-whole');
    await waitFor('the whole picture in the address', async () => !(await hash()).includes('view='));
    check(await page.$eval('#x-whole', (b) => b.disabled), 'Whole picture is off on the whole picture');
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // On a phone two fingers on the explorer's picture zoom it, not the page.
  async phonepinch({ page, url }) {
    await page.goto(url + '#explore?preset=triangle');
    await labelled(page, 'Explorer: v=3 ');
    const hash = () => page.evaluate(() => decodeURIComponent(location.hash));
    const session = await page.target().createCDPSession();
    const [cx, cy] = await viewportPoint(page, 360, 360);
    const fingers = (d) => [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }];
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(15) });
    for (let step = 1; step <= 12; ++step) {
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(15 + 55 * step / 12) });
      await sleep(16);  // the fingers' pace, a frame a step
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor('the pinch in the address', async () => /view=[0-9.]+,[0-9.]+,2$/.test(await hash()));
    check(await page.evaluate(() => visualViewport.scale) === 1, 'a pinch on the explorer\'s picture zooms the picture, not the page');
  },

  // A game of maps from a link: an editor for each map's seven numbers, a
  // field that takes any settings text, and Start drawing the desktop's
  // picture of the same maps, in every browser.
  async maps({ page, url, problems, shot }) {
    const [settings, fingerprint] = (await readFile(join(referenceDir, 'explorer-maps.txt'), 'utf8')).trim().split('\n');
    const hash = () => page.evaluate(() => decodeURIComponent(location.hash));
    await page.goto(url + '#explore?' + settings.split(' ').join('&'));
    await labelled(page, `Explorer: ${settings}.`);
    const numbers = () => page.$$eval('#x-map-rows .map', (rows) =>
      rows.map((r) => Array.from(r.querySelectorAll('input'), (i) => i.value).join(',')));
    const maps = settings.split(' ')[0].slice('maps='.length).split('/');
    check(JSON.stringify(await numbers()) === JSON.stringify(maps), `each map's numbers in a row of its own (${await numbers()})`);
    await page.evaluate(axeSource);
    const found = await page.evaluate(() => axe.run(document).then((r) => r.violations.map((v) => v.id)));
    check(found.length === 0, `axe-core: no violation on the maps' editor (${found.join(', ')})`);
    await shot('explorer-maps.png');

    await page.click('#x-start');
    await labelled(page, 'Explorer: finished at i = 99999.');
    check(await leftShowing(page, settings, fingerprint),
          `the fern drawn is the desktop's: fingerprint ${fingerprint}`);

    // A number edited: the map changed in the game and the address.
    const d = await page.$('#x-map-rows .map:nth-child(1) input:nth-of-type(4)');
    await d.evaluate((i) => { i.value = ''; });
    await d.focus();
    await d.type('0.2');
    await page.keyboard.press('Tab');
    await waitFor('the edited map in the address', async () => (await hash()).startsWith('#explore?maps=0,0,0,0.2,0,0,0.01/'));
    // A fifth map added, then a settings text typed. The edited game drawn
    // first, since the fill's last words move the form's controls.
    await waitFor('the edited fern drawn', async () => /maps=0,0,0,0\.2,.*Drawn, picture /.test(await label(page)), 30000);
    await page.click('#x-map-add');
    await waitFor('a fifth map', async () => (await numbers()).length === 5);
    check((await hash()).includes('/0.5,0,0,0.5,0,0&'), 'Add a map adds one that contracts');
    await page.$eval('#x-typed', (i) => { i.value = ''; });
    await page.type('#x-typed', 'preset=dragon seed=2');
    await page.keyboard.press('Enter');
    await labelled(page, 'Explorer: maps=0.5,-0.5,0.5,0.5,0,0/-0.5,-0.5,0.5,-0.5,1,0 rule=none colour=target moves=1e6 seed=2');
    check((await numbers()).length === 2, 'a typed settings text is the explorer\'s, and the editor follows it');
    await page.$eval('#x-typed', (i) => { i.value = ''; });
    await page.type('#x-typed', 'maps=2,0,0,2,0,0/0.5,0,0,0.5,1,0/0.5,0,0,0.5,0,1');
    await page.keyboard.press('Enter');
    await labelled(page, 'Explorer: maps=0.5,0,0,0.5,1,0/0.5,0,0,0.5,0,1 ');
    check((await label(page)).includes('map 1 does not contract'), 'a map that does not contract is said and kept out');
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // Links pasted faster than the explorer takes them: the last one wins, in
  // the game and in the address. A NUL in a link is said as any other bad
  // byte, and what follows it is read.
  async links({ page, url, problems }) {
    const hash = () => page.evaluate(() => decodeURIComponent(location.hash));
    await page.goto(url + '#explore?v=4');
    await labelled(page, 'Explorer: v=4 ');
    const counts = await page.$$eval('#x-moves option', (options) => options.map((o) => o.textContent));
    check(['1,000', '10,000', '100,000', '1,000,000', '100,000,000'].every((n) => counts.includes(n)),
          `the numbers of moves are written in thousands (${counts.join(' ')})`);
    // The form's changes rewrite the address (before the links below fill
    // the history to the browser's limit).
    const before = await page.evaluate(() => history.length);
    await page.select('#x-rule', 'not-last');
    await waitFor('the rule in the address', async () => (await hash()).includes('rule=not-last&'));
    await page.select('#x-colour', 'target');
    await waitFor('the colouring in the address', async () => (await hash()).includes('colour=target&'));
    const after = await page.evaluate(() => history.length);
    check(after === before, `the form's changes add nothing to the history (${before}, then ${after})`);
    // The explorer tells the settings of the link it took while the next is
    // on its way: here always, ten links at a time.
    await page.evaluate(async () => {
      for (let i = 1; i <= 1000; ++i) {
        location.hash = '#explore?v=5&seed=' + i;
        Module.chaosSettings(`v=5 r=1/2 rule=none colour=one moves=100001 seed=${i - 1} start=500,500`);
        if (i % 10 === 0) await new Promise((done) => setTimeout(done, 1));
      }
    });
    const last = 'v=5 r=1/2 rule=none colour=one moves=100001 seed=1000 start=500,500';
    await labelled(page, `Explorer: ${last}.`);
    await sleep(1000);  // a time for a link of the burst to come in late, as one did: nothing is awaited
    check((await label(page)).startsWith(`Explorer: ${last}.`) && await hash() === '#explore?' + last.split(' ').join('&'),
          `of 1,000 links pasted in a burst the last is the game and the address (${await hash()})`);
    await page.evaluate(() => { location.hash = '#explore?seed=7%00x&v=6'; });
    await labelled(page, 'Explorer: v=6 ');
    check((await label(page)).includes('seed=7?x is not a number'), `a NUL in a link is said (${await label(page)})`);
    // A drawing's link: its own targets in the form.
    for (const [name, look, targets] of [['pentagon_1', 'pentagon', '5 targets'], ['nebunie', 'nebunie', '4 targets'],
                                         ['sierpinski_N', 'sierpinski-n', '5 placed targets']]) {
      await page.evaluate((name) => { location.hash = '#explore?preset=' + name; }, name);
      await labelled(page, `Explorer: look=${look} `);
      const shown = await page.$eval('#x-v', (v) => `${v.value} ${v.getAttribute('aria-valuetext')}`);
      check(shown === `${targets.split(' ')[0]} ${targets}`, `${name}'s link gives the form ${targets} (${shown})`);
    }
    // A link pasted during the explorer's own build-up: it ends, and the link's game is shown.
    await page.evaluate(() => { location.hash = '#explore?v=4&moves=1e8'; });
    await labelled(page, 'Explorer: v=4 ');
    await page.click('#x-start');
    await labelled(page, 'Explorer: building up');
    await page.evaluate(() => { location.hash = '#explore?v=6'; });
    await labelled(page, 'Explorer: v=6 ');
    check(await hash() === '#explore?v=6' || (await hash()).startsWith('#explore?v=6&'),
          `a link pasted during the explorer's build-up is the game shown (${await hash()})`);
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // An error answer from the server is passed on but never kept: with the
  // server gone after it, the kept copy still starts the page.
  async errors({ page, url, faults, goOffline, browser }) {
    await underWorker(page, url);
    faults['page.js'] = '404';
    const refused = page.waitForResponse((r) => r.url().endsWith('/page.js') && r.status() === 404);
    await page.reload();
    await refused;
    delete faults['page.js'];
    goOffline();
    await page.reload();
    await showing(page, 'menu');
    check(true, `${browser}: an error answer is not kept: offline, the kept copy starts the page`);
  },

  // The explorer in a phone's hand, by touch at 360 x 640, 390 x 844 and
  // 844 x 390 (ratio 3; Firefox by mouse, at 390 x 844): the picture alone
  // on the canvas, every action in the form, nothing outside the viewport,
  // Back within the program, the preset list by keyboard, links as people
  // paste them, what the picture alone has no room for.
  async handheld({ page, url, shot, browser, problems }) {
    const touch = !!page.viewport()?.hasTouch;
    const size = `${page.viewport().width} x ${page.viewport().height}`;
    const press = async (selector) => {
      await page.$eval(selector, (e) => e.scrollIntoView({ block: 'center' }));
      await (touch ? page.tap(selector) : page.click(selector));
    };
    const tapCanvas = async (x, y) => {
      await page.$eval('#canvas', (c) => c.scrollIntoView({ block: 'nearest' }));
      const [vx, vy] = await viewportPoint(page, x, y);
      await (touch ? page.touchscreen.tap(vx, vy) : page.mouse.click(vx, vy));
    };
    const hash = () => page.evaluate(() => decodeURIComponent(location.hash));
    // Every element shown within the viewport's width, and no sideways scroll.
    const outside = () => page.evaluate(() => {
      const out = [];
      for (const e of document.querySelectorAll('main *')) {
        const r = e.getBoundingClientRect();
        if (r.width > 1 && r.height > 1 && (r.left < -0.5 || r.right > innerWidth + 0.5)) out.push(e.id || e.tagName);
      }
      if (document.documentElement.scrollWidth > innerWidth) out.push(`scroll width ${document.documentElement.scrollWidth}`);
      return out;
    });
    const audit = async (where) => {
      await page.evaluate(axeSource);
      const found = await page.evaluate(() => axe.run(document).then((r) => r.violations.map((v) => v.id)));
      check(found.length === 0, `${size}: axe-core finds nothing ${where} (${found.join(', ')})`);
    };

    // A page before this one, for Back to leave to.
    await page.goto('about:blank');
    await page.goto(url);
    await showing(page, 'menu');
    const entries = await page.evaluate(() => history.length);
    await press('#explore-open');
    await labelled(page, 'Explorer: v=3 ');
    let canvasBox;
    const alone = async () => {
      canvasBox = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
      return await ink(page, 300, 300, 400, 400) > 0 && await ink(page, 900, 0, 100, 700) === 0 &&
             canvasBox.left >= 0 && canvasBox.right <= page.viewport().width;
    };
    check(await holds(alone),
          `${size}: the canvas shows the picture alone (${Math.round(canvasBox.width)} px wide), within the viewport`);
    const cut = await outside();
    check(cut.length === 0, `${size}: nothing outside the viewport (${cut.join(', ')})`);
    const small = await page.$$eval('#explorer button, #explorer select, #explorer input',
      (all) => all.filter((e) => !e.hidden && e.getBoundingClientRect().height < 44).map((e) => e.id));
    check(!touch || small.length === 0, `${size}: every control of the form is at least 44 px tall (${small.join(', ')})`);
    check(await page.$eval('#x-preset', (s) => s.value === 'triangle') &&
          await page.$eval('#x-v-shown', (o) => o.textContent === '3 targets'),
          `${size}: the preset list shows the current preset, the slider its value`);
    await audit('on the explorer');
    await shot(`handheld-${size.replace(' x ', 'x')}-explorer.png`);

    // Settings by taps, each replacing the history's entry.
    await press('#x-centre');
    await waitFor('centre in the address', async () => (await hash()).includes('centre=1'));
    await press('#x-mid');
    await waitFor('midpoints in the address', async () => (await hash()).includes('mid=1'));
    const slider = await page.$eval('#x-v', (v) => { v.scrollIntoView({ block: 'center' }); return v.getBoundingClientRect().toJSON(); });
    await (touch ? page.touchscreen.tap(slider.right - 4, slider.top + slider.height / 2)
                 : page.mouse.click(slider.right - 4, slider.top + slider.height / 2));
    await waitFor('twelve targets', async () => (await hash()).includes('v=12'));
    await page.select('#x-r', '2/3');
    await waitFor('the jump', async () => (await hash()).includes('r=2/3'));
    check(await page.$eval('#x-v-shown', (o) => o.textContent === '12 targets') &&
          await page.evaluate(() => history.length) === entries + 1,
          `${size}: centre, midpoints, the targets and the jump set by taps; the slider shows 12; one history entry for it all`);

    // The preset list by keyboard: each ArrowDown the next preset.
    await page.select('#x-preset', 'square_1');
    await labelled(page, 'Explorer: look=square');
    await page.focus('#x-preset');
    const next = [];
    for (let i = 0; i < 2; ++i) {
      const before = await label(page);
      await page.keyboard.press('ArrowDown');
      await waitFor('the next preset', async () => (await page.$eval('#x-preset', (s) => s.value)) !== (next.at(-1) || 'square_1'));
      next.push(await page.$eval('#x-preset', (s) => s.value));
      // The program has taken it when it says new settings, and the list then shows what it says.
      await waitFor('its settings', async () => (await label(page)) !== before && (await label(page)).startsWith('Explorer: ') &&
                                               (await page.$eval('#x-preset', (s) => s.value)) === next.at(-1));
    }
    check(next[0] === 'square_2' && next[1] === 'square_3', `${size}: ArrowDown on the preset list goes on from the current one (${next})`);

    // Three targets placed by taps, exactly where they were tapped.
    await press('#x-place');
    await waitFor('placing', () => page.$eval('#x-place', (b) => b.getAttribute('aria-pressed') === 'true'));
    for (const [x, y] of [[200, 150], [850, 300], [400, 880]]) await tapCanvas(x, y);
    await waitFor('3 placed', () => page.$eval('#x-changes', (p) => p.textContent.includes('3 placed')));
    // Done placing, by the picture: no scrolling down the form to end it.
    const done = await page.$eval('#place-done', (b) => !b.hidden && b.getBoundingClientRect().bottom <= innerHeight &&
                                                        b.getBoundingClientRect().top >= 0);
    await (touch ? page.tap('#place-done') : page.click('#place-done'));
    await waitFor('the placed targets', async () => (await hash()).includes('pts='));
    const placed = (await hash()).match(/pts=([^&]*)/)[1].split(/[;/]/).map((p) => p.split(',').map(Number));
    // Within the rounding of a viewport's pixel, about 3 page pixels at 360 px.
    const near = [[200, 150], [850, 300], [400, 880]].every(([x, y], i) =>
      placed[i] && Math.abs(placed[i][0] - x) <= 3 && Math.abs(placed[i][1] - y) <= 3);
    check(near && placed.length === 3 && await page.$eval('#x-place', (b) => b.getAttribute('aria-pressed') === 'false') &&
          done && await page.$eval('#place-done', (b) => b.hidden),
          `${size}: three targets placed by taps on the picture, where they were tapped, and ended by the picture (${placed.join(' ')})`);

    // Start, a tap back, the fingerprint in the form as the canvas says it.
    await page.select('#x-moves', '1e4');
    await waitFor('fewer moves', async () => (await hash()).includes('moves=1e4'));
    await press('#x-start');
    await labelled(page, 'Explorer: finished at i = 9999.');
    await shot(`handheld-${size.replace(' x ', 'x')}-drawn.png`);
    await tapCanvas(500, 500);
    await labelled(page, 'Explorer: pts=');
    const fingerprint = await page.$eval('#x-fingerprint', (s) => s.textContent);
    check(/^[0-9a-f]{8}$/.test(fingerprint) && (await label(page)).includes(`Drawn, picture ${fingerprint}.`) &&
          await page.$eval('#x-picture', (p) => !p.hidden && parseFloat(getComputedStyle(p).fontSize) >= 14),
          `${size}: Start draws, a tap comes back, and the fingerprint ${fingerprint} is readable in the form`);
    await audit('on the explorer drawn');

    // The copies over the picture alone, and what they are in the form; T
    // on the picture hands the typing to the form's field.
    const plain = await canvasRgb(page);
    // Above the targets, where no copy is outlined: the counter's sharp text, as device pixels.
    const counter = () => devicePixels(page, 0, 0, 400, 120);
    const counterPlain = await counter();
    await page.select('#x-copies', '2');
    await waitFor('two levels of copies', async () => (await hash()).includes('copies=2'));
    await page.select('#x-copies', '1');
    await waitFor('one level of copies', async () => (await hash()).includes('copies=1'));
    const outlined = async () => {
      const now = await canvasRgb(page);
      let n = 0;
      for (let i = 0; i < now.length; i += 3) n += now[i] !== plain[i] || now[i + 1] !== plain[i + 1] || now[i + 2] !== plain[i + 2];
      return n;
    };
    await waitFor('the copies outlined', async () => await outlined() > 1000);
    await shot(`handheld-${size.replace(' x ', 'x')}-copies.png`);
    const view = await page.$eval('#x-view', (p) => [p.textContent, parseFloat(getComputedStyle(p).fontSize)]);
    check(view[0].startsWith("Each target's copy is the whole picture") && view[1] >= 14 && (await counter()).equals(counterPlain) &&
          await page.$eval('#x-copies', (c) => c.getBoundingClientRect().height >= 44 && c.getAttribute('aria-describedby') === 'x-view'),
          `${size}: the copies chosen in the form are outlined over the picture alone, and said beside it (${view[0]})`);
    await page.select('#x-copies', '0');
    await waitFor('no copies', async () => !(await hash()).includes('copies='));
    await waitFor('the picture without them', async () => await outlined() === 0);
    await page.focus('#canvas');
    await page.keyboard.press('t');
    await waitFor("the form's settings field", () => page.evaluate(() => document.activeElement.id === 'x-typed'));
    check(await page.$eval('#x-typed', (t) => t.value === document.getElementById('x-text').textContent &&
                                              t.getBoundingClientRect().top >= 0 && t.getBoundingClientRect().bottom <= innerHeight),
          `${size}: T on the picture alone gives the form's settings field the typing, in view`);
    // The hits colouring's shades, which the picture alone has no room for.
    await page.select('#x-colour', 'hits');
    await waitFor('the hits colouring', async () => (await hash()).includes('colour=hits'));
    const shades = await page.$$eval('#x-shades:not([hidden]) .swatch', (all) => all.map((s) => s.parentNode.textContent + ' ' +
                                                                                      getComputedStyle(s).backgroundColor));
    check(shades.length === 6 && shades[0] === '1 rgb(240, 128, 128)' && shades[5] === '32+ rgb(0, 0, 0)',
          `${size}: the hits colouring's shades are in the form (${shades.join(', ')})`);
    await page.select('#x-colour', 'one');
    await waitFor('one colour', async () => (await hash()).includes('colour=one') &&
                                            await page.$eval('#x-shades', (p) => p.hidden));

    // Share (or Copy link): the status a line of text, not a button. The
    // picture drawn first, since the fill's last words move the form's controls.
    await waitFor('the picture drawn', async () => /colour=one .*Drawn, picture /.test(await label(page)), 30000);
    await press('#x-share');
    await waitFor('shared, copied or shown', async () => /^(Shared|Link copied)/.test(await statusText(page)) ||
      await page.$eval('#x-link', (l) => !l.hidden && l.value === location.href));
    const statusLook = await page.$eval('#status', (e) => getComputedStyle(e).borderTopStyle);
    const shared = await outside();
    check(statusLook === 'none' && shared.length === 0,
          `${size}: Share shares or copies the link; the status is no button (${statusLook}), nothing outside (${shared.join(', ')})`);
    await shot(`handheld-${size.replace(' x ', 'x')}-shared.png`);

    // Back from the explorer: the menu; then from a drawing: the chooser.
    await page.evaluate(() => history.back());
    await showing(page, 'menu');
    check(await hash() === '' && await page.evaluate(() => history.length) === entries + 1 && await statusText(page) === '',
          `${size}: Back from the explorer shows the menu, in the page, and what sharing said goes with the explorer`);
    await tapCanvas(400, 310);
    await showing(page, 'chooser');
    await tapCanvas(200, 510);
    await labelled(page, 'Restricted Chaos Game Square 1:');
    await tapCanvas(500, 500);
    await labelled(page, 'Restricted Chaos Game Square 1: finished');
    const drawn = await page.evaluate(() => history.length);
    await page.evaluate(() => history.back());
    await showing(page, 'chooser');
    await page.evaluate(() => history.back());
    await showing(page, 'menu');
    const state = await page.evaluate(() => JSON.stringify(history.state));
    check(drawn === entries + 2 && depthOfState(state) === 0,
          `${size}: Back from a finished drawing shows the chooser, Back again the menu (${drawn - entries} entries on the menu's, ${state})`);

    // Back from the drawing of N points while it waits for its number (a
    // digit typed), and while its points are placed: the chooser each time.
    for (const placed of [0, 2]) {
      await tapCanvas(400, 310);
      await showing(page, 'chooser');
      await tapCanvas(200, 360);
      await labelled(page, "Sierpinski's Triangle (N points): Enter number of points");
      await tapCanvas(500, 300);
      await page.keyboard.type(placed ? '5' : '1');
      if (placed) {
        await page.keyboard.press('Enter');
        await labelled(page, "Sierpinski's Triangle (N points): Select your random points");
        for (let i = 0; i < placed; ++i) await tapCanvas(300 + 200 * i, 300);
      } else {
        await labelled(page, "Sierpinski's Triangle (N points): Enter number of points(4 -> 10), typed 1");
      }
      await page.evaluate(() => history.back());
      await showing(page, 'chooser');
      await page.evaluate(() => history.back());
      await showing(page, 'menu');
      check(depthOfState(await page.evaluate(() => JSON.stringify(history.state))) === 0,
            `${size}: Back from the drawing of N points ${placed ? `with ${placed} of 5 points placed` : 'waiting for its number'} shows the chooser, Back again the menu`);
    }

    // A link as people paste it, while a drawing builds up: applied at once,
    // `+` a space, every change listed.
    await tapCanvas(400, 310);
    await showing(page, 'chooser');
    await tapCanvas(200, 510);
    await labelled(page, 'Restricted Chaos Game Square 1:');
    await tapCanvas(500, 500);
    await waitFor('the build-up', () => page.$eval('body', (b) => b.classList.contains('running')));
    const steps = await page.evaluate(() => [...document.querySelectorAll('#steps button')].map((b) => b.getBoundingClientRect().toJSON()));
    const picture = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    check(steps.length === 5 && steps.every((r) => r.left >= 0 && r.right <= page.viewport().width &&
                                                   (r.top >= picture.bottom - 0.5 || r.left >= picture.right - 0.5)),
          `${size}: the step bar's buttons fit the width, off the picture`);
    await page.evaluate(() => { location.hash = '#explore?v=5+r=1/phi+seed=3+moves=0+k=0+colour=no+rule=x+centre=2'; });
    await labelled(page, 'Explorer: v=5 ');
    const changes = await page.$eval('#x-changes', (p) => p.textContent);
    check((await label(page)).includes(' seed=3 ') && ['moves=0', 'k=0', "'no'", "'x'", 'centre=2'].every((w) => changes.includes(w)) &&
          !changes.includes('more'),
          `${size}: a link pasted during a build-up applies at once, + read as a space, every change listed (${changes})`);
    await page.evaluate(() => { location.hash = '#explore?v=7'; });
    await labelled(page, 'Explorer: v=7 ');
    // The pasted links replaced the screens they were pasted on: one Back
    // from the explorer reaches the menu, never an explorer of an earlier link.
    // The explorer's games shown from here on, by their number of targets.
    const opened = [];
    await page.exposeFunction('chaosOpened', (text) => opened.push(text));
    await page.evaluate(() => new MutationObserver(() => {
      const shown = /^Explorer: (v=\d+)/.exec(document.getElementById('canvas').getAttribute('aria-label'));
      if (shown) window.chaosOpened(shown[1]);
    }).observe(document.getElementById('canvas'), { attributes: true }));
    await page.evaluate(() => history.back());
    await showing(page, 'menu');
    await sleep(300);  // a time for an earlier link's explorer to open, were a second Back to come: nothing is awaited
    check(await hash() === '' && await screens.menu(page) && !opened.includes('v=5'),
          `${size}: after two pasted links, one Back from the explorer shows the menu (${opened.join(' ')})`);
    await press('#explore-open');
    await labelled(page, 'Explorer: v=7 ');
    await page.evaluate(() => { location.hash = '#explore?v=8'; });
    await labelled(page, 'Explorer: v=8 ');
    await press('#x-back');
    await showing(page, 'menu');
    check(await hash() === '', `${size}: the form's Back goes to the menu`);
    // Back from the menu leaves the page, past the entries the links left.
    await page.evaluate(() => history.back());
    await waitFor('the page left', async () => page.url() === 'about:blank');
    check(opened.at(-1) === 'v=8', `${size}: Back from the menu leaves the page (${opened.join(' ')})`);
    check(problems.length === 0, `${size}: no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // Offline, the page's own address with a query opens from the kept copy.
  async offlinequery({ page, url, goOffline, browser }) {
    await underWorker(page, url);
    goOffline();
    await page.goto(`${url}?utm=x#explore?v=6`);
    await labelled(page, 'Explorer: v=6 ');
    check(true, `${browser}: offline, a link with a query opens the explorer from the kept copy`);
  },

  // A build-up paused, stepped on and back and resumed from the bar's
  // buttons, each step said and drawn over the picture, ends on the
  // desktop's page; Space on the picture pauses too.
  async stepping({ page, url, problems }) {
    const run = runs.find((r) => r.name === 'square_1');
    await page.goto(url);
    await showing(page, 'menu');
    await click(page, 400, 310);
    await showing(page, 'chooser');
    // From the chooser, square_1 started and building up.
    const building = async () => {
      await click(page, run.button[0], run.button[1]);
      await labelled(page, `${run.title}: Choose starting point`);
      await page.mouse.click(500, 500);
      await waitFor('the build-up controls', () => page.$eval('body', (b) => b.classList.contains('running')));
    };
    await building();
    // A press on Pause is answered while the button is still held, and the
    // click that ends it is not a second press.
    const pause = await (await page.$('#pause')).boundingBox();
    await page.mouse.move(pause.x + pause.width / 2, pause.y + pause.height / 2);
    await page.mouse.down();
    await labelled(page, `${run.title}: paused at i = `);
    await page.mouse.up();
    const paused = Number((await label(page)).match(/paused at i = (\d+)/)[1]);
    await stepOn(page, run.title, paused + 1, 3);
    // The counter, the words and the log name the same move: three after the pause.
    await waitFor('the third step said', async () =>
      new RegExp(`: i = ${paused + 3}: towards [A-D], from \\d+, \\d+ to \\d+, \\d+$`).test(await label(page)));
    const said = await page.$eval('#said', (e) => e.textContent);
    const marked = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = c.width;
      copy.height = c.height;
      const x = copy.getContext('2d');
      x.drawImage(c, 0, 0);
      const d = x.getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) n += d[i] === 165 && d[i + 1] === 42 && d[i + 2] === 42;
      return n;
    });
    check(said.includes('towards') && marked > 30, `a step is said in the live region and its jump drawn (${marked} pixels)`);
    const logged = await page.$$eval('#step-log li', (l) => l.map((e) => e.textContent));
    check(logged.length === 3 && logged[2].startsWith(`i = ${paused + 3}: towards `),
          `the page's text lists the moves stepped, the counter's numbers (${logged.join('; ')})`);
    await page.click('#step-back');
    await labelled(page, `${run.title}: back at i = ${paused + 2}: `);
    check(await page.$$eval('#step-log li', (l) => l.length) === 2, 'a step back takes its move off the list');
    check(await page.$eval('#pause', (b) => b.textContent === 'Go on' && b.getAttribute('aria-pressed') === 'true'),
          'while paused, Pause is the button that goes on');
    await page.click('#pause');
    await labelled(page, `${run.title}: going on from i = ${paused + 2}`);
    await labelled(page, `${run.title}: finished at i = ${run.moves - 1}.`);
    const differing = await differingFrom(page, run.name);
    check(differing === 0, `paused, stepped and resumed, it ends on the desktop's page (${differing} pixels differ)`);
    check(await page.$eval('body', (b) => !b.classList.contains('running')) && await page.$eval('#pause', (b) => b.disabled),
          'the build-up controls go when it ends');
    await click(page, 1, 1);
    await showing(page, 'chooser');
    await building();
    await page.keyboard.press(' ');
    await labelled(page, `${run.title}: paused at i = `);
    await page.mouse.click(10, 10);
    await showing(page, 'chooser');
    check(true, 'Space on the picture pauses a build-up, and a press still finishes it and leaves');
    // Slow start: the moves one at a time, each said, with no pause.
    await building();
    await page.click('#slow');
    const moveSaid = async () => Number(/slowly, i = (\d+): towards [A-D]/.exec(await label(page))?.[1] || 0);
    await waitFor('a slow move said', async () => (await moveSaid()) > 0);
    const first = await moveSaid();
    await waitFor('the next slow move said, unasked', async () => (await moveSaid()) > first, 3000);
    check(!(await label(page)).includes('paused'), 'Slow start makes the moves one at a time, each said');
    await page.mouse.click(10, 10);
    await showing(page, 'chooser');
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // A lesson from the first move: Start paused before a drawing, its first
  // moves stepped and listed, its settings copied, a slow speed chosen,
  // then full speed to the drawing's own page, two pictures saved under two
  // names, and the settings copied opened: paused on the same moves.
  async lesson({ page, url, problems }) {
    const run = runs.find((r) => r.name === 'square_1');
    await page.goto(url);
    await showing(page, 'menu');
    await page.click('#start-paused');
    check(await page.$eval('#start-paused', (b) => b.getAttribute('aria-pressed') === 'true'), 'Start paused is pressed');
    await click(page, 400, 310);
    await showing(page, 'chooser');
    await click(page, run.button[0], run.button[1]);
    await labelled(page, `${run.title}: Choose starting point`);
    await page.mouse.click(500, 500);
    await labelled(page, `${run.title}: paused before the first move`);
    await stepOn(page, run.title, 0, 3);
    const log = await page.$$eval('#step-log li', (l) => l.map((e) => e.textContent));
    check(log.length === 3 && log[0].startsWith('i = 0: towards ') && log[2].startsWith('i = 2: towards '),
          `started paused, the first moves are i = 0, 1 and 2 (${log.join('; ')})`);
    // Copy settings: the text of the picture shown, paused where it is.
    await page.click('#copy');
    await statusSays(page, 'the settings copied', (t) => /^(Link copied|Settings): preset=square_1 .*pause-at=2$/.test(t));
    const copied = (await statusText(page)).replace(/^[^:]*: /, '');
    const stepped = await canvasRgb(page);
    await page.select('#speed', '4');
    await labelled(page, `${run.title}: 100 moves a second`);
    check(await page.$eval('#speed', (s) => s.value) === '4', 'the speed list shows the speed the program says');
    await page.click('#pause');
    await labelled(page, `${run.title}: going on from i = 2`);
    await sleep(500);  // half a second of moves at the slow speed before full speed is chosen
    await page.select('#speed', '5');
    await labelled(page, `${run.title}: finished at i = ${run.moves - 1}.`);
    const differing = await differingFrom(page, run.name);
    check(differing === 0, `started paused, stepped, slowed and sped up, it ends on the desktop's page (${differing} pixels differ)`);
    // Two saves in the same second: the names the downloads are given.
    // Both presses in one task, since the first one's "Saved" line can move
    // the button before a second pointer press would reach it.
    await page.evaluate(() => {
      window.savedNames = [];
      HTMLAnchorElement.prototype.click = function () { window.savedNames.push(this.download); };
      const save = document.getElementById('save');
      save.click();
      save.click();
    });
    await waitFor('two pictures saved', () => page.evaluate(() => window.savedNames.length === 2));
    const saved = await page.evaluate(() => window.savedNames);
    check(saved[0] !== saved[1] && saved.every((n) => n.startsWith('chaos-game-restricted-chaos-game-square-1-')),
          `two saves, two names (${saved.join(' ')})`);
    // The class opens the text as a link: Start pauses at the same move,
    // the same picture shown, marks and log box too.
    await page.click('#start-paused');
    await page.goto(`${url}#explore?${copied.split(' ').join('&')}`);
    await labelled(page, 'Explorer: ');
    await page.click('#x-start');
    await labelled(page, 'Explorer: paused at i = 2');
    const theirs = await canvasRgb(page);
    let unlike = 0;
    for (let i = 0; i < theirs.length; ++i) unlike += theirs[i] !== stepped[i];
    check(theirs.length === stepped.length && unlike === 0,
          `the settings copied (${copied}) pause at i = 2 on the picture stepped to (${unlike} bytes differ)`);
    check(problems.length === 0, `no console error or warning, page error or failed request (${problems.join('; ')})`);
  },

  // The same lesson in a phone's hand, by touch at 360 x 640, 390 x 844 and
  // 844 x 390, and in a narrow window by mouse at 600 x 640, where the bar
  // wraps to two rows (Firefox by mouse, at 390 x 844): the speed and Start paused
  // shown, a finger's size, and the bar whole within the viewport, before
  // the build-up and while it is paused.
  async handlesson({ page, url }) {
    const touch = !!page.viewport()?.hasTouch;
    const size = `${page.viewport().width} x ${page.viewport().height}`;
    const press = (selector) => (touch ? page.tap(selector) : page.click(selector));
    const tapCanvas = async (x, y) => {
      const [vx, vy] = await viewportPoint(page, x, y);
      await (touch ? page.touchscreen.tap(vx, vy) : page.mouse.click(vx, vy));
    };
    // The bar's controls shown: each within the viewport, and its height.
    const controls = () => page.$$eval('#bar button, #bar select', (all) => all.filter((e) => e.getClientRects().length)
      .map((e) => {
        const r = e.getBoundingClientRect();
        return { id: e.id, height: r.height, within: r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 &&
                                                  r.bottom <= innerHeight + 0.5 };
      }));
    const fits = async (where, ids) => {
      const shown = await controls();
      const missing = ids.filter((id) => !shown.some((c) => c.id === id));
      const cut = shown.filter((c) => !c.within).map((c) => c.id);
      const small = shown.filter((c) => c.height < 44).map((c) => c.id);
      const not = (list) => (list.length ? ` (not ${list.join(', ')})` : '');
      check(missing.length === 0 && cut.length === 0 && (!touch || small.length === 0),
            `${size}, ${where}: ${ids.join(', ')} shown${not(missing)}; the bar within the viewport${not(cut)}` +
            (touch ? `, at least 44 px tall${not(small)}` : ''));
    };
    const run = runs.find((r) => r.name === 'square_1');
    await page.goto(url);
    await showing(page, 'menu');
    await fits('on the menu', ['speed', 'start-paused']);
    await press('#start-paused');
    await waitFor('Start paused pressed', () => page.$eval('#start-paused', (b) => b.getAttribute('aria-pressed') === 'true'));
    await tapCanvas(400, 310);
    await showing(page, 'chooser');
    await tapCanvas(run.button[0], run.button[1]);
    await labelled(page, `${run.title}: Choose starting point`);
    await tapCanvas(500, 500);
    await labelled(page, `${run.title}: paused before the first move`);
    await press('#step');
    await labelled(page, `${run.title}: i = 0: towards `);
    await fits('paused', ['pause', 'step-back', 'step', 'slow', 'speed', 'start-paused']);
    await page.select('#speed', '5');
    await press('#pause');
    await labelled(page, `${run.title}: finished at i = ${run.moves - 1}.`);
  },

  async noscript({ page, url }) {
    await page.setJavaScriptEnabled(false);
    await page.goto(url);
    check((await page.evaluate(() => document.body.innerText)).includes('needs JavaScript'),
          'with JavaScript off the page says it needs it');
  },
};

// Throttling, scripts off and touch are not to be had in Firefox through puppeteer.
// In Firefox the worker's message about a file it cannot keep is sometimes
// not delivered to the page while the machine is busy: nooffline runs in
// Chromium only until that is understood.
const chromeOnly = new Set(['loading', 'noscript', 'phone', 'phonequit', 'phonezoom', 'phonepinch', 'nooffline']);
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Each case with the viewports it runs in.
const handhelds = [{ width: 360, height: 640 }, { width: 390, height: 844 }, { width: 844, height: 390 }]
  .map((size) => ({ ...size, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));
const viewports = (name, browser) => ['phone', 'phonequit', 'phonezoom', 'phonepinch'].includes(name) ? [phone]
  : name === 'explore' ? (browser === 'chrome' ? [undefined, phone] : [undefined])
  : name === 'live' ? [{ width: 1920, height: 1080, deviceScaleFactor: 1 }].concat(browser === 'chrome' ? [phone] : [])
  : name === 'handheld' ? (browser === 'chrome' ? handhelds : [{ width: 390, height: 844, deviceScaleFactor: 3 }])
  : name === 'handlesson' ? (browser === 'chrome' ? handhelds.concat([{ width: 600, height: 640, deviceScaleFactor: 1 }])
                                                  : [{ width: 390, height: 844, deviceScaleFactor: 3 }])
  : name === 'dense' ? [2, 3].map((ratio) => ({ width: 1000, height: 1040, deviceScaleFactor: ratio }))
  : [undefined];
// SHARD=K/N runs every Nth case and viewport from the Kth on, so that N
// processes side by side run them all.
const [shard, shards] = (process.env.SHARD || '0/1').split('/').map(Number);
let counted = 0;
for (const browser of browsers) {
  for (const [name, run] of Object.entries(cases)) {
    if ((browser !== 'chrome' && chromeOnly.has(name)) || (process.env.CASES && !process.env.CASES.split(',').includes(name)))
      continue;
    for (const viewport of viewports(name, browser)) {
      if (counted++ % shards !== shard) continue;
      const started = performance.now();
      const opened = await openPage(pageDir, { browser, viewport });
      const shot = async (file) =>
        process.env.WEB_SHOTS && opened.page.screenshot({ path: join(process.env.WEB_SHOTS, `${browser}-${file}`) });
      console.log(`# ${browser}: ${name}`);
      try {
        await run({ ...opened, browser, shot, ratio: viewport?.deviceScaleFactor || 1 });
      } catch (e) {
        check(false, `${browser} ${name}: ${e.message}`);
      } finally {
        await opened.close();
      }
      console.log(`# ${browser}: ${name} took ${((performance.now() - started) / 1000).toFixed(1)} s`);
    }
  }
}
process.exit(failed ? 1 : 0);
