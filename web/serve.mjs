// Serves the browser build on this machine only. Used by `make serve-web` and by the tests.
// Usage: node web/serve.mjs [FOLDER] [PORT]
//
// A file with a Brotli (.br) or gzip (.gz) twin beside it goes as that twin to a browser that
// takes it. Every answer carries a validator and asks the browser to check it before reusing
// a copy: the files keep their names from build to build, and a check costs one round trip
// with no body, while the offline copy (sw.js) needs no network at all.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  // The right type lets the browser compile the module while it downloads.
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};
// The page's own preloads (web/index.html), told with its answer's headers.
const kEarly = ['<aircup.js>; rel=preload; as=script', '<aircup.wasm>; rel=preload; as=fetch; crossorigin',
  '<aircup.data>; rel=preload; as=fetch; crossorigin'].join(', ');
// Best first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The codings a request's Accept-Encoding takes, by name ("*" stands for any other).
export function acceptedEncodings(header = '') {
  const taken = new Map();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    taken.set(name, q ? Number(q.slice(2)) : 1);
  }
  return (coding) => (taken.get(coding) ?? taken.get('*') ?? 0) > 0;
}

function fileAt(path) {
  try {
    const st = statSync(path);
    return st.isFile() ? st : null;
  } catch {
    return null;
  }
}

export function startServer(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const original = fileAt(file);
    if (!original) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const takes = acceptedEncodings(req.headers['accept-encoding']);
    let sent = file, st = original, coding = null;
    for (const [name, ext] of kEncodings) {
      const twin = takes(name) && fileAt(file + ext);
      if (twin && twin.mtimeMs >= original.mtimeMs) {
        sent = file + ext;
        st = twin;
        coding = name;
        break;
      }
    }
    const etag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}${coding ? '-' + coding : ''}"`;
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (coding) headers['Content-Encoding'] = coding;
    // The page's own files start downloading as soon as its first bytes arrive, before the
    // browser has read a line of it.
    if (extname(file) === '.html') headers.Link = kEarly;
    const known = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
    if (known.includes(etag) || known.includes('*')) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(sent).pipe(res);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2] || 'build/web/dist';
  const port = Number(process.argv[3] || process.env.PORT || 8080);
  const server = await startServer(folder, port);
  const { address, port: bound } = server.address();
  console.log(`aircup: serving ${folder} on http://${address}:${bound}/ (Ctrl+C stops)`);
}
