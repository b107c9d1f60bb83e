import { openPage, sleep, waitFor } from '../tests/web/page_driver.mjs';
const [pageDir, browser = 'chrome', w = '390', h = '844', r = '3', moves = '1e6', mode = 'D'] = process.argv.slice(2);
const touch = r === '3';
const visit = await openPage(pageDir, { browser, viewport: { width: +w, height: +h, deviceScaleFactor: +r, isMobile: touch, hasTouch: touch } });
const { page, url } = visit;
const fingerprint = () => page.$eval('#x-fingerprint', (f) => f.textContent);
for (let round = 0; round < 3; ++round) {
  await page.goto('about:blank');
  await page.goto(`${url}#explore?preset=pentagon-phi&moves=${moves}`);
  await waitFor('drawn', async () => (await fingerprint()) !== '', 60000);
  await page.evaluate(() => { window.Module.chaosTurns = []; window.Module.chaosMarks = []; });
  const before = await fingerprint();
  await page.focus('#canvas');
  await page.keyboard.press(mode);
  if (mode === 'D') await waitFor('fill', async () => { const f = await fingerprint(); return f !== '' && f !== before; }, 60000);
  else { await sleep(500); await waitFor('built', async () => !(await page.evaluate(() => document.body.classList.contains('running'))), 60000); }
  const out = await page.evaluate(() => {
    const t = window.Module.chaosTurns, m = window.Module.chaosMarks, res = [];
    for (let i = 0; i < t.length; i += 2) if (t[i + 1] > 12) {
      const marks = [];
      for (let j = 0; j < m.length; j += 3) if (m[j] >= t[i] && m[j] < t[i] + t[i + 1]) marks.push(`${m[j + 1]} @${(m[j] - t[i]).toFixed(1)} ${m[j + 2].toFixed(1)}`);
      res.push(`turn ${t[i + 1].toFixed(1)} ms: ${marks.join(', ')}`);
    }
    return res;
  });
  console.log(`round ${round}:\n  ` + out.join('\n  '));
}
await visit.close();
