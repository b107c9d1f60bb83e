// The page's server against requests a browser never sends: each gets its
// answer and the server goes on serving.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { spawnSync } from 'node:child_process';
import { mkdtemp, rm, writeFile, symlink, mkdir, utimes } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serve, acceptedEncodings } from '../../src/platform/web/serve.mjs';

const serverScript = new URL('../../src/platform/web/serve.mjs', import.meta.url).pathname;
const PAGE = '<!DOCTYPE html><title>page</title>';
const SCRIPT = 'console.log("the program");'.repeat(40);
let work, server, port;

before(async () => {
  work = await mkdtemp(join(tmpdir(), 'chaos-serve-'));
  const page = join(work, 'page');
  await mkdir(join(page, 'sub'), { recursive: true });
  await writeFile(join(page, 'index.html'), PAGE);
  await writeFile(join(page, 'sub', 'index.html'), 'sub');
  await writeFile(join(page, 'chaos-game.js'), SCRIPT);
  await writeFile(join(page, 'chaos-game.js.br'), brotliCompressSync(SCRIPT));
  await writeFile(join(page, 'chaos-game.js.gz'), gzipSync(SCRIPT));
  await writeFile(join(work, 'secret.txt'), 'outside the folder');
  await symlink(join(work, 'secret.txt'), join(page, 'link.txt'));
  await symlink(work, join(page, 'up'));
  // A sibling folder whose name begins as the page's does.
  await mkdir(join(work, 'pages'));
  await writeFile(join(work, 'pages', 'secret.txt'), 'outside the folder');
  await symlink(join(work, 'pages'), join(page, 'sibling'));
  server = await serve(page, 0);
  port = server.address().port;
});

after(async () => {
  server.close();
  await rm(work, { recursive: true, force: true });
});

// Sends `text` as it stands and returns the status and the whole answer.
function raw(text) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (c) => chunks.push(c));
    socket.on('end', () => {
      const answer = Buffer.concat(chunks);
      resolve({ status: Number(/^HTTP\/1\.1 (\d+)/.exec(answer.toString('latin1'))?.[1]), answer });
    });
    socket.on('error', reject);
    socket.setTimeout(10000, () => socket.destroy(new Error(`no answer to ${JSON.stringify(text.slice(0, 40))}`)));
    socket.write(text);
  });
}

const get = (target, method = 'GET', headers = '') =>
  raw(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${headers}\r\n`);

const body = (answer) => answer.subarray(answer.indexOf('\r\n\r\n') + 4);
const header = (answer, name) =>
  new RegExp(`^${name}: (.*)\r$`, 'mi').exec(answer.subarray(0, answer.indexOf('\r\n\r\n') + 2).toString('latin1'))?.[1];

// What the browser is told of every answer: no sniffing, no referrer, the
// page's policy, and nothing that keeps it out of other sites' frames.
function assertSecured(answer, what) {
  assert.equal(header(answer, 'X-Content-Type-Options'), 'nosniff', what);
  assert.equal(header(answer, 'Referrer-Policy'), 'no-referrer', what);
  const policy = header(answer, 'Content-Security-Policy') || '';
  for (const directive of ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'",
                           "base-uri 'none'", "form-action 'none'"])
    assert.ok(policy.split('; ').includes(directive), `${what}: ${directive} in ${policy}`);
  assert.ok(!policy.includes('frame-ancestors') && !header(answer, 'X-Frame-Options'), `${what} may be framed`);
}

test('bad requests get their status and the server goes on', async () => {
  const cases = [
    ['/%', 'GET', 400],
    ['/%zz', 'GET', 400],
    ['/%E0%A4%A', 'GET', 400],
    ['/index.html%00.png', 'GET', 400],
    ['http://[', 'GET', 400],
    ['/../secret.txt', 'GET', 404],
    ['/%2e%2e/secret.txt', 'GET', 404],
    ['/..%2fsecret.txt', 'GET', 404],
    ['/link.txt', 'GET', 404],
    ['/up/secret.txt', 'GET', 404],
    ['/sibling/secret.txt', 'GET', 404],
    ['/sub', 'GET', 404],
    ['/missing.js', 'GET', 404],
    ['/', 'POST', 405],
    ['/index.html', 'DELETE', 405],
    ['/index.html', 'PUT', 405],
    ['/', 'GET', 200],
    ['/sub/', 'GET', 200],
    ['http://127.0.0.1/index.html', 'GET', 200],
  ];
  for (const [target, method, status] of cases) {
    const { status: got, answer } = await get(target, method);
    assert.equal(got, status, `${method} ${target}`);
    assertSecured(answer, `${method} ${target}`);
    if (status !== 200) assert.ok(!answer.includes('outside the folder'), `${method} ${target} leaked a file`);
  }
  const garbage = await raw('\x16\x03\x01 not http at all\r\n\r\n');
  assert.equal(garbage.status, 400);
  const { status, answer } = await get('/');
  assert.equal(status, 200);
  assert.equal(body(answer).toString(), PAGE);
});

test('a client that never finishes its request holds up no one else', async () => {
  const slow = connect(port, '127.0.0.1');
  await new Promise((resolve) => slow.on('connect', resolve));
  slow.write('GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n');
  const { status, answer } = await get('/index.html');
  assert.equal(status, 200);
  assert.equal(body(answer).toString(), PAGE);
  slow.destroy();
});

test('HEAD gives the headers of GET and no body', async () => {
  const { status, answer } = await get('/index.html', 'HEAD');
  assert.equal(status, 200);
  assert.match(answer.toString(), new RegExp(`Content-Length: ${PAGE.length}\r\n`));
  assert.equal(body(answer).length, 0);
});

// A copy the browser kept is confirmed without its bytes, for as long as it
// is this file and this encoding; a changed file is sent whole again.
test('a kept copy is confirmed with 304 until the file changes', async () => {
  const tagOf = (answer) => /ETag: (\S+)/.exec(answer.toString('latin1'))?.[1];
  const first = await get('/chaos-game.js', 'GET', 'Accept-Encoding: br\r\n');
  const tag = tagOf(first.answer);
  assert.match(first.answer.toString('latin1'), /Cache-Control: no-cache/);
  const cases = [
    [`If-None-Match: ${tag}\r\nAccept-Encoding: br\r\n`, 304],
    [`If-None-Match: "other", ${tag}\r\nAccept-Encoding: br\r\n`, 304],
    [`If-None-Match: ${tag}\r\nAccept-Encoding: gzip\r\n`, 200],
    ['If-None-Match: "other"\r\nAccept-Encoding: br\r\n', 200],
  ];
  for (const [headers, status] of cases) {
    const { status: got, answer } = await get('/chaos-game.js', 'GET', headers);
    assert.equal(got, status, headers);
    if (status === 304) assert.equal(body(answer).length, 0, headers);
    assertSecured(answer, headers);
  }
  const page = join(work, 'page', 'index.html');
  const before = tagOf((await get('/index.html')).answer);
  await writeFile(page, PAGE + '<p>new build</p>');
  const { status, answer } = await get('/index.html', 'GET', `If-None-Match: ${before}\r\n`);
  assert.equal(status, 200);
  assert.notEqual(tagOf(answer), before);
  // Rewritten at the same size, a file is still another.
  const sameSize = tagOf(answer);
  await writeFile(page, PAGE + '<p>new again</p>');
  const later = new Date(Date.now() + 5000);
  await utimes(page, later, later);
  const again = await get('/index.html', 'GET', `If-None-Match: ${sameSize}\r\n`);
  assert.equal(again.status, 200);
  assert.equal(body(again.answer).toString(), PAGE + '<p>new again</p>');
  await writeFile(page, PAGE);
});

test('each Accept-Encoding a browser sends gets a copy it can read', async () => {
  const cases = [
    ['', null],
    ['gzip', 'gzip'],
    ['br', 'br'],
    ['gzip, deflate, br', 'br'],
    ['br;q=0, gzip', 'gzip'],
    ['identity', null],
  ];
  for (const [header, encoding] of cases) {
    const { status, answer } = await get('/chaos-game.js', 'GET', header ? `Accept-Encoding: ${header}\r\n` : '');
    assert.equal(status, 200, header);
    const sent = /Content-Encoding: (\S+)/.exec(answer.toString('latin1'))?.[1] || null;
    assert.equal(sent, encoding, header);
    const data = body(answer);
    const plain = encoding === 'br' ? brotliDecompressSync(data) : encoding === 'gzip' ? gunzipSync(data) : data;
    assert.equal(plain.toString(), SCRIPT, header);
  }
  assert.deepEqual([...acceptedEncodings(' GZIP ;q=0.5 , br;q=0.0')], ['gzip']);
});

test('a bad port on the command line is one line and status 2', () => {
  for (const port of ['abc', '-1', '70000', '80.5', '']) {
    const run = spawnSync(process.execPath, [serverScript, work, port], { encoding: 'utf8', timeout: 10000 });
    assert.equal(run.status, 2, `port "${port}": ${run.stderr}`);
    assert.equal(run.stderr.trim().split('\n').length, 1, run.stderr);
    assert.match(run.stderr, /port must be a number from 0 to 65535/);
  }
  const taken = spawnSync(process.execPath, [serverScript, work, String(port)], { encoding: 'utf8', timeout: 10000 });
  assert.equal(taken.status, 1, taken.stderr);
  assert.match(taken.stderr.trim(), /^serve\.mjs: cannot serve .* EADDRINUSE$/);
});
