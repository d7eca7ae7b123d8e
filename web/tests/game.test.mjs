// The game in a phone's browser, played with touches the way a person plays it. Each step
// checks the game's state and a screenshot of what the player sees.
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Phone, kHeight, kWidth, shotsDir, startLab } from './harness.mjs';
import { askName, assertShows, centredNation, changed, flick, reachCup, severalPlayers, startMatch, tapEntity } from './play.mjs';
import { colourCount, region, shareNear } from './png.mjs';

let lab;
before(async () => {
  lab = await startLab();
});
after(async () => {
  await lab?.close();
});

function record(name, value) {
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.json`), JSON.stringify(value, null, 2) + '\n');
}

test('the page opens on the main menu, drawn and running', async () => {
  const phone = await Phone.open(lab);
  try {
    // The loading text is left alone until the first picture takes it away: every change of it
    // is layout and painting that a slow phone's main thread does instead of taking in the files.
    await phone.context.addInitScript(() => {
      window.statusTexts = [];
      document.addEventListener('DOMContentLoaded', () => {
        const status = document.getElementById('status');
        new MutationObserver(() => window.aircupFirstFrameAt === undefined && window.statusTexts.push(status.textContent))
          .observe(status, { childList: true, characterData: true, subtree: true });
      });
    });
    const firstFrame = await phone.load('?seed=7');
    assert.deepEqual(await phone.page.evaluate(() => window.statusTexts), [], 'the loading text stays as it is');
    const s = await phone.state();
    assert.equal(s.screen, 'wcmainmenu');
    assert.deepEqual(s.display, [kWidth, kHeight], 'the display is the page');
    const canvas = await phone.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, document.getElementById('status').style.display];
    });
    assert.deepEqual(canvas, [kWidth, kHeight, 'none'], 'the canvas fills the page and the loading text is gone');

    const image = await phone.shot('01-main-menu');
    assert.ok(colourCount(region(image, 0, 0, kWidth, kHeight)) > 8, 'the menu is a picture, not a blank');
    for (const type of ['playbutton', 'settingsbutton']) assertShows(image, s, type);

    // Speed is reported here, not judged: the goals are in the report of `make test-web`.
    const t0 = Date.now(), f0 = (await phone.state()).frame;
    await phone.page.waitForTimeout(2000);
    const rate = ((await phone.state()).frame - f0) / ((Date.now() - t0) / 1000);
    record('timing', { firstFrameMs: Math.round(firstFrame), framesPerSecond: Math.round(rate * 10) / 10 });
    console.log(`# first frame ${Math.round(firstFrame)} ms after navigation; ${rate.toFixed(1)} frames a second`);
    assert.ok(rate > 5, 'the frame loop keeps running');
    assert.deepEqual(phone.errors, [], 'no script errors');
  } finally {
    await phone.close();
  }
});

test('the first touch asks for full screen and landscape and starts the sound', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load();
  // A page driven by the test counts as touched already, so put the sound where a phone's
  // browser keeps it until the first touch.
  const state = await phone.page.evaluate(() => Module.SDL2.audioContext.suspend().then(() => Module.SDL2.audioContext.state));
  assert.equal(state, 'suspended');
  await phone.tap(40, 40);
  await phone.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
  const full = await phone.page.evaluate(() => document.fullscreenElement === document.documentElement);
  assert.ok(full, 'the page went full screen');
  const s = await phone.state();
  assert.deepEqual(s.display, [kWidth, kHeight], 'full screen keeps the display the size of the page');
  assert.equal(s.screen, 'wcmainmenu', 'a touch beside the buttons does nothing else');
});

test('a player on a phone: settings, picker, the first cup, a match', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load('?seed=7');
  await phone.waitForScreen('wcmainmenu');

  await t.test('settings: a touch changes the match length and the sound, leaving saves them', async () => {
    await tapEntity(phone, 'settingsbutton');
    let s = await phone.waitForScreen('wcsettings');
    const before = await phone.shot('02-settings');
    assertShows(before, s, 'playduration');
    const playsec = s.globals.playsec;
    await tapEntity(phone, 'playduration');
    await tapEntity(phone, 'soundbutton');
    s = await phone.waitFor((x) => x.globals.playsec !== playsec && x.globals.mute === 1, { what: 'the new settings' });
    assert.equal(s.globals.playsec, 30, 'the match length moved on from 25 s');
    const after = await phone.shot('03-settings-changed');
    const e = Phone.entity(s, 'playduration');
    const a = Phone.toPixels(s, e.bbox[0], e.bbox[1]), z = Phone.toPixels(s, e.bbox[2], e.bbox[3] + 120);
    assert.ok(changed(before, after, [a.x, a.y, z.x, z.y]) > 0.005, 'the match-length label shows the new value');

    await tapEntity(phone, 'settingsback');
    await phone.waitForScreen('wcmainmenu');
    await phone.storeSynced();
    const ini = await phone.readStored('/persist/gameinfo.ini');
    assert.match(ini ?? '', /playsec\s*=\s*30/, 'the match length reached IndexedDB');
    assert.match(ini ?? '', /mute\s*=\s*1/, 'the sound setting reached IndexedDB');
  });

  await t.test('picker: a flick of the carousel and a tap on the centred nation', async () => {
    await tapEntity(phone, 'playbutton');
    let s = await phone.waitForScreen('wcpick');
    const before = await phone.shot('04-picker');
    assertShows(before, s, 'object_picker');
    s = await flick(phone);
    const nation = centredNation(s).nation;
    const settled = await phone.shot('05-picker-flicked');
    assert.ok(changed(before, settled, [0, 0, kWidth, kHeight * 0.4]) > 0.01, 'the big name shows the new nation');

    const at = Phone.toPixels(s, s.screen_size[0] / 2, centredNation(s).y);
    await phone.tap(at.x, at.y);
    s = await phone.waitForScreen('wcmain');
    assert.deepEqual(s.globals.playerlist, [nation], 'the centred nation is the player\'s');
  });

  await t.test('the first cup shows the "Hold to zoom" hint until it is dismissed', async () => {
    let s = await phone.state();
    assert.equal(s.screen, 'wcmain');
    assert.equal(s.globals.haveshownzoomtut, 0, 'first tournament ever: the hint is up');
    const veiled = await phone.shot('06-cup-zoom-hint');
    assert.ok(colourCount(region(veiled, 0, 0, kWidth, kHeight)) > 2, 'the tournament screen is drawn');
    assert.ok(shareNear(region(veiled, 0, 0, kWidth, kHeight), [0, 0, 255], 110) > 0.3, 'a blue veil covers the screen');
    const gotIt = Phone.toPixels(s, s.screen_size[0] * 0.8, s.screen_size[1] * 0.8);
    await phone.tap(gotIt.x, gotIt.y);
    s = await phone.waitFor((x) => x.globals.haveshownzoomtut === 1, { what: 'the hint to go' });
    const clear = await phone.shot('07-cup');
    assert.ok(changed(veiled, clear) > 0.3, 'the veil is gone');
  });

  await t.test('a match: one finger drags the paddle while another takes the quit offer', async (t) => {
    let s = await phone.state();
    // Any tap away from the hint's button starts the player's next fixture.
    s = await startMatch(phone, t);
    assert.equal(s.screen, 'wmplayground', 'a tap on the tournament screen starts the match');
    // The offer fades within about a second: no screenshots until it has been taken.
    const offer = Phone.entity(s, 'yesobj');
    assert.ok(offer, 'the match starts with the quit offer');
    const mine = Phone.entity(s, 'wmyou');
    const from = Phone.toPixels(s, mine.x, mine.y);
    await phone.down(0, from.x, from.y);
    for (let i = 1; i <= 3; i++) {
      await phone.move(0, from.x - 15 * i, from.y - 12 * i);
      await phone.frames(1);
    }
    s = await phone.state();
    const dragged = Phone.entity(s, 'wmyou');
    assert.ok(dragged.x < mine.x - 10 && dragged.y < mine.y - 10,
      `the paddle follows the finger (${mine.x},${mine.y} -> ${dragged.x},${dragged.y})`);
    // Fewer than ten frames of the offer left would race the finger against the fade.
    const stillOffered = Phone.entity(s, 'yesobj');
    if (!stillOffered || stillOffered.alphas < 0.15) {
      await phone.up(0);
      t.skip('the quit offer faded before the second finger came (a very slow machine)');
      return;
    }
    const at = Phone.centreOf(s, stillOffered);
    await phone.down(1, at.x, at.y);
    await phone.frames(2);
    await phone.up(1);
    await phone.up(0);
    const seen = `offer ${JSON.stringify(stillOffered.bbox)} alpha ${stillOffered.alphas} at frame ${s.frame}, tapped at ${at.x},${at.y}`;
    s = await phone.waitForScreen('looseroom', 5000).catch((e) => assert.fail(`${e.message}; ${seen}`));
    await phone.shot('08-quit');
    assert.equal(s.globals.gamesplayed, 0, 'quitting records no match');
  });
});

test('a phone turned from portrait to landscape gets the game at the new size', async (t) => {
  const phone = await Phone.open(lab, { width: kHeight, height: kWidth });
  t.after(() => phone.close());
  await phone.load();
  const turn = () => phone.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  assert.equal(await turn(), 'flex', 'in portrait the page asks to turn the phone');
  await phone.page.setViewportSize({ width: kWidth, height: kHeight });
  const s = await phone.waitFor((x) => x.screen === 'wcmainmenu' && x.display[0] === kWidth && x.display[1] === kHeight,
    { what: 'the landscape display' });
  assert.equal(await turn(), 'none');
  const image = await phone.shot('09-turned');
  assertShows(image, s, 'playbutton');
  await tapEntity(phone, 'settingsbutton');
  await phone.waitForScreen('wcsettings');
});

test('several players type their names on the phone keyboard', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load();
  await severalPlayers(phone);
  const keyboardUp = () => phone.page.evaluate(() => document.activeElement?.id === 'text-entry');
  const nation = await askName(phone);
  assert.ok(await keyboardUp(), 'the prompt gives the text field the focus, which raises the phone keyboard');
  await phone.shot('14-name-prompt');
  await phone.page.keyboard.type('Alexandra Kowalczyk');
  await phone.page.keyboard.press('Backspace');
  await phone.page.keyboard.press('Enter');
  const s = await phone.waitFor((x) => Object.keys(x.globals.playerteams).length === 1, { what: 'the first player' });
  assert.deepEqual(s.globals.playerlist, [nation]);
  assert.equal(s.globals.playerteams[nation], 'Alexandra Ko', 'the name is kept to its first 12 characters');
  assert.equal(await keyboardUp(), false, 'the keyboard goes once the name is given');
});

test('settings and statistics survive a reload', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  // The store's database is opened while the module downloads, not once it is in.
  await phone.context.addInitScript(() => {
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      window.storeOpenedEarly ??= !(window.Module && Module.asm);
      return open.apply(this, args);
    };
  });
  const openedEarly = () => phone.page.evaluate(() => window.storeOpenedEarly);
  await phone.load('?seed=3');
  assert.equal(await openedEarly(), true, 'a first visit opens the store before the module is in');
  const fresh = await phone.shot('10-menu-first-visit');

  // The shortest match (25 s on to 15 s takes six presses) and one step harder.
  await tapEntity(phone, 'settingsbutton');
  await phone.waitForScreen('wcsettings');
  for (let i = 0; i < 6; i++) await tapEntity(phone, 'playduration');
  await tapEntity(phone, 'difficultybutton');
  let s = await phone.waitFor((x) => x.globals.playsec === 15 && x.globals.dif === 3, { what: 'the new settings' });
  await tapEntity(phone, 'settingsback');
  await phone.waitForScreen('wcmainmenu');

  // One whole match of the cup, to the final whistle.
  await tapEntity(phone, 'playbutton');
  s = await phone.waitForScreen('wcpick');
  const picker = Phone.entity(s, 'object_picker');
  const centre = Phone.toPixels(s, s.screen_size[0] / 2, picker.y);
  await phone.tap(centre.x, centre.y);
  s = await phone.waitForScreen('wcmain');
  const gotIt = Phone.toPixels(s, s.screen_size[0] * 0.8, s.screen_size[1] * 0.8);
  await phone.tap(gotIt.x, gotIt.y);
  await phone.waitFor((x) => x.globals.haveshownzoomtut === 1, { what: 'the hint to go' });
  s = await startMatch(phone, t);
  assert.equal(s.screen, 'wmplayground', 'a tap on the tournament screen starts the match');
  const pitch = await phone.shot('11-match');
  assertShows(pitch, s, 'wmyou');
  assertShows(pitch, s, 'wmball');
  await phone.waitFor((x) => x.screen === 'wcmain', { timeout: 90000, what: 'the final whistle' });
  await phone.storeSynced();
  const ini = await phone.readStored('/persist/gameinfo.ini');
  assert.match(ini ?? '', /playsec\s*=\s*15\b/);
  assert.match(ini ?? '', /gamesplayed\s*=\s*1\b/, 'the statistics reached IndexedDB');

  await phone.reload();
  s = await phone.waitForScreen('wcmainmenu');
  assert.equal(await openedEarly(), true, 'so does a second');
  assert.equal(s.globals.playsec, 15, 'the match length is still 15 s');
  assert.equal(s.globals.dif, 3, 'the difficulty is still 3');
  assert.equal(s.globals.gamesplayed, 1, 'the match played is still counted');
  const after = await phone.shot('12-menu-after-reload');
  const panel = Phone.entity(s, 'optioncase');
  assert.ok(panel, 'the main menu shows the statistics panel');
  const a = Phone.toPixels(s, panel.bbox[0], panel.bbox[1]), z = Phone.toPixels(s, panel.bbox[2], panel.bbox[3]);
  assert.ok(changed(fresh, after, [a.x, a.y, z.x, z.y]) > 0.002, 'the statistics panel shows the match played');
  await tapEntity(phone, 'settingsbutton');
  await phone.waitForScreen('wcsettings');
  await phone.shot('13-settings-after-reload');
});

test('a store in IndexedDB that cannot be read starts with defaults', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load();
  await phone.storeSynced().catch(() => {});
  // Garbage where the settings file was, then a fresh start.
  await phone.page.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open('/persist');
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array([0, 255, 7, 13, 10, 91, 0]) },
        '/persist/gameinfo.ini');
      tx.oncomplete = () => done();
      tx.onerror = () => fail(tx.error);
    };
    open.onerror = () => fail(open.error);
  }));
  await phone.reload();
  const s = await phone.waitForScreen('wcmainmenu');
  assert.equal(s.globals.playsec, 25);
  assert.equal(s.globals.dif, 2.5);
  assert.deepEqual(phone.errors, []);
});

test('a savegame damaged deep inside is refused, and the cup plays on as it stood', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load('?seed=7&developer');
  await phone.waitForScreen('wcmainmenu');
  const before = await reachCup(phone);
  const key = (name) => phone.page.evaluate((k) => Module.ccall('aircup_web_key', null, ['string'], [k]), name);
  await key('S');
  await phone.page.waitForFunction(() => FS.analyzePath('/persist/savegame').exists, null, { timeout: 10000 });
  // Whole and of this version, so only reading its fields finds the fault: the game has
  // already taken itself apart for the load and must put itself back from what it was.
  await phone.page.evaluate(() => {
    const record = JSON.parse(FS.readFile('/persist/savegame', { encoding: 'utf8' }));
    record.random = 'not a generator';
    FS.writeFile('/persist/savegame', JSON.stringify(record));
  });
  await key('L');
  await phone.frames(5);
  const after = await phone.state();
  assert.ok(phone.logs.some((l) => /savegame not loaded: a damaged record \(/.test(l)), phone.logs.join('\n'));
  assert.equal(after.screen, 'wcmain');
  assert.deepEqual(after.globals.playerlist, before.globals.playerlist);
  assert.ok(after.frame > before.frame, 'the game runs on');
  assert.deepEqual(phone.errors, []);
});

test('without IndexedDB the game still starts, with defaults', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  await phone.load();
  const s = await phone.waitForScreen('wcmainmenu');
  assert.equal(s.globals.playsec, 25);
  assert.ok(phone.logs.some((l) => /cannot be read|no lasting storage/.test(l)), 'the page says why nothing is kept');
});

test('without WebGL the game falls back to drawing in software', async () => {
  const bare = await startLab({ args: ['--disable-webgl', '--disable-webgl2', '--disable-3d-apis'] });
  const phone = await Phone.open(bare);
  try {
    const hasGl = await phone.page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
    assert.equal(hasGl, false, 'this browser has no WebGL');
    await phone.load();
    const s = await phone.waitForScreen('wcmainmenu');
    const image = await phone.shot('15-main-menu-software');
    assert.ok(colourCount(region(image, 0, 0, kWidth, kHeight)) > 8, 'the menu is drawn all the same');
    assertShows(image, s, 'playbutton');
    await tapEntity(phone, 'settingsbutton');
    await phone.waitForScreen('wcsettings');
  } finally {
    await phone.close();
    await bare.close();
  }
});

test('a browser whose WebAssembly has no exceptions says so rather than starting', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  // An older engine refuses every module that declares an exception tag.
  await phone.context.addInitScript(() => {
    WebAssembly.validate = () => false;
  });
  await phone.page.goto(phone.base);
  await phone.page.waitForFunction(() => /too old/.test(document.getElementById('status').textContent));
  assert.equal(await phone.page.evaluate(() => typeof window.Module), 'undefined', 'the game was not started');
});
