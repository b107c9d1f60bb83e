// Frames of the page at canvases of every size: a build-up in the explorer
// (the triangle at 10^5 moves, the pentagon at 10^6 and 10^8), frames a
// second as the browser shows them, the longest frame and the longest task
// of the main thread, and, at 10^8, a Pause answered (from the key to the
// page's Pause reading Go on). Beside each, its bare twin: the same canvas
// given a whole new picture every frame by a few lines of script alone.
// Medians of RUNS (default 3), with the lowest and highest.
// Usage: node bench/frames_bench.mjs PAGE_DIR [chrome|firefox]   (after tests/web's npm ci)
import { openPage, sleep, waitFor } from '../tests/web/page_driver.mjs';

const [pageDir, browser = 'chrome'] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 3);
const screens = [
  { name: '1000 x 1000 x 1', width: 1000, height: 1040, ratio: 1 },
  { name: '1920 x 1080 x 1 (canvas 1040)', width: 1920, height: 1080, ratio: 1 },
  { name: '390 x 844 x 3 (canvas 1170)', width: 390, height: 844, ratio: 3, mobile: true },
  { name: '844 x 390 x 3', width: 844, height: 390, ratio: 3, mobile: true },
  { name: '1000 x 1000 x 1.5 (canvas 1500)', width: 1000, height: 1040, ratio: 1.5 },
  { name: '1000 x 1000 x 2 (canvas 2000)', width: 1000, height: 1040, ratio: 2 },
];
const games = ['preset=triangle', 'preset=pentagon-phi', 'preset=pentagon-phi&moves=1e8'];

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const said = (v, unit) => `${median(v).toFixed(1)}${unit} (${Math.min(...v).toFixed(1)}-${Math.max(...v).toFixed(1)})`;

// The frames the program put on the canvas from `from` for `ms` (page
// clock): how many a second, the longest gap between two.
const framesPut = (page, from, ms) => page.evaluate((from, ms) => {
  const f = window.chaosFrames.filter((t) => t >= from && t < from + ms);
  let longest = 0;
  for (let i = 1; i < f.length; ++i) longest = Math.max(longest, f[i] - f[i - 1]);
  return { rate: f.length * 1000 / ms, longest, first: f.length ? f[0] - from : Infinity };
}, from, ms);

// The bare twin: a whole picture of the canvas's size put every frame.
const bare = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  const canvas = document.createElement('canvas');
  const side = Math.round(Math.min(innerWidth, innerHeight) * devicePixelRatio);
  canvas.width = canvas.height = side;
  document.body.appendChild(canvas);
  const context = canvas.getContext('2d');
  const image = new ImageData(side, side);
  const words = new Uint32Array(image.data.buffer);
  let frames = 0, last = performance.now(), longest = 0, seed = 1;
  const end = last + ms;
  const tick = (now) => {
    for (let i = 0; i < 20000; ++i) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      words[seed % words.length] = 0xFF000000 | seed;
    }
    context.putImageData(image, 0, 0);
    ++frames;
    longest = Math.max(longest, now - last);
    last = now;
    if (now < end) requestAnimationFrame(tick);
    else { canvas.remove(); resolve({ rate: frames * 1000 / ms, longest }); }
  };
  requestAnimationFrame(tick);
}), ms);

for (const screen of screens) {
  const figures = {};
  const add = (key, value) => (figures[key] ||= []).push(value);
  for (let run = 0; run < runs; ++run) {
    const visit = await openPage(pageDir, { browser, viewport: { width: screen.width, height: screen.height,
      deviceScaleFactor: screen.ratio, isMobile: !!screen.mobile, hasTouch: !!screen.mobile } });
    try {
      const { page, url } = visit;
      for (const game of games) {
        await page.goto('about:blank');
        await page.goto(url + '#explore?' + game);
        await waitFor('the explorer', () => page.$eval('#explorer', (f) => !f.hidden), 20000);
        await sleep(500);
        await page.focus('#canvas');
        // The key sent, and the frames of the next 2.2 s counted as the
        // program put them; then how long the browser took to answer the key
        // (a page that freezes holds it up).
        const from = await page.evaluate(() => performance.now());
        const sent = Date.now();
        const pressing = page.keyboard.press('g').then(() => Date.now() - sent);
        await sleep(2400);
        const f = await framesPut(page, from, 2200);
        add(`${game} frames a second`, f.rate);
        add(`${game} longest frame`, f.longest);
        add(`${game} key to its first frame`, f.first);
        add(`${game} key answered`, await pressing);
        if (game.endsWith('1e8')) {
          const asked = await page.evaluate(() => performance.now());
          await page.keyboard.press(' ');
          // Not answered in 20 s: counted as 20 s.
          await waitFor('Pause answered', () => page.$eval('#pause', (b) => b.getAttribute('aria-pressed') === 'true'),
                        20000).catch(() => {});
          add('a Pause at 10^8 answered', (await page.evaluate(() => performance.now())) - asked);
        }
      }
      const b = await bare(page, 2200);
      add('bare twin frames a second', b.rate);
      add('bare twin longest frame', b.longest);
    } finally {
      await visit.close();
    }
  }
  console.log(`${browser}, ${screen.name}`);
  for (const [key, values] of Object.entries(figures))
    console.log(`  ${key.padEnd(44)} ${said(values, key.includes('second') ? ' fps' : ' ms')}`);
}
