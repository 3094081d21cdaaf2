#!/usr/bin/env node
// Serves a folder of static files on the loopback interface only, as any web
// host would serve the game's site (the right content types, gzip for those
// who ask). `node tools/web-serve.mjs FOLDER [PORT]` prints the address;
// tests import serve() and get a port of their own.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
  '.xml': 'application/xml',
  '.mp4': 'video/mp4',
};

// The file under `root` a request path names, or null for one outside it.
export function fileFor(root, path) {
  let decoded;
  try {
    decoded = decodeURIComponent(path.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = normalize(join(root, decoded.endsWith('/') ? `${decoded}index.html` : decoded));
  return file === root || file.startsWith(root + sep) ? file : null;
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  // Compressed once per file version, as a host compresses ahead of time.
  const compressed = new Map();
  const gzipped = (file, body, modified) => {
    const kept = compressed.get(file);
    if (kept && kept.modified === modified) return kept.body;
    const made = gzipSync(body);
    compressed.set(file, { modified, body: made });
    return made;
  };
  const server = createServer(async (request, response) => {
    const file = fileFor(root, request.url ?? '/');
    let body;
    let modified = 0;
    try {
      const found = file ? await stat(file) : null;
      if (!found || !found.isFile()) throw new Error('not a file');
      modified = found.mtimeMs;
      body = await readFile(file);
    } catch {
      response.writeHead(404, { 'content-type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const headers = {
      'content-type': types[extname(file)] ?? 'application/octet-stream',
      'cache-control': 'no-cache',
      'x-content-type-options': 'nosniff',
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && !file.endsWith('.png')) {
      body = gzipped(file, body, modified);
      headers['content-encoding'] = 'gzip';
    }
    headers['content-length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: web-serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`Snake Grid is served on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
