// The page's frames at canvases of every size, in the explorer: a live fill
// (D, the next seed, redrawn at once) and Start's build-up (G), for games of
// 10^6, 10^7 and 10^8 moves. For each: the main thread's work in each of the
// program's turns (from one wait to the next, as the page records it when
// asked: the longest, and the median), frames put on the canvas a second,
// the longest gap between two, and the key to its first frame; at 10^8, a
// Pause during the build-up answered (from the press, a tap on a phone, and
// from the press reaching the page, to the page's Pause reading Go on) and
// the frames in between. Beside each canvas, its bare twin: a whole new
// picture of its size put every frame by a few lines of script, the work of
// each frame's callback and frames a second.
// Medians of RUNS rounds (default 5), with the lowest and highest.
// Usage: node bench/frames_bench.mjs PAGE_DIR [chrome|firefox]   (after tests/web's npm ci)
//   SCREENS=1000,1170 and GAMES=1e6,1e8 keep some.
import { openPage, sleep, waitFor } from '../tests/web/page_driver.mjs';

const [pageDir, browser = 'chrome'] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 5);
const allScreens = [
  { canvas: 1000, name: '1000 x 1040 x 1', width: 1000, height: 1040, ratio: 1 },
  { canvas: 1040, name: '1920 x 1080 x 1', width: 1920, height: 1080, ratio: 1 },
  { canvas: 1170, name: '390 x 844 x 3, a phone (touch)', width: 390, height: 844, ratio: 3, mobile: true },
  { canvas: 1500, name: '1000 x 1040 x 1.5', width: 1000, height: 1040, ratio: 1.5 },
  { canvas: 2000, name: '1000 x 1040 x 2', width: 1000, height: 1040, ratio: 2 },
];
const keep = (list, names, key) => (names ? list.filter((x) => names.split(',').includes(String(key(x)))) : list);
const screens = keep(allScreens, process.env.SCREENS, (s) => s.canvas);
const games = keep(['1e6', '1e7', '1e8'], process.env.GAMES, (g) => g);
// No build-up or fill is waited for longer than this.
const longest_wait_ms = 120000;

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const said = (v, unit) => `${median(v).toFixed(1)}${unit} (${Math.min(...v).toFixed(1)}-${Math.max(...v).toFixed(1)})`;

// What the page did from `from` to `to` (its clock): the program's turns,
// the frames it put.
const frames = (page, from, to) => page.evaluate((from, to) => {
  const turns = [];
  const t = window.Module.chaosTurns;
  for (let i = 0; i < t.length; i += 2) if (t[i] >= from && t[i] < to) turns.push(t[i + 1]);
  turns.sort((a, b) => a - b);
  const put = window.chaosFrames.filter((f) => f >= from && f < to);
  let gap = 0;
  for (let i = 1; i < put.length; ++i) gap = Math.max(gap, put[i] - put[i - 1]);
  return {
    longest: turns.length ? turns[turns.length - 1] : 0,
    median: turns.length ? turns[Math.floor(turns.length / 2)] : 0,
    rate: put.length * 1000 / (to - from),
    gap,
    first: put.length ? put[0] - from : Infinity,
    ms: to - from,
  };
}, from, to);

const now = (page) => page.evaluate(() => performance.now());
const fingerprint = (page) => page.$eval('#x-fingerprint', (f) => f.textContent);
const buildingUp = (page) => page.evaluate(() => document.body.classList.contains('running'));

// The bare twin: a whole picture of the canvas's size put every frame.
const bare = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  const canvas = document.createElement('canvas');
  const side = Math.round(Math.min(innerWidth, innerHeight) * devicePixelRatio);
  canvas.width = canvas.height = side;
  document.body.appendChild(canvas);
  const context = canvas.getContext('2d');
  const image = new ImageData(side, side);
  const words = new Uint32Array(image.data.buffer);
  const work = [];
  let frames = 0, seed = 1;
  const end = performance.now() + ms;
  const tick = (now) => {
    const began = performance.now();
    for (let i = 0; i < 20000; ++i) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      words[seed % words.length] = 0xFF000000 | seed;
    }
    context.putImageData(image, 0, 0);
    ++frames;
    work.push(performance.now() - began);
    if (now < end) requestAnimationFrame(tick);
    else {
      canvas.remove();
      work.sort((a, b) => a - b);
      resolve({ rate: frames * 1000 / ms, longest: work[work.length - 1], median: work[Math.floor(work.length / 2)] });
    }
  };
  requestAnimationFrame(tick);
}), ms);

// A key sent to the picture, from the moment it is sent on the page's clock.
const press = async (page, key) => {
  await page.focus('#canvas');
  const from = await now(page);
  await page.keyboard.press(key);
  return from;
};

for (const screen of screens) {
  const figures = {};
  const add = (key, value) => (figures[key] ||= []).push(value);
  const addFrames = (what, f) => {
    add(`${what}: longest turn`, f.longest);
    add(`${what}: median turn`, f.median);
    add(`${what}: frames a second`, f.rate);
    add(`${what}: longest gap between frames`, f.gap);
    add(`${what}: key to its first frame`, f.first);
    add(`${what}: time taken`, f.ms);
  };
  for (let run = 0; run < runs; ++run) {
    const touch = !!screen.mobile && browser !== 'firefox';
    const visit = await openPage(pageDir, { browser, viewport: { width: screen.width, height: screen.height,
      deviceScaleFactor: screen.ratio, isMobile: touch, hasTouch: touch } });
    try {
      const { page, url } = visit;
      for (const moves of games) {
        await page.goto('about:blank');
        await page.goto(`${url}#explore?preset=pentagon-phi&moves=${moves}`);
        await waitFor('the explorer drawn', async () => (await fingerprint(page)) !== '', longest_wait_ms);
        await page.evaluate(() => { window.Module.chaosTurns = []; });
        // The live fill: D, the next seed, drawn at once.
        const before = await fingerprint(page);
        const filling = await press(page, 'D');
        await waitFor('the fill', async () => { const f = await fingerprint(page); return f !== '' && f !== before; },
                      longest_wait_ms);
        addFrames(`${moves} live fill`, await frames(page, filling, await now(page)));
        // Start's build-up; at 10^8 a Pause 1.5 s into it.
        const building = await press(page, 'g');
        await waitFor('the build-up', () => buildingUp(page), longest_wait_ms);
        if (moves === '1e8') {
          await sleep(1500);
          // A phone taps the page's Pause (Firefox's driver has no touch: it
          // clicks it), found before the clock starts: finding it takes the
          // driver several round trips to the page.
          const pause = await (await page.$('#pause')).boundingBox();
          const [x, y] = [pause.x + pause.width / 2, pause.y + pause.height / 2];
          // On the page's clock: when the press reached it, and when Pause
          // turned to Go on.
          await page.evaluate(() => {
            const marks = window.chaosPauseMarks = {};
            for (const kind of ['pointerdown', 'keydown'])
              window.addEventListener(kind, () => { marks.pressed ??= performance.now(); }, { capture: true, once: true });
            const button = document.getElementById('pause');
            new MutationObserver(() => {
              if (button.getAttribute('aria-pressed') === 'true') marks.answered ??= performance.now();
            }).observe(button, { attributes: true });
          });
          const asked = await now(page);
          if (screen.mobile) await (browser === 'firefox' ? page.mouse.click(x, y) : page.touchscreen.tap(x, y));
          else await page.keyboard.press(' ');
          await waitFor('Pause answered', () => page.evaluate(() => window.chaosPauseMarks.answered !== undefined),
                        longest_wait_ms);
          const { pressed, answered } = await page.evaluate(() => window.chaosPauseMarks);
          add('1e8 a Pause answered, ms', answered - asked);
          add('1e8 a Pause answered from its press on the page, ms', answered - pressed);
          add('1e8 frames put before a Pause was answered',
              await page.evaluate((a, b) => window.chaosFrames.filter((f) => f >= a && f < b).length, asked, answered));
          addFrames('1e8 build-up, to its Pause', await frames(page, building, answered));
        } else {
          await waitFor('the build-up finished', async () => !(await buildingUp(page)), longest_wait_ms);
          addFrames(`${moves} build-up`, await frames(page, building, await now(page)));
        }
      }
      const b = await bare(page, 2200);
      add('bare twin: longest frame callback', b.longest);
      add('bare twin: median frame callback', b.median);
      add('bare twin: frames a second', b.rate);
    } finally {
      await visit.close();
    }
  }
  console.log(`${browser}, canvas ${screen.canvas} (${screen.name}), ${runs} rounds`);
  for (const [key, values] of Object.entries(figures))
    console.log(`  ${key.padEnd(52)} ${said(values, key.includes('second') ? ' fps' : key.includes('put') ? '' : ' ms')}`);
}
