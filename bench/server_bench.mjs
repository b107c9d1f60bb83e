// The page's server under 500 requests at once for its largest file: the
// server's peak resident memory and the time until every answer is in,
// medians of RUNS (default 5) with their range.
// Usage: node bench/server_bench.mjs [PAGE_FOLDER] [RUNS]
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { Agent, get } from 'node:http';
import { join } from 'node:path';

const folder = process.argv[2] || 'build-web/page';
const runs = Number(process.argv[3] || 5);
const concurrent = 500;
const largest = readdirSync(folder).filter((f) => !f.endsWith('.gz') && !f.endsWith('.br'))
  .map((f) => ({ f, size: statSync(join(folder, f)).size })).sort((a, b) => b.size - a.size)[0];

const peakKiB = (pid) => Number(/VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);

async function once() {
  const server = spawn(process.execPath, [new URL('../src/platform/web/serve.mjs', import.meta.url).pathname, folder, '0']);
  const port = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(/:(\d+)\//.exec(String(d))[1])));
  const before = peakKiB(server.pid);
  const agent = new Agent({ maxSockets: Infinity });
  const start = performance.now();
  await Promise.all(Array.from({ length: concurrent }, () => new Promise((resolve, reject) => {
    get({ host: '127.0.0.1', port, path: `/${largest.f}`, agent }, (response) => {
      response.on('data', () => {});
      response.on('end', resolve);
    }).on('error', reject);
  })));
  const ms = performance.now() - start;
  const peak = peakKiB(server.pid);
  server.kill();
  return { ms, peak, before };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const results = [];
for (let i = 0; i < runs; ++i) results.push(await once());
const mib = (kib) => (kib / 1024).toFixed(1);
const peaks = results.map((r) => r.peak), times = results.map((r) => r.ms);
console.log(`${concurrent} requests at once for ${largest.f} (${largest.size} bytes), ${runs} runs:`);
console.log(`  server peak memory: ${mib(median(peaks))} MiB (${mib(Math.min(...peaks))}-${mib(Math.max(...peaks))}),` +
            ` idle ${mib(median(results.map((r) => r.before)))} MiB`);
console.log(`  all answered in: ${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)})`);
