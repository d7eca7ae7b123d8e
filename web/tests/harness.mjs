// A phone for the tests: Debian's Chromium, headless, with a landscape touch screen, the page
// served from this machine, touches sent through the browser's own input pipeline, and the
// game's state dump and screenshots to look at.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';
import { decodePng } from './png.mjs';

export const kWidth = 1280;
export const kHeight = 720;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export const distDir = resolve(process.env.AIRCUP_WEB_DIST || 'build/web/dist');
export const shotsDir = resolve(process.env.AIRCUP_WEB_SHOTS || join(distDir, '..', 'shots'));

// One server and one browser for a test file; each test gets fresh phones (own storage). The
// server serves `folder`, by default the build.
export async function startLab({ args = [], folder = distDir } = {}) {
  const server = await startServer(folder, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Root in a container has no user namespaces for Chromium's sandbox; sound waits for a
    // touch as on a phone (headless Chromium would otherwise allow it at once).
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', ...args],
  });
  return {
    base,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

export class Phone {
  constructor(context, page, cdp, base, dpr) {
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.base = base;
    this.dpr = dpr;
    this.logs = [];
    this.errors = [];
    this.touches = new Map();  // touch id -> {x, y}
    page.on('console', (m) => this.logs.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // `width` and `height` are the page's size in CSS pixels; `dpr` device pixels make one.
  static async open(lab, { width = kWidth, height = kHeight, dpr = 1, contextOptions = {} } = {}) {
    const context = await lab.browser.newContext({
      viewport: { width, height },
      screen: { width, height },
      deviceScaleFactor: dpr,
      hasTouch: true,
      isMobile: true,
      ...contextOptions,
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    // AIRCUP_WEB_CPU_SLOWDOWN=4 plays on a phone four times slower than this machine.
    const slowdown = Number(process.env.AIRCUP_WEB_CPU_SLOWDOWN || 1);
    if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    return new Phone(context, page, cdp, lab.base, dpr);
  }

  // Loads the game and waits for its first picture. Returns the milliseconds from the start
  // of navigation to the first drawn frame, as the page measured them.
  async load(query = '') {
    await this.page.goto(this.base + query);
    return this.waitForFirstFrame();
  }
  async reload() {
    await this.page.reload();
    return this.waitForFirstFrame();
  }
  async waitForFirstFrame(timeout = 20000) {
    await this.page.waitForFunction(() => window.aircupFirstFrameAt !== undefined, null, { timeout });
    return this.page.evaluate(() => window.aircupFirstFrameAt);
  }

  async state() {
    return JSON.parse(await this.page.evaluate(() => Module.ccall('aircup_web_state', 'string', [], [])));
  }
  async waitFor(predicate, { timeout = 10000, what = 'a condition' } = {}) {
    const until = Date.now() + timeout;
    let s;
    for (;;) {
      s = await this.state();
      if (predicate(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}; screen ${s.screen}, frame ${s.frame}`);
      await this.page.waitForTimeout(20);
    }
  }
  waitForScreen(name, timeout = 10000) {
    return this.waitFor((s) => s.screen === name, { timeout, what: `screen ${name}` });
  }
  // Lets `frames` game frames run, however fast this machine runs them. No frames run while a
  // dialog is up, so after a while the wait ends anyway.
  async frames(frames) {
    const start = await this.frameCount();
    const until = Date.now() + Math.max(1000, frames * 200);
    while ((await this.frameCount()) < start + frames && Date.now() < until) await this.page.waitForTimeout(5);
  }
  frameCount() {
    return this.page.evaluate(() => Module._aircup_web_frame());
  }

  // Touches, sent as a touch screen sends them: every event lists the fingers down after it,
  // and the browser works out which one went down, moved or lifted. Points are display pixels,
  // the device's own, as the game reports positions; the browser takes CSS pixels.
  async touch(type) {
    const touchPoints = [...this.touches].map(([id, p]) =>
      ({ id, x: p.x / this.dpr, y: p.y / this.dpr, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async down(id, x, y) {
    this.touches.set(id, { x, y });
    await this.touch('touchStart');
  }
  async move(id, x, y) {
    this.touches.set(id, { x, y });
    await this.touch('touchMove');
  }
  async up(id) {
    this.touches.delete(id);
    await this.touch('touchEnd');
  }
  async tap(x, y, holdFrames = 3) {
    await this.down(0, x, y);
    await this.frames(holdFrames);
    await this.up(0);
    await this.frames(2);
  }
  // A finger slides from one point to another in `steps` moves over about `frames` frames.
  async drag(id, from, to, { steps = 10, frames = 10, lift = true } = {}) {
    await this.down(id, from.x, from.y);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.move(id, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      await this.frames(frames / steps);
    }
    if (lift) await this.up(id);
  }

  // A point of the current screen, in units, as a display pixel (letterboxing included).
  static toPixels(state, x, y) {
    const { scale, offset } = state.view;
    return { x: offset[0] + x * scale, y: offset[1] + y * scale };
  }
  static entity(state, type) {
    return state.entities.find((e) => e.type === type);
  }
  // The centre of an entity's touch rectangle in display pixels, or null without one.
  static centreOf(state, entity) {
    if (!entity || !entity.bbox) return null;
    const [l, t, r, b] = entity.bbox;
    if (r <= l || b <= t) return null;
    return Phone.toPixels(state, (l + r) / 2, (t + b) / 2);
  }

  // A screenshot of the page, kept under build/web/shots for people to look at, decoded.
  async shot(name) {
    const png = await this.page.screenshot();
    mkdirSync(shotsDir, { recursive: true });
    writeFileSync(join(shotsDir, `${name}.png`), png);
    return decodePng(png);
  }

  // A file of the game's folder as IndexedDB holds it (what survives the tab), or null.
  readStored(path) {
    return this.page.evaluate((p) => new Promise((done, fail) => {
      const open = indexedDB.open('/persist');
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(p);
        get.onsuccess = () => {
          const entry = get.result;
          done(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
        };
        get.onerror = () => fail(get.error);
      };
    }), path);
  }
  // Waits until every write of the store has reached IndexedDB.
  async storeSynced() {
    await this.page.waitForFunction(() => !Module.aircupSyncStore.pending(), null, { timeout: 10000 });
  }

  async close() {
    await this.context.close();
  }
}
