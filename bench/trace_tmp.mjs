import { openPage, showing } from '../tests/web/page_driver.mjs';
const { page, url, close } = await openPage(process.argv[2]);
await page.evaluateOnNewDocument(() => {
  window.marks = {};
  const mark = (n) => { if (!(n in window.marks)) window.marks[n] = performance.now(); };
  const cs = WebAssembly.compileStreaming, c = WebAssembly.compile, inst = WebAssembly.instantiate;
  WebAssembly.compileStreaming = function (...a) { mark('compileStreaming called'); return cs.apply(this, a).then((m) => { mark('compileStreaming done'); return m; }); };
  WebAssembly.compile = function (...a) { mark('compile called'); return c.apply(this, a).then((m) => { mark('compile done'); return m; }); };
  WebAssembly.instantiate = function (...a) { mark('instantiate called'); return inst.apply(this, a).then((m) => { mark('instantiate done'); return m; }); };
  const dig = crypto.subtle.digest.bind(crypto.subtle);
  let n = 0;
  crypto.subtle.digest = function (...a) { const k = n++; mark('digest' + k + ' called ' + a[1].byteLength); return dig(...a).then((d) => { mark('digest' + k + ' done'); return d; }); };
  const ac = Element.prototype.appendChild;
  Node.prototype.appendChild = function (x) { if (x.tagName === 'SCRIPT') mark('script appended'); const r = ac.call(this, x); if (x.tagName === 'SCRIPT') mark('script ran'); return r; };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) { mark('first put'); return put.apply(this, a); };
  document.addEventListener('DOMContentLoaded', () => mark('DOMContentLoaded'));
});
for (let i = 0; i < 4; ++i) {
  await page.goto(url);
  await showing(page, 'menu');
  const r = await page.evaluate(() => {
    const out = { ...window.marks };
    for (const e of performance.getEntriesByType('resource')) out['res ' + e.name.split('/').pop().split('?')[0] + ' start'] = e.startTime, out['res ' + e.name.split('/').pop().split('?')[0] + ' end'] = e.responseEnd;
    const nav = performance.getEntriesByType('navigation')[0];
    out['nav responseEnd'] = nav.responseEnd;
    return out;
  });
  console.log("visit", i);
  for (const [k, v] of Object.entries(r).sort((a, b) => a[1] - b[1])) console.log(v.toFixed(1).padStart(8), k);
}
await close();
