// A static server for the web page on 127.0.0.1. Where a file has a brotli
// or gzip copy beside it and the browser takes that encoding, the copy is sent.
// It serves only files whose real path lies inside its folder, streams them,
// answers GET and HEAD only, and a malformed request gets 400 while the
// server goes on. Every answer carries the page's security headers.
// Usage: node serve.mjs FOLDER [PORT]   (PORT 0 picks a free port; default
// 8000; the address is printed as the first line)
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// No type guessed from a file's bytes, no address handed on to other sites,
// and the page's policy: everything it loads from this server alone, its
// program compiled from the bytes it checked, no plug-ins, no other base
// address and no form sent anywhere. Styles may be inline (the page has its
// own); other sites may still show the page in a frame.
export const securityHeaders = {
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
    "style-src 'self' 'unsafe-inline'; object-src 'none'; base-uri 'none'; form-action 'none'",
};

// The encodings an Accept-Encoding header takes: those named without q=0.
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.toLowerCase().split(';').map((p) => p.trim());
    const q = params.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// The decoded path of a request's target (origin or absolute form), or null
// when it cannot be read.
export function requestPath(target) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(target, 'http://page').pathname);
  } catch {
    return null;
  }
  return pathname.includes('\0') ? null : pathname;
}

// The real path of a regular file named `name` inside `root` (itself a real
// path), or null: nothing outside the folder, through a symbolic link or not.
async function fileInside(root, name) {
  try {
    const real = await realpath(join(root, name));
    if (!real.startsWith(root + sep)) return null;
    const info = await stat(real);
    return info.isFile() ? { path: real, size: info.size, modified: info.mtimeMs } : null;
  } catch {
    return null;
  }
}

// The file to send for a path: its compressed copy where the browser takes one.
async function choose(root, path, accepted) {
  const name = path.endsWith('/') ? path + 'index.html' : path;
  const file = await fileInside(root, name);
  if (!file) return null;
  for (const [encoding, suffix] of encodings) {
    if (!accepted.has(encoding)) continue;
    const copy = await fileInside(root, name + suffix);
    if (copy) return { ...copy, name, encoding };
  }
  return { ...file, name };
}

export async function serve(folder, port = 0) {
  const root = await realpath(resolve(folder));
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { ...securityHeaders, Allow: 'GET, HEAD' }).end();
      return;
    }
    const path = requestPath(request.url);
    if (path === null) {
      response.writeHead(400, securityHeaders).end();
      return;
    }
    const file = await choose(root, path, acceptedEncodings(request.headers['accept-encoding']));
    if (!file) {
      response.writeHead(404, securityHeaders).end();
      return;
    }
    // Browsers keep a copy and ask each time whether it is still this one:
    // a new build is seen at once, an unchanged file costs no bytes.
    const tag = `"${file.size.toString(16)}-${Math.floor(file.modified).toString(16)}-${file.encoding || 'identity'}"`;
    const headers = {
      ...securityHeaders,
      'Content-Type': types[extname(file.name)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (file.encoding) headers['Content-Encoding'] = file.encoding;
    const known = (request.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (known.includes(tag) || known.includes('*')) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = file.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = createReadStream(file.path);
    stream.on('error', () => response.destroy());
    stream.pipe(response);
  });
  // A client that never finishes its request is let go.
  server.headersTimeout = 10000;
  server.requestTimeout = 30000;
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', failed);
      done();
    });
  });
  return server;
}

// The port a command line names, or null.
export function parsePort(text) {
  return /^[0-9]{1,5}$/.test(text) && Number(text) <= 65535 ? Number(text) : null;
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const [folder = '.', portText = '8000'] = process.argv.slice(2);
  const port = parsePort(portText);
  if (port === null) {
    console.error(`serve.mjs: the port must be a number from 0 to 65535, not "${portText}"`);
    process.exit(2);
  }
  try {
    const server = await serve(folder, port);
    console.log(`Chaos Game: http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    console.error(`serve.mjs: cannot serve ${folder} on port ${port}: ${error.code || error.message}`);
    process.exit(1);
  }
}
