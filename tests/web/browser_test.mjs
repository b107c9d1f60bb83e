// The web page in headless Chromium: the menu, a lit frame under the pointer,
// every screen reached by clicks, the drawings of runs.json run to the end
// and compared byte for byte with the desktop's pages, a press during a
// build-up, and "+ Quit".
// Usage: node browser_test.mjs PAGE_DIR REFERENCE_DIR
// (WEB_SHOTS=FOLDER also saves screenshots there)
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { openPage, pixel, same, DARKGRAY, CYAN, waitFor, canvasRgb, click, showing, sleep, pressDuringBuildUp }
  from './page_driver.mjs';

const [pageDir, referenceDir] = process.argv.slice(2);
const runs = JSON.parse(await readFile(join(referenceDir, 'runs.json'), 'utf8'));
const { page, url, close } = await openPage(pageDir);
let failed = false;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failed ||= !ok;
};

try {
  await page.goto(url);
  await showing(page, 'menu');
  check(true, 'load shows the menu');
  const shot = async (name) => process.env.WEB_SHOTS && page.screenshot({ path: join(process.env.WEB_SHOTS, name) });
  await shot('menu.png');

  await page.mouse.move(400, 310);
  await waitFor('the lit + Start frame', async () => same(await pixel(page, 400, 280), DARKGRAY));
  check(same(await pixel(page, 400, 355), CYAN), 'hover lights the + Start frame and no other');

  await click(page, 400, 310);
  await showing(page, 'chooser');
  for (const run of runs) {
    await click(page, run.button[0], run.button[1], 300);
    for (const key of run.keys) await page.keyboard.press(key === '\r' ? 'Enter' : key);
    if (run.keys) await sleep(2000);  // "Too large!" for 1.3 s, then the placement prompt
    for (const [x, y] of run.presses) await click(page, x, y, 100);
    await sleep(run.moves / 50 + 700);  // 50,000 moves a second
    const shown = await canvasRgb(page);
    const expected = await readFile(join(referenceDir, `${run.name}.rgb`));
    let differing = 0;
    for (let i = 0; i < shown.length; i += 3)
      differing += shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2];
    check(differing === 0, `${run.name}: the finished page is the desktop's (${differing} pixels differ)`);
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
  await page.mouse.click(600, 600, { button: 'right' });
  await showing(page, 'menu');
  await click(page, 400, 460);
  await showing(page, 'credits');
  await sleep(300);
  await click(page, 10, 10);
  await showing(page, 'menu');
  check(true, 'chooser, explanation (left with the right button) and credits reached and left');

  await click(page, 400, 540);
  await waitFor('the ended line', async () =>
    (await page.$eval('#status', (e) => e.textContent)).includes('The program has ended'));
  check(true, '+ Quit ends the program and the page says so');
  await shot('ended.png');
} catch (e) {
  check(false, e.message);
} finally {
  await close();
}
process.exit(failed ? 1 : 0);
