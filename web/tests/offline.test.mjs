// The page as an app on a phone: installable from its manifest, kept whole for playing offline,
// replaced whole by a new build, and playable all the same where nothing can be kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { Phone, distDir, startLab } from './harness.mjs';
import { tapEntity } from './play.mjs';
import { decodePng } from './png.mjs';

// The server serves `live`, which each test fills with the build or a variant of it.
const root = mkdtempSync(join(tmpdir(), 'aircup-offline-'));
const live = join(root, 'live');
let lab;
before(async () => {
  serveBuild();
  lab = await startLab({ folder: live });
});
after(async () => {
  await lab?.close();
  rmSync(root, { recursive: true, force: true });
});

function serveBuild(from = distDir) {
  rmSync(live, { recursive: true, force: true });
  cpSync(from, live, { recursive: true, preserveTimestamps: true });
}

// A build that differs from the real one in its page and its script, finished as the build
// finishes one (its offline copy's list, its compressed twins).
function newerBuild() {
  const folder = join(root, 'newer');
  rmSync(folder, { recursive: true, force: true });
  cpSync(distDir, folder, { recursive: true, preserveTimestamps: true });
  const page = join(folder, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="aircup-build" content="newer">'));
  appendFileSync(join(folder, 'aircup.js'), '\nwindow.aircupNewerScript = true;\n');
  execFileSync(process.execPath, [fileURLToPath(new URL('../make-dist.mjs', import.meta.url)), folder]);
  return folder;
}

function buildOf(folder) {
  return JSON.parse(readFileSync(join(folder, 'sw.js'), 'utf8').match(/^const kBuild = (.*);$/m)[1]);
}

// Which build the page runs: its page and its script, which must come from the same one.
function pageBuild(phone) {
  return phone.page.evaluate(() => ({ page: !!document.querySelector('meta[name=aircup-build]'), script: !!window.aircupNewerScript }));
}

// What the service workers are doing, for a message that says where a take-over stopped.
function workers(phone) {
  return phone.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const state = (w) => w?.state ?? 'none';
    return { installing: state(r?.installing), waiting: state(r?.waiting), active: state(r?.active),
      controlled: !!navigator.serviceWorker.controller };
  }).catch((e) => e.message);
}

async function keptForOffline(phone) {
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
}

function cacheNames(phone) {
  return phone.page.evaluate(() => caches.keys());
}

test('the page can be installed: a manifest, icons drawn from the badge, a favicon', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  const missing = [];
  phone.page.on('response', (r) => r.status() >= 400 && missing.push(r.url()));
  await phone.load();
  const manifest = await phone.page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, 'aircup');
  assert.equal(manifest.short_name, 'aircup');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const png = decodePng(readFileSync(join(live, icon.src)));
    const size = Number(icon.sizes.split('x')[0]);
    assert.deepEqual([png.width, png.height], [size, size], icon.src);
    const alpha = (x, y) => png.pixels[(y * size + x) * 4 + 3];
    assert.equal(alpha(0, 0), 0, `${icon.src}: a round badge leaves the corners clear`);
    assert.equal(alpha(size / 2, size / 2), 255, `${icon.src}: the badge fills the middle`);
  }
  const favicon = await phone.page.evaluate(async () => {
    const r = await fetch('favicon.ico');
    return [r.status, r.headers.get('content-type')];
  });
  assert.deepEqual(favicon, [200, 'image/x-icon']);
  await phone.frames(10);
  assert.deepEqual(missing, [], 'every file the page asks for is there');
});

test('after a first visit the game starts without network', async (t) => {
  serveBuild();
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load('?seed=4');
  await keptForOffline(phone);
  await phone.context.setOffline(true);
  await phone.reload();
  const s = await phone.waitForScreen('wcmainmenu');
  assert.equal(s.frame > 0, true, 'the main menu shows, offline');
  assert.deepEqual(await cacheNames(phone), [`aircup-${buildOf(live).version}`]);
  await tapEntity(phone, 'settingsbutton');
  await phone.waitForScreen('wcsettings');
});

// Asks the page until `question` (run in the page, maybe async) is true.
async function until(phone, question, what) {
  const deadline = Date.now() + 20000;
  while (!(await phone.page.evaluate(question).catch(() => false))) {
    assert.ok(Date.now() < deadline, `timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Loads the page again and waits until the game shows its first picture: the page may load
// itself again on the way while a newer build takes over, but never once the game shows.
async function visit(phone) {
  await phone.page.goto(phone.base);
  await until(phone, () => window.aircupFirstFrameAt !== undefined, 'the first picture');
}

test('a new build on the server replaces the old one whole, never a mix', async (t) => {
  serveBuild();
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await visit(phone);
  await keptForOffline(phone);
  const newer = newerBuild();
  serveBuild(newer);

  // The next visit runs the kept build, all of it, and asks for a newer one.
  await visit(phone);
  assert.deepEqual(await pageBuild(phone), { page: false, script: false }, 'the kept build, all of it');
  // A browser fetches it while it is idle: once the player has left the game.
  await phone.page.goto(phone.base + 'manifest.webmanifest');
  await until(phone, async () => !!(await navigator.serviceWorker.getRegistration())?.waiting, 'the newer build fetched');
  // Coming back, the newer build takes over before the game starts. A page that could not wait
  // for it (a very slow machine) plays the kept build, whole, and the newer one at the next
  // visit; either way a page holds one build's files, never a mix.
  await visit(phone);
  let now = await pageBuild(phone);
  assert.equal(now.page, now.script, `one build's files, not a mix: ${JSON.stringify(now)}`);
  if (!now.page) {
    t.diagnostic(`the kept build played this visit: ${JSON.stringify(await workers(phone))}`);
    await visit(phone);
    now = await pageBuild(phone);
  }
  assert.deepEqual(now, { page: true, script: true },
    `the new build, all of it, at the latest at the next visit: ${JSON.stringify(await workers(phone))}`);
  await phone.waitForScreen('wcmainmenu');
  assert.deepEqual(await cacheNames(phone), [`aircup-${buildOf(newer).version}`], 'the old copy is gone');
  await phone.context.setOffline(true);
  await visit(phone);
  assert.deepEqual(await pageBuild(phone), { page: true, script: true }, 'offline, the new build');
});

test('a damaged offline copy is dropped and fetched again', async (t) => {
  serveBuild();
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load();
  await keptForOffline(phone);
  const cache = `aircup-${buildOf(live).version}`;
  await phone.page.evaluate(async (name) => {
    const c = await caches.open(name);
    await c.put('aircup.wasm', new Response('not a module', { headers: { 'Content-Type': 'application/wasm' } }));
    await c.delete('aircup.data');
  }, cache);
  await phone.reload();
  await phone.waitForScreen('wcmainmenu');
  const kept = await phone.page.evaluate(async (name) => {
    const c = await caches.open(name);
    await new Promise((done) => setTimeout(done, 500));
    const sizes = {};
    for (const file of ['aircup.wasm', 'aircup.data']) {
      const r = await c.match(file);
      sizes[file] = r ? (await r.arrayBuffer()).byteLength : 0;
    }
    return sizes;
  }, cache);
  for (const file of ['aircup.wasm', 'aircup.data'])
    assert.equal(kept[file], readFileSync(join(live, file)).length, `${file} is whole in the copy again`);
  await phone.context.setOffline(true);
  await phone.reload();
  await phone.waitForScreen('wcmainmenu');
});

test('an offline copy that cannot be made leaves the game playing online', async (t) => {
  serveBuild();
  rmSync(join(live, 'icon-512.png'));  // the worker's list names a file the server lacks
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load();
  await phone.page.waitForTimeout(1500);
  await phone.reload();
  assert.equal(await phone.page.evaluate(() => navigator.serviceWorker.controller), null, 'no worker serves the page');
  assert.deepEqual(await cacheNames(phone), [], 'no half copy is kept');
  await tapEntity(phone, 'settingsbutton');
  await phone.waitForScreen('wcsettings');
});

test('a browser without service workers or IndexedDB plays, and says what it cannot keep', async (t) => {
  serveBuild();
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.context.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'serviceWorker', { get: () => undefined });
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  await phone.load();
  await phone.waitForScreen('wcmainmenu');
  const note = await phone.page.evaluate(() => {
    const n = document.getElementById('note');
    return getComputedStyle(n).display === 'none' ? '' : n.textContent;
  });
  assert.match(note, /cannot keep aircup for playing offline/);
  assert.match(note, /keeps no settings or statistics once the page is closed/);
  await phone.shot('30-nothing-kept');
  await tapEntity(phone, 'settingsbutton');
  await phone.waitForScreen('wcsettings');
  assert.deepEqual(phone.errors, []);
});
