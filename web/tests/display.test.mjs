// The game on phones of different pixel densities: the display is the phone's own pixels, the
// picture is drawn at that size (small text as sharp as on a plain screen, not stretched), the
// layout follows the game's rules for those pixels, and touches land where they are shown.
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Phone, shotsDir, startLab } from './harness.mjs';
import { reachCup } from './play.mjs';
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

// The art is drawn at the size it is shown at too. The measure is the word on the tournament
// screen's Quit button, on a plain screen that shows it at about its own size (0.95 of it:
// pixels and art do not line up, as on any phone); phones of ratios 2.6 and 3 show it 1.07
// and 1.24 times as large, where art stretched from its own size has edges as much wider.
test('images are drawn at the screen\'s size: their edges are as sharp as at their own size', async (t) => {
  const quitEdges = async (css, dpr) => {
    const phone = await Phone.open(lab, { ...css, dpr });
    try {
      await phone.load('?seed=7');
      await phone.waitForScreen('wcmainmenu');
      await reachCup(phone);
      await phone.frames(5);
      const s = await phone.state();
      const image = await phone.shot(`quit-at-${dpr}`);
      const e = Phone.entity(s, 'quit_obj');
      assert.ok(e, 'the tournament screen shows its Quit button');
      // Its word: white stroke letters outlined on the red face.
      const [l, top, r, b] = e.bbox, w = r - l, h = b - top;
      const a = Phone.toPixels(s, l + 0.4 * w, top + 0.3 * h), z = Phone.toPixels(s, l + 0.9 * w, top + 0.7 * h);
      return { scale: s.view.scale, edges: edgeSpread(image, a.x, a.y, z.x, z.y) };
    } finally {
      await phone.close();
    }
  };
  const own = await quitEdges({ width: 1824, height: 950 }, 1);
  t.diagnostic(`at ${own.scale.toFixed(3)} of its size: edges ${own.edges.toFixed(2)} px`);
  assert.ok(own.edges > 0, 'the button has edges');
  for (const dpr of [2.6, 3]) {
    const phone = await quitEdges(kCss, dpr);
    t.diagnostic(`ratio ${dpr}, ${phone.scale.toFixed(3)} of its size: edges ${phone.edges.toFixed(2)} px`);
    assert.ok(phone.scale > 1.06, 'the phone shows the button larger than its own size');
    assert.ok(phone.edges <= 1.1 * own.edges,
      `art is drawn at the screen's size: edges ${phone.edges.toFixed(2)} px wide at ratio ${dpr}, ${own.edges.toFixed(2)} px at its own size`);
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
