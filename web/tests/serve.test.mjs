// What the build writes for a phone's link and how `make serve-web` sends it: compressed twins
// chosen by what the browser takes, the right types, and validators that make a second visit
// cheap.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { startServer } from '../serve.mjs';
import { distDir } from './harness.mjs';

let server, port;
before(async () => {
  server = await startServer(distDir, 0);
  port = server.address().port;
});
after(async () => {
  await new Promise((done) => server?.close(done));
});

function get(path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

const kDecode = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };

test('the build writes Brotli and gzip twins of what they shrink, and none of pictures', () => {
  for (const file of ['index.html', 'aircup.js', 'aircup.wasm', 'aircup.data', 'sw.js', 'manifest.webmanifest'])
    for (const ext of ['.br', '.gz']) assert.ok(existsSync(join(distDir, file + ext)), `${file}${ext}`);
  for (const file of ['icon-192.png', 'icon-512.png', 'favicon.ico'])
    assert.ok(existsSync(join(distDir, file)) && !existsSync(join(distDir, file + '.br')), file);
});

const kAccepts = [
  { accept: 'gzip, deflate, br', sent: 'br' },
  { accept: 'gzip', sent: 'gzip' },
  { accept: 'br;q=0, gzip;q=0.5', sent: 'gzip' },
  { accept: 'br;q=0, *', sent: 'gzip' },
  { accept: '*', sent: 'br' },
  { accept: 'identity', sent: undefined },
  { accept: 'br;q=0, gzip;q=0', sent: undefined },
  { accept: undefined, sent: undefined },
];

test('each file goes in the best coding the browser takes, with its type, and decodes to the file', async () => {
  const wasm = readFileSync(join(distDir, 'aircup.wasm'));
  for (const { accept, sent } of kAccepts) {
    const res = await get('/aircup.wasm', accept === undefined ? {} : { 'Accept-Encoding': accept });
    assert.equal(res.status, 200, String(accept));
    assert.equal(res.headers['content-encoding'], sent, `Accept-Encoding: ${accept}`);
    assert.equal(res.headers['content-type'], 'application/wasm');
    assert.equal(Number(res.headers['content-length']), res.body.length);
    assert.match(res.headers.vary ?? '', /Accept-Encoding/);
    assert.ok(kDecode[sent](res.body).equals(wasm), `the file itself, from ${sent ?? 'the plain file'}`);
  }
  const kTypes = { '/': 'text/html', '/aircup.js': 'text/javascript', '/sw.js': 'text/javascript',
    '/manifest.webmanifest': 'application/manifest+json', '/icon-192.png': 'image/png', '/favicon.ico': 'image/x-icon' };
  for (const [path, type] of Object.entries(kTypes)) {
    const res = await get(path, { 'Accept-Encoding': 'br' });
    assert.equal(res.status, 200, path);
    assert.ok(res.headers['content-type'].startsWith(type), `${path} is ${type}`);
    assert.equal(res.headers['content-encoding'], path.match(/\.(png|ico)$/) ? undefined : 'br', path);
  }
  // The page's answer names what the page preloads, so the downloads start with its first bytes.
  const page = await get('/');
  const told = (page.headers.link ?? '').split(',').map((l) => l.trim()).sort();
  const preloads = [...page.body.toString().matchAll(/<link rel="preload" href="([^"]+)" as="(\w+)"[^>]*?( crossorigin)?>/g)]
    .map(([, href, as, cors]) => `<${href}>; rel=preload; as=${as}${cors ? '; crossorigin' : ''}`).sort();
  assert.equal(preloads.length, 3, 'the page preloads its script, module and data');
  assert.deepEqual(told, preloads);
});

test('a copy the browser holds is checked, not sent again', async () => {
  const first = await get('/aircup.data', { 'Accept-Encoding': 'br' });
  assert.equal(first.headers['cache-control'], 'no-cache', 'checked before every use: the name stays from build to build');
  assert.ok(first.headers.etag);
  const again = await get('/aircup.data', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const otherCoding = await get('/aircup.data', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.equal(otherCoding.status, 200, 'a copy in another coding is another copy');
  const head = await get('/aircup.data', { 'Accept-Encoding': 'br' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(head.headers['content-length'], first.headers['content-length']);
});

test('nothing outside the build is served', async () => {
  assert.equal((await get('/missing.js')).status, 404);
  assert.equal((await get('/..%2f..%2f..%2fetc%2fpasswd')).status, 403);
  assert.equal((await get('/', {}, 'POST')).status, 405);
});
