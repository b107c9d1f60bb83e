// Drives the web page in the system's Chromium or Firefox, headless, through
// puppeteer-core (no browser download): start it, click, tap and type on the
// canvas, read the canvas back.
import puppeteer from 'puppeteer-core';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';
import { existsSync } from 'node:fs';
import { createServer, request as forward } from 'node:http';
import { serve } from '../../src/platform/web/serve.mjs';

export const CYAN = [0, 255, 255];
export const DARKGRAY = [47, 79, 79];
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A browser from the CHROMIUM or FIREFOX setting, or the first on PATH.
function findBrowser(kind) {
  const names = kind === 'firefox' ? ['firefox-esr', 'firefox'] : ['chromium', 'chromium-browser'];
  const set = kind === 'firefox' ? process.env.FIREFOX : process.env.CHROMIUM;
  if (set) return set;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of names)
      if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error(`no ${names[0]} on PATH (set ${kind === 'firefox' ? 'FIREFOX' : 'CHROMIUM'})`);
}

// The page's folder served on 127.0.0.1 and a headless browser ('chrome' or
// 'firefox') with a profile of its own. `problems` collects every console
// error or warning, page error and failed request of the visit.
// A server in front of the page's own that can break: `faults` maps a file's
// name (or '*', any file) to 'stall' (the connection taken, never answered),
// '404', or 'junk' (200 with a body that is not the file).
// `served` lists every answer given: its path, its size in bytes as sent,
// and whether it has been sent whole (`done`).
async function faultyServer(folder, faults, served) {
  const inner = await serve(folder, 0);
  const front = createServer((request, response) => {
    const name = new URL(request.url, 'http://page').pathname.slice(1);
    const fault = faults[name] || faults['*'];
    if (fault === 'stall') return;
    if (fault === '404') return response.writeHead(404).end();
    if (fault === 'junk') return response.writeHead(200, { 'Cache-Control': 'no-store' }).end('junk');
    const upstream = forward({ host: '127.0.0.1', port: inner.address().port, path: request.url, method: request.method,
                               headers: request.headers }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      const entry = { path: request.url, status: answer.statusCode, bytes: 0 };
      served.push(entry);
      answer.on('data', (chunk) => { entry.bytes += chunk.length; });
      answer.on('end', () => { entry.done = true; });
      answer.pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  await new Promise((resolve) => front.listen(0, '127.0.0.1', resolve));
  return {
    address: () => front.address(),
    close() {
      for (const server of [front, inner]) {
        server.closeAllConnections();
        server.close();
      }
    },
  };
}

export async function openPage(folder, { browser: kind = 'chrome', viewport } = {}) {
  const faults = {};
  const served = [];
  const server = await faultyServer(folder, faults, served);
  const profile = await mkdtemp(join(tmpdir(), `chaos-${kind}-`));
  const defaultViewport = viewport || { width: 1000, height: 1040 };
  let browser;
  if (kind === 'firefox') {
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: findBrowser(kind), headless: true,
                                       userDataDir: profile, defaultViewport });
  } else {
    const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--window-size=1000,1040'];
    // Chromium refuses to start as root with its sandbox on; users are not root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: findBrowser(kind), args, userDataDir: profile, defaultViewport });
  }
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message || e}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  // Firefox's driver cannot tell a request's kind.
  const typeOf = (r) => { try { return r.resourceType(); } catch { return 'of a kind not told'; } };
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} (${r.failure()?.errorText}, ${typeOf(r)})`));
  // The times at which the program put a frame on the canvas.
  await page.evaluateOnNewDocument(() => {
    window.chaosFrames = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
      window.chaosFrames.push(performance.now());
      return put.apply(this, a);
    };
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  // The network gone: the server stops and drops every connection it has.
  const goOffline = () => server.close();
  const close = async () => {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, page, url, close, problems, goOffline, faults, served };
}

// Reads a rectangle of page pixels through a copy made for reading, so that
// the page's own context is never read back (the browser would warn about
// that). On a denser canvas each page pixel is read where it starts.
const readCanvas = `(x, y, w, h) => {
  const shown = document.getElementById('canvas');
  const copy = window.chaosReadCopy ||= document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  const f = shown.width / 1000;
  copy.canvas.width = w;
  copy.canvas.height = h;
  if (f === 1) {
    copy.drawImage(shown, x, y, w, h, 0, 0, w, h);
    return copy.getImageData(0, 0, w, h).data;
  }
  copy.canvas.width = Math.ceil(w * f);
  copy.canvas.height = Math.ceil(h * f);
  copy.drawImage(shown, Math.floor(x * f), Math.floor(y * f), copy.canvas.width, copy.canvas.height, 0, 0,
                 copy.canvas.width, copy.canvas.height);
  const dense = copy.getImageData(0, 0, copy.canvas.width, copy.canvas.height).data;
  const out = new Uint8ClampedArray(w * h * 4);
  for (let j = 0; j < h; ++j)
    for (let i = 0; i < w; ++i) {
      const from = (Math.floor(j * f) * copy.canvas.width + Math.floor(i * f)) * 4;
      out.set(dense.subarray(from, from + 4), (j * w + i) * 4);
    }
  return out;
}`;

export async function pixel(page, x, y) {
  return page.evaluate((read, x, y) => {
    const d = eval(read)(x, y, 1, 1);
    return [d[0], d[1], d[2]];
  }, readCanvas, x, y);
}

export const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// Polls until `test` holds, for at most `ms`; returns the milliseconds it took.
export async function waitFor(what, test, ms = 10000) {
  const start = Date.now();
  while (!(await test())) {
    if (Date.now() - start > ms) throw new Error(`timed out waiting for ${what}`);
    await sleep(10);
  }
  return Date.now() - start;
}

// Whether `test` holds within `ms`, for a check that follows to report.
export const holds = (test, ms = 10000) => waitFor('', test, ms).then(() => true, () => false);

// Polls `count` until it gives 0, for at most `ms`; returns the last count,
// for a check that follows to report (a picture's differing pixels, say, as
// the frame after the label has come).
export async function untilNone(count, ms = 10000) {
  const start = Date.now();
  for (;;) {
    const n = await count();
    if (n === 0 || Date.now() - start > ms) return n;
    await sleep(20);
  }
}

// The whole canvas as RGB bytes.
export async function canvasRgb(page) {
  const rgba = Buffer.from(await page.evaluate((read) => {
    const d = eval(read)(0, 0, 1000, 1000);
    let s = '';
    for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return btoa(s);
  }, readCanvas), 'base64');
  const rgb = Buffer.alloc(1000 * 1000 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

// A press where the pointer has come to rest a moment, as a hand's does;
// the caller waits for what it does.
export async function click(page, x, y) {
  await page.mouse.move(x, y);
  await sleep(30);
  await page.mouse.click(x, y);
}

// Pixels of a rectangle that are not the cyan background.
export async function ink(page, x, y, w, h) {
  return page.evaluate((read, x, y, w, h) => {
    const d = eval(read)(x, y, w, h);
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += !(d[i] === 0 && d[i + 1] === 255 && d[i + 2] === 255);
    return n;
  }, readCanvas, x, y, w, h);
}

// Each screen, told apart by what it writes where the others write nothing.
export const screens = {
  menu: async (page) => (await ink(page, 350, 525, 80, 24)) > 50 && (await ink(page, 100, 870, 80, 21)) === 0,
  chooser: async (page) => (await ink(page, 100, 870, 80, 21)) > 30 && (await ink(page, 350, 525, 80, 24)) === 0,
  explanation: async (page) => (await ink(page, 340, 170, 300, 24)) > 100 && (await ink(page, 50, 800, 500, 21)) > 100,
  credits: async (page) => same(await pixel(page, 10, 10), [0, 0, 0]),
};
export const showing = (page, screen) => waitFor(screen, () => screens[screen](page));

// From the chooser: square_1 started, a press 0.5 s into its build-up (just
// after beforePress); the milliseconds from that press to the chooser shown.
export async function pressDuringBuildUp(page, beforePress = async () => {}) {
  await click(page, 200, 510);
  await labelled(page, 'Restricted Chaos Game Square 1: Choose starting point');
  await click(page, 500, 500);
  await waitFor('the build-up', () => page.$eval('body', (b) => b.classList.contains('running')));
  await sleep(500);  // the press comes while the build-up goes on
  await beforePress();
  const pressed = Date.now();
  await page.mouse.click(10, 10);
  await showing(page, 'chooser');
  return Date.now() - pressed;
}

// The canvas's accessible name.
export const label = (page) => page.$eval('#canvas', (c) => c.getAttribute('aria-label'));
export const labelled = (page, start, ms) =>
  waitFor(`the canvas named "${start}"`, async () => (await label(page)).startsWith(start), ms);

// Where a canvas pixel is in the viewport, however large the page shows it.
export async function viewportPoint(page, x, y) {
  return page.$eval('#canvas', (c, x, y) => {
    const r = c.getBoundingClientRect();
    return [r.left + (x + 0.5) * r.width / 1000, r.top + (y + 0.5) * r.height / 1000];
  }, x, y);
}

// Device pixels of the canvas itself, RGB, in a rectangle of its own pixels.
export async function devicePixels(page, x, y, w, h) {
  return Buffer.from(await page.evaluate((x, y, w, h) => {
    const shown = document.getElementById('canvas');
    const copy = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    copy.canvas.width = w;
    copy.canvas.height = h;
    copy.drawImage(shown, x, y, w, h, 0, 0, w, h);
    const d = copy.getImageData(0, 0, w, h).data;
    const rgb = new Uint8Array(w * h * 3);
    for (let i = 0, j = 0; i < d.length; i += 4, j += 3) rgb.set(d.subarray(i, i + 3), j);
    let s = '';
    for (let i = 0; i < rgb.length; i += 32768) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 32768));
    return btoa(s);
  }, x, y, w, h), 'base64');
}
