// Finishes a browser build's folder: the service worker with the list of the build's files and
// a version derived from their contents, and a Brotli and a gzip twin beside every file they
// make smaller, for the server to send to browsers that take them. Files already compressed
// (PNG and the icon made of PNGs) have no twins.
//
//   node web/make-dist.mjs DIST
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const kTwins = {
  '.br': (body) => brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }),
  '.gz': (body) => gzipSync(body, { level: 9 }),
};
const kStored = new Set(['.png', '.ico']);
const kWorker = 'sw.js';

const dist = process.argv[2];
if (!dist || !existsSync(dist)) {
  console.error('usage: node web/make-dist.mjs DIST');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const sha256 = (body) => createHash('sha256').update(body).digest('hex');
const isTwin = (name) => Object.keys(kTwins).includes(extname(name));

const names = readdirSync(dist).filter((n) => statSync(join(dist, n)).isFile() && !n.startsWith('.')).sort();
const originals = names.filter((n) => !isTwin(n) && n !== kWorker);

// The worker names every file of the build; its version changes with any of them and with the
// worker's own code.
const files = Object.fromEntries(originals.map((n) => [n, sha256(readFileSync(join(dist, n)))]));
const template = readFileSync(join(here, kWorker), 'utf8');
const version = sha256(JSON.stringify(files) + template).slice(0, 16);
const line = /^const kBuild = .*;$/m;
if (!line.test(template)) throw new Error(`${kWorker} has no "const kBuild = ...;" line`);
const worker = template.replace(line, () => `const kBuild = ${JSON.stringify({ version, files })};`);
const workerPath = join(dist, kWorker);
if (!existsSync(workerPath) || readFileSync(workerPath, 'utf8') !== worker) writeFileSync(workerPath, worker);

// Twins are made again only when their original is newer; a twin without an original goes.
for (const name of names.filter(isTwin))
  if (!existsSync(join(dist, name.slice(0, -extname(name).length)))) rmSync(join(dist, name));
let plain = 0, sent = 0;
for (const name of [...originals, kWorker]) {
  const path = join(dist, name);
  const size = statSync(path).size;
  plain += size;
  let best = size;
  for (const [ext, compress] of Object.entries(kTwins)) {
    const twin = path + ext;
    if (kStored.has(extname(name))) {
      rmSync(twin, { force: true });
      continue;
    }
    if (!existsSync(twin) || statSync(twin).mtimeMs < statSync(path).mtimeMs) {
      const body = compress(readFileSync(path));
      if (body.length < size) writeFileSync(twin, body);
      else rmSync(twin, { force: true });
    }
    if (existsSync(twin)) best = Math.min(best, statSync(twin).size);
  }
  sent += best;
  console.log(`${name.padEnd(22)} ${String(size).padStart(9)} bytes, ${String(best).padStart(9)} sent compressed`);
}
console.log(`${'together'.padEnd(22)} ${String(plain).padStart(9)} bytes, ${String(sent).padStart(9)} sent compressed`);
console.log(`offline copy: build ${version}, ${originals.length} files`);
