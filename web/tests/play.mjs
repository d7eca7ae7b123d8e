// What the tests do on the game's screens as a player would, and what they look for in its
// pictures.
import assert from 'node:assert/strict';
import { Phone } from './harness.mjs';
import { region, shareNear } from './png.mjs';

// The colour of the picture's top-left corner, which on every screen is backdrop.
export function backdrop(image) {
  return region(image, 2, 2, 3, 3)[0];
}

// An entity is on the picture when its rectangle is not just backdrop.
export function assertShows(image, state, type) {
  const e = Phone.entity(state, type);
  assert.ok(e, `${state.screen} has a ${type}`);
  const [l, t, r, b] = e.bbox;
  const a = Phone.toPixels(state, l, t), z = Phone.toPixels(state, r, b);
  const pixels = region(image, a.x, a.y, z.x, z.y);
  assert.ok(pixels.length > 100, `${type} covers part of the display`);
  assert.ok(shareNear(pixels, backdrop(image), 12) < 0.6, `${type} is drawn, not just backdrop`);
  return pixels;
}

// The share of pixels that differ between two pictures inside a rectangle of display pixels.
export function changed(before, after, box = [0, 0, before.width, before.height]) {
  const a = region(before, ...box), b = region(after, ...box);
  let n = 0;
  for (let i = 0; i < a.length; i++)
    if (Math.abs(a[i][0] - b[i][0]) + Math.abs(a[i][1] - b[i][1]) + Math.abs(a[i][2] - b[i][2]) > 48) n++;
  return n / a.length;
}

export async function tapEntity(phone, type) {
  const s = await phone.state();
  const at = Phone.centreOf(s, Phone.entity(s, type));
  assert.ok(at, `${s.screen} has a ${type} to tap`);
  await phone.tap(at.x, at.y);
  return s;
}

// From the main menu to a cup's tournament screen: Play, the centred nation, and on the first
// cup the "Hold to zoom" hint dismissed.
export async function reachCup(phone) {
  await tapEntity(phone, 'playbutton');
  let s = await phone.waitForScreen('wcpick');
  const centre = Phone.toPixels(s, s.screen_size[0] / 2, Phone.entity(s, 'object_picker').y);
  await phone.tap(centre.x, centre.y);
  s = await phone.waitForScreen('wcmain');
  if (s.globals.haveshownzoomtut === 1) return s;
  const gotIt = Phone.toPixels(s, s.screen_size[0] * 0.8, s.screen_size[1] * 0.8);
  await phone.tap(gotIt.x, gotIt.y);
  return phone.waitFor((x) => x.globals.haveshownzoomtut === 1, { what: 'the hint to go' });
}

// A tap on the tournament screen, away from its buttons, starts the player's next match. A
// machine too busy to count the tap in time gets a second one, as a player would give it.
export async function startMatch(phone, t) {
  const [width, height] = (await phone.state()).display;
  for (let attempt = 0; attempt < 2; attempt++) {
    await phone.tap(width / 2, height / 2);
    try {
      return await phone.waitForScreen('wmplayground', 8000);
    } catch {
      t.diagnostic(`tap ${attempt + 1} on the tournament screen started no match`);
    }
  }
  return phone.state();
}

// From the main menu to the picker in several-player mode, its hint dismissed.
export async function severalPlayers(phone) {
  await tapEntity(phone, 'playbutton');
  await phone.waitForScreen('wcpick');
  await tapEntity(phone, 'toggle_multiplayer');
  const s = await phone.waitFor((x) => x.globals.mult === 1, { what: 'several-player mode' });
  const gotIt = Phone.toPixels(s, s.screen_size[0] * 0.8, s.screen_size[1] * 0.8);
  await phone.tap(gotIt.x, gotIt.y);
  await phone.frames(5);
  return phone.state();
}

// The picker's nation nearest the middle.
export function centredNation(s) {
  return s.entities.filter((e) => e.type === 'object_picker').sort(
    (p, q) => Math.abs(p.x - s.screen_size[0] / 2) - Math.abs(q.x - s.screen_size[0] / 2))[0];
}

// A tap on the centred nation asks for the player's name: the text field takes the focus.
export async function askName(phone) {
  const s = await phone.state();
  const centre = Phone.toPixels(s, s.screen_size[0] / 2, centredNation(s).y);
  await phone.tap(centre.x, centre.y, 2);
  await phone.page.waitForFunction(() => document.activeElement?.id === 'text-entry', null, { timeout: 5000 });
  return centredNation(s).nation;
}

// A quick sideways flick of the picker with one finger; the carousel glides and snaps to
// another nation.
export async function flick(phone) {
  const s = await phone.state();
  const first = centredNation(s).nation;
  const [width] = s.display;
  const y = Phone.toPixels(s, 0, centredNation(s).y).y;
  await phone.drag(0, { x: width * 0.45, y }, { x: width * 0.75, y }, { steps: 3, frames: 3 });
  return phone.waitFor((x) => {
    const c = centredNation(x);
    return c.nation !== first && Math.abs(c.x - x.screen_size[0] / 2) < 1e-6 && x.entities
      .filter((e) => e.type === 'object_picker').every((e) => Math.abs(e.vx ?? 0) < 1e-9);
  }, { timeout: 15000, what: 'the carousel to settle on another nation' });
}
