// The game on phones of different pixel densities: the display is the phone's own pixels, the
// picture is drawn at that size (small text as sharp as on a plain screen, not stretched), the
// layout follows the game's rules for those pixels, and touches land where they are shown.
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Phone, shotsDir, startLab } from './harness.mjs';
import { reachCup, startMatch } from './play.mjs';
import { decodePng, edgeSpread, edgeWidth } from './png.mjs';

// A phone-sized page in CSS pixels, held sideways.
const kCss = { width: 915, height: 412 };

let lab;
before(async () => {
  lab = await startLab();
});
after(async () => {
  await lab?.close();
});

// The statistics panel's text, inside its frame, in the picture's pixels.
function panelText(s) {
  const e = Phone.entity(s, 'optioncase');
  assert.ok(e, 'the main menu shows the statistics panel');
  const a = Phone.toPixels(s, e.bbox[0], e.bbox[1]), z = Phone.toPixels(s, e.bbox[2], e.bbox[3]);
  const w = z.x - a.x, h = z.y - a.y;
  return [a.x + w * 0.05, a.y + h * 0.2, z.x - w * 0.05, z.y - h * 0.05];
}

const kCases = [
  { dpr: 1, turned: false },
  { dpr: 2.6, turned: false },
  { dpr: 3, turned: false },
  { dpr: 1, turned: true },
  { dpr: 2.6, turned: true },
  { dpr: 3, turned: true },
];

// Edge width of the panel's text at a device pixel ratio of 1, the measure of sharp.
const sharp = new Map();

for (const { dpr, turned } of kCases) {
  test(`device pixel ratio ${dpr}, ${turned ? 'turned from portrait' : 'held in landscape'}`, async (t) => {
    const css = turned ? { width: kCss.height, height: kCss.width } : kCss;
    const phone = await Phone.open(lab, { ...css, dpr });
    t.after(() => phone.close());
    await phone.load('?seed=7');
    if (turned) await phone.page.setViewportSize(kCss);
    const device = [Math.round(kCss.width * dpr), Math.round(kCss.height * dpr)];
    const s = await phone.waitFor((x) => x.screen === 'wcmainmenu' && x.display[0] === device[0] && x.display[1] === device[1],
      { what: `the display of ${device.join('x')} device pixels` });
    const canvas = await phone.page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(canvas, device, 'the canvas holds a pixel for every device pixel');
    assert.equal(s.globals.playwidth, device[0] > 1280 ? 1920 : 1280, 'the layout is chosen by the device pixels');

    const png = await phone.page.screenshot();
    mkdirSync(shotsDir, { recursive: true });
    writeFileSync(join(shotsDir, `dpr-${dpr}${turned ? '-turned' : ''}.png`), png);
    const image = decodePng(png);
    assert.deepEqual([image.width, image.height], device, 'the picture is as large as the screen in device pixels');
    const width = edgeWidth(image, ...panelText(s));
    t.diagnostic(`edges of the panel's text: ${width.toFixed(2)} px`);
    assert.ok(width > 0, 'the panel shows text');
    if (dpr === 1) sharp.set(turned, width);
    else assert.ok(width <= 1.25 * sharp.get(turned),
      `text is drawn at the screen's size: edges ${width.toFixed(2)} px wide, ${sharp.get(turned).toFixed(2)} px at ratio 1`);

    // A touch on the Settings button, where the picture shows it, presses it.
    const at = Phone.centreOf(s, Phone.entity(s, 'settingsbutton'));
    await phone.tap(at.x, at.y);
    await phone.waitForScreen('wcsettings');
  });
}

// The art is drawn at the size it is shown at too, and so is the pitch painted behind the
// match. The measures are the word on the tournament screen's Quit button, on a plain screen
// that shows it at about its own size (0.95 of it: pixels and art do not line up, as on any
// phone), and the pitch's left goal line above the goal, on a plain screen that shows the pitch
// at its own size; phones of ratios 2.6 and 3 show the button 1.07 and 1.24 times as large and
// the pitch 1.24 and 1.43 times, where art or a pitch stretched from its own size has edges as
// much wider (the pitch's 1.5 and 1.9 pixels against 1.1).
test('images and the pitch are drawn at the screen\'s size: their edges are as sharp as at their own size', async (t) => {
  const edgesAt = async (css, dpr) => {
    const phone = await Phone.open(lab, { ...css, dpr });
    try {
      await phone.load('?seed=7');
      await phone.waitForScreen('wcmainmenu');
      await reachCup(phone);
      await phone.frames(5);
      let s = await phone.state();
      let image = await phone.shot(`quit-at-${dpr}`);
      const e = Phone.entity(s, 'quit_obj');
      assert.ok(e, 'the tournament screen shows its Quit button');
      // Its word: white stroke letters outlined on the red face.
      const [l, top, r, b] = e.bbox, w = r - l, h = b - top;
      let a = Phone.toPixels(s, l + 0.4 * w, top + 0.3 * h), z = Phone.toPixels(s, l + 0.9 * w, top + 0.7 * h);
      const quit = { scale: s.view.scale, edges: edgeSpread(image, a.x, a.y, z.x, z.y) };

      s = await startMatch(phone, t);
      assert.equal(s.screen, 'wmplayground', 'a tap on the tournament screen starts the match');
      await phone.frames(5);
      s = await phone.state();
      image = await phone.shot(`pitch-at-${dpr}`);
      // The goal line from the touch line down to the goal area, where no paddle goes before
      // the kick-off: white on the grass's bands.
      const { leftboarder: L, topboarder: T } = s.globals;
      a = Phone.toPixels(s, L - 25, T + 12);
      z = Phone.toPixels(s, L + 25, T + 100);
      const pitch = { scale: s.view.scale, edges: edgeSpread(image, a.x, a.y, z.x, z.y) };
      return { quit, pitch };
    } finally {
      await phone.close();
    }
  };
  const own = { quit: (await edgesAt({ width: 1824, height: 950 }, 1)).quit,
    pitch: (await edgesAt({ width: 1920, height: 1080 }, 1)).pitch };
  for (const [what, m] of Object.entries(own)) {
    t.diagnostic(`${what} at ${m.scale.toFixed(3)} of its size: edges ${m.edges.toFixed(2)} px`);
    assert.ok(m.edges > 0, `the ${what} has edges`);
  }
  for (const dpr of [2.6, 3]) {
    const phone = await edgesAt(kCss, dpr);
    for (const [what, m] of Object.entries(phone)) {
      t.diagnostic(`${what} at ratio ${dpr}, ${m.scale.toFixed(3)} of its size: edges ${m.edges.toFixed(2)} px`);
      assert.ok(m.scale > 1.06, `the phone shows the ${what} larger than its own size`);
      assert.ok(m.edges <= 1.1 * own[what].edges,
        `the ${what} is drawn at the screen's size: edges ${m.edges.toFixed(2)} px wide at ratio ${dpr}, ${own[what].edges.toFixed(2)} px at its own size`);
    }
  }
});

test('a resize follows at once: the canvas, the display and, at the next main menu, the layout', async (t) => {
  const phone = await Phone.open(lab, { ...kCss, dpr: 2 });
  t.after(() => phone.close());
  await phone.load('?seed=7');
  let s = await phone.state();
  assert.equal(s.globals.playwidth, 1920, '1830 device pixels wide: the large layout');
  await phone.page.setViewportSize({ width: 600, height: 340 });
  s = await phone.waitFor((x) => x.display[0] === 1200 && x.display[1] === 680, { what: 'the display of 1200x680' });
  assert.deepEqual(await phone.page.evaluate(() => [canvas.width, canvas.height]), [1200, 680]);
  assert.equal(s.globals.playwidth, 1920, 'the layout waits for the next main menu');
  const play = Phone.centreOf(s, Phone.entity(s, 'playbutton'));
  await phone.tap(play.x, play.y);
  await phone.waitForScreen('wcpick');
  await phone.page.keyboard.press('Escape');
  s = await phone.waitForScreen('wcmainmenu');
  assert.equal(s.globals.playwidth, 1280, 'back on the main menu, 1200 pixels wide: the small layout');
});

test('drawing into the textures that keep the picture asks the GPU once whether they can be drawn into, not every frame', async (t) => {
  const phone = await Phone.open(lab, { ...kCss, dpr: 2.6 });
  t.after(() => phone.close());
  // Every such question waits for the GPU to finish all drawing sent before it.
  await phone.context.addInitScript(() => {
    window.framebufferChecks = 0;
    const check = WebGLRenderingContext.prototype.checkFramebufferStatus;
    WebGLRenderingContext.prototype.checkFramebufferStatus = function (target) {
      window.framebufferChecks++;
      return check.call(this, target);
    };
  });
  await phone.load('?seed=3');
  await reachCup(phone);
  await startMatch(phone, t);
  const before = await phone.page.evaluate(() => window.framebufferChecks);
  const from = await phone.frameCount();
  await phone.frames(40);
  const frames = (await phone.frameCount()) - from;
  const asked = (await phone.page.evaluate(() => window.framebufferChecks)) - before;
  assert.ok(frames >= 30, `the match played on (${frames} frames)`);
  assert.ok(asked <= 2, `${asked} questions in ${frames} frames of a match`);
});
