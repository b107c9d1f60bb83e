// Figures of the web page in headless Chromium: page load to the first menu
// frame, frames per second during a build-up, a press 0.5 s into a build-up
// to the chooser shown (as the driver sees it, and inside the page: from the
// press event to the chooser's frame put on the canvas), the browser's CPU
// while the menu waits, a second visit with the server gone (from the
// service worker) to the first menu frame, and the size of every file of the
// page, gzipped. Medians of 10 (of 5 for the CPU). Then the first frame
// beside its bare twin, a page of one canvas whose script puts one frame of
// the page's size: each in a fresh profile, a first visit (cold) and a
// second (warm: ours from its service worker), in turn, 7 rounds.
// Usage: node bench/web_bench.mjs PAGE_DIR [first]   (after tests/web's npm ci)
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { openPage, click, showing, sleep, pressDuringBuildUp, waitFor } from '../tests/web/page_driver.mjs';

const pageDir = process.argv[2];
const summary = (name, values, unit) => {
  const v = [...values].sort((a, b) => a - b);
  const m = v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
  console.log(`${name.padEnd(48)} median ${m.toFixed(1)} ${unit}  (min ${v[0].toFixed(1)}, max ${v.at(-1).toFixed(1)}, ${v.length} runs)`);
};

// `first` after the folder: the first frames only.
if (process.argv[3] !== 'first') {
  const { page, url, close } = await openPage(pageDir);
  // Inside the page: a press made while chaosTimePress is set is timed from its
  // event to the first frame put afterwards that shows the chooser (ink in its
  // bottom line, none where the menu's second button is).
  await page.evaluateOnNewDocument(() => {
    addEventListener('pointerdown', (e) => {
      if (window.chaosTimePress) window.chaosPressedAt = e.timeStamp;
      window.chaosTimePress = false;
    }, true);
    const ink = (image, x, y, w, h) => {
      const k = image.width / 1000;
      let n = 0;
      for (let row = Math.floor(y * k); row < Math.floor((y + h) * k); ++row)
        for (let column = Math.floor(x * k); column < Math.floor((x + w) * k); ++column) {
          const i = (row * image.width + column) * 4;
          n += !(image.data[i] === 0 && image.data[i + 1] === 255 && image.data[i + 2] === 255);
        }
      return n;
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
      const result = put.call(this, image, ...rest);
      if (window.chaosPressedAt !== undefined && ink(image, 100, 870, 80, 21) > 30 && ink(image, 350, 525, 80, 24) === 0) {
        window.chaosPressToChooser = performance.now() - window.chaosPressedAt;
        window.chaosPressedAt = undefined;
      }
      return result;
    };
  });
  const loads = [], rates = [], hurries = [], inPage = [], cpus = [], offline = [];
  try {
    for (let i = 0; i < 10; ++i) {
      await page.goto(url);
      await showing(page, 'menu');
      loads.push(await page.evaluate(() => window.chaosFrames[0]));

      await click(page, 400, 310);
      await showing(page, 'chooser');
      await click(page, 200, 510, 300);
      const started = await page.evaluate(() => performance.now());
      await click(page, 500, 500, 1500);
      const frames = await page.evaluate((t) => window.chaosFrames.filter((f) => f > t + 200 && f < t + 1400).length, started);
      rates.push(frames / 1.2);
      await sleep(1000);
      await click(page, 1, 1);
      await showing(page, 'chooser');

      hurries.push(await pressDuringBuildUp(page, () => page.evaluate(() => { window.chaosTimePress = true; })));
      inPage.push(await page.evaluate(() => window.chaosPressToChooser));
    }
    const session = await page.target().createCDPSession();
    await session.send('Performance.enable');
    await click(page, 120, 885);
    await showing(page, 'menu');
    await page.mouse.move(700, 700);
    const busy = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    for (let i = 0; i < 5; ++i) {
      const a = await busy();
      await sleep(3000);
      cpus.push(((await busy()) - a) / 3 * 100);
    }
  } finally {
    await close();
  }
  for (let i = 0; i < 10; ++i) {
    const visit = await openPage(pageDir);
    try {
      await visit.page.goto(visit.url);
      await showing(visit.page, 'menu');
      await visit.page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
      while (!(await visit.page.evaluate(() => !!navigator.serviceWorker.controller))) await sleep(10);
      visit.goOffline();
      await visit.page.reload();
      await showing(visit.page, 'menu');
      offline.push(await visit.page.evaluate(() => window.chaosFrames[0]));
    } finally {
      await visit.close();
    }
  }
  summary('page load to the first menu frame', loads, 'ms');
  summary('offline second visit to the first menu frame', offline, 'ms');
  summary('frames per second during a build-up', rates, '');
  summary('press 0.5 s into a build-up to the chooser', hurries, 'ms');
  summary('the same inside the page, event to frame put', inPage, 'ms');
  summary('browser CPU while the menu waits', cpus, '% of a core');
  let raw = 0, zipped = 0;
  for (const f of (await readdir(pageDir)).filter((f) => !f.endsWith('.gz') && !f.endsWith('.br'))) {
    const bytes = await readFile(join(pageDir, f));
    raw += bytes.length;
    zipped += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`page size: ${(raw / 1024).toFixed(0)} KiB, gzipped ${(zipped / 1024).toFixed(0)} KiB`);
}

// The bare twin: one canvas, one frame of the page's colours put at once.
const bareDir = await mkdtemp(join(tmpdir(), 'chaos-bare-page-'));
// Its script a file of its own, as the server's security policy allows no inline script.
await writeFile(join(bareDir, 'index.html'), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>bare</title></head>
<body><canvas id="canvas" width="1000" height="1000"></canvas>
<script src="bare.js"></script></body></html>`);
await writeFile(join(bareDir, 'bare.js'), `const c = document.getElementById('canvas').getContext('2d');
const image = c.createImageData(1000, 1000);
for (let i = 0; i < image.data.length; i += 4) image.data.set([0, 255, 255, 255], i);
c.putImageData(image, 0, 0);
`);
// A first visit and a second, in a fresh profile: when each put its first frame.
const visits = async (dir, ours) => {
  const visit = await openPage(dir);
  try {
    const first = async () => {
      await (ours ? showing(visit.page, 'menu') : waitFor('the bare frame', () => visit.page.evaluate(() => window.chaosFrames.length > 0)));
      return visit.page.evaluate(() => window.chaosFrames[0]);
    };
    await visit.page.goto(visit.url);
    const cold = await first();
    if (ours) while (!(await visit.page.evaluate(() => !!navigator.serviceWorker.controller))) await sleep(10);
    await visit.page.reload();
    return [cold, await first()];
  } finally {
    await visit.close();
  }
};
const firsts = { ours: [[], []], bare: [[], []] };
try {
  for (let i = 0; i < 7; ++i)
    for (const [name, dir] of [['ours', pageDir], ['bare', bareDir]]) {
      const [cold, warm] = await visits(dir, name === 'ours');
      firsts[name][0].push(cold);
      firsts[name][1].push(warm);
    }
} finally {
  await rm(bareDir, { recursive: true, force: true });
}
const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
['cold', 'warm'].forEach((kind, k) => {
  summary(`first menu frame, ${kind}`, firsts.ours[k], 'ms');
  summary(`  the bare page's first frame, ${kind}`, firsts.bare[k], 'ms');
  console.log(`  ratio ${(median(firsts.ours[k]) / median(firsts.bare[k])).toFixed(2)}`);
});
