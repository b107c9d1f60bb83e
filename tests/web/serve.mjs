// A static server for the web page on 127.0.0.1. Where a file has a brotli
// or gzip copy beside it and the browser takes that encoding, the copy is sent.
// Usage: node serve.mjs FOLDER PORT   (PORT 0 picks a free port; the address
// is printed as the first line)
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

async function body(folder, file, accepted) {
  for (const [encoding, suffix] of encodings) {
    if (!accepted.includes(encoding)) continue;
    try {
      return { data: await readFile(join(folder, file + suffix)), encoding };
    } catch {
      // no copy in this encoding
    }
  }
  return { data: await readFile(join(folder, file)) };
}

export function serve(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (path.includes('..')) {
      response.writeHead(400).end();
      return;
    }
    const file = path.endsWith('/') ? path + 'index.html' : path;
    try {
      const { data, encoding } = await body(folder, file, String(request.headers['accept-encoding'] || ''));
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
      if (encoding) {
        headers['Content-Encoding'] = encoding;
        headers.Vary = 'Accept-Encoding';
      }
      response.writeHead(200, headers);
      response.end(data);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && process.argv[1].endsWith('serve.mjs')) {
  const server = await serve(process.argv[2] || '.', Number(process.argv[3] || 8000));
  console.log(`Chaos Game: http://127.0.0.1:${server.address().port}/`);
}
