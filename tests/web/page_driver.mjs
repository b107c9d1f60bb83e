// Drives the web page in the system's Chromium, headless, through
// puppeteer-core (no browser download): start it, click and type on the
// canvas, read the canvas back.
import puppeteer from 'puppeteer-core';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';
import { existsSync } from 'node:fs';
import { serve } from './serve.mjs';

export const CYAN = [0, 255, 255];
export const DARKGRAY = [47, 79, 79];
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Chromium from the CHROMIUM setting, or the first on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

export async function openPage(folder) {
  const server = await serve(folder, 0);
  const profile = await mkdtemp(join(tmpdir(), 'chaos-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--window-size=1000,1040'];
  // Chromium refuses to start as root with its sandbox on; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, userDataDir: profile,
                                           defaultViewport: { width: 1000, height: 1040 } });
  const page = await browser.newPage();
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
  const close = async () => {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, page, url, close };
}

export async function pixel(page, x, y) {
  return page.evaluate((x, y) => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, x, y);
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

// The whole canvas as RGB bytes.
export async function canvasRgb(page) {
  const rgba = Buffer.from(await page.evaluate(() => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 1000, 1000).data;
    let s = '';
    for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return btoa(s);
  }), 'base64');
  const rgb = Buffer.alloc(1000 * 1000 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

export async function click(page, x, y, settle = 150) {
  await page.mouse.move(x, y);
  await sleep(30);
  await page.mouse.click(x, y);
  await sleep(settle);
}

// Pixels of a rectangle that are not the cyan background.
export async function ink(page, x, y, w, h) {
  return page.evaluate((x, y, w, h) => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += !(d[i] === 0 && d[i + 1] === 255 && d[i + 2] === 255);
    return n;
  }, x, y, w, h);
}

// Each screen, told apart by what it writes where the others write nothing.
export const screens = {
  menu: async (page) => (await ink(page, 350, 525, 80, 24)) > 50 && (await ink(page, 100, 870, 80, 21)) === 0,
  chooser: async (page) => (await ink(page, 100, 870, 80, 21)) > 30 && (await ink(page, 350, 525, 80, 24)) === 0,
  explanation: async (page) => (await ink(page, 340, 170, 300, 24)) > 100 && (await ink(page, 50, 800, 500, 21)) > 100,
  credits: async (page) => same(await pixel(page, 10, 10), [0, 0, 0]),
};
export const showing = (page, screen) => waitFor(screen, () => screens[screen](page));

// From the chooser: square_1 started, a press 0.5 s into its build-up; the
// milliseconds from that press to the chooser shown again.
export async function pressDuringBuildUp(page) {
  await click(page, 200, 510, 300);
  await click(page, 500, 500, 500);
  const pressed = Date.now();
  await page.mouse.click(10, 10);
  await showing(page, 'chooser');
  return Date.now() - pressed;
}
