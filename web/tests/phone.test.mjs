// What phones do to a page that a desktop does not: they take its WebGL context away, and their
// Back gesture goes back in the page's history.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Phone, kHeight, kWidth, startLab } from './harness.mjs';
import { askName, assertShows, changed, reachCup, severalPlayers, startMatch, tapEntity } from './play.mjs';
import { colourCount, region } from './png.mjs';

let lab;
before(async () => {
  lab = await startLab();
});
after(async () => {
  await lab?.close();
});

// Takes the canvas's WebGL context away as a phone does, or gives it back.
function loseContext(phone, restore) {
  return phone.page.evaluate(async (restore) => {
    const canvas = document.getElementById('canvas');
    // A lost context offers no extensions: the one that took it keeps it for giving back.
    if (!window.loseContextExtension) {
      const gl = canvas.getContext('webgl') || canvas.getContext('webgl2');
      window.loseContextExtension = gl.getExtension('WEBGL_lose_context');
    }
    const lose = window.loseContextExtension;
    if (!restore) {
      const lost = new Promise((done) => canvas.addEventListener('webglcontextlost', done, { once: true }));
      lose.loseContext();
      await lost;
      return (canvas.getContext('webgl') || canvas.getContext('webgl2')).isContextLost();
    }
    const back = new Promise((done) => canvas.addEventListener('webglcontextrestored', done, { once: true }));
    lose.restoreContext();
    await back;
    return performance.now();
  }, restore);
}

test('a lost WebGL context comes back mid-match with the whole picture and nothing of the game lost', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load('?seed=5');
  await reachCup(phone);
  let s = await startMatch(phone, t);
  assert.equal(s.screen, 'wmplayground');
  await phone.frames(80);  // the quit offer has faded
  const playing = await phone.shot('20-match-before-loss');
  s = await phone.state();
  assertShows(playing, s, 'wmyou');

  assert.equal(await loseContext(phone, false), true, 'the context is lost');
  const lostAt = await phone.frameCount();
  await phone.frames(25);
  const during = await phone.state();
  assert.ok(during.frame > lostAt, 'the match plays on while the picture is gone');
  assert.equal(during.screen, 'wmplayground');

  const restoredAt = await loseContext(phone, true);
  // Within a second the picture is whole again: the pitch, the paddles, the score.
  let image;
  for (;;) {
    await phone.frames(2);
    image = await phone.shot('21-match-after-restore');
    s = await phone.state();
    const waited = (await phone.page.evaluate(() => performance.now())) - restoredAt;
    if (colourCount(region(image, 0, 0, kWidth, kHeight)) > 8 && changed(playing, image) < 0.2) break;
    assert.ok(waited < 1000, `the picture is back within a second (${Math.round(waited)} ms so far)`);
  }
  assertShows(image, s, 'wmyou');
  assertShows(image, s, 'wmenemy');
  const score = [kWidth * 0.4, 0, kWidth * 0.6, kHeight * 0.12];
  assert.ok(changed(playing, image, score) < 0.05, 'the score reads as before');
  assert.ok(s.planner.playtoframe > during.planner.playtoframe, 'the match clock ran on');
  assert.equal(s.planner.playerscore + s.planner.enemyscore >= during.planner.playerscore + during.planner.enemyscore, true);
  assert.deepEqual(phone.errors, [], 'no script errors');
});

// Where no frame runs, the game draws itself again once the context is back.
const kStill = [
  { when: 'under the name prompt', name: 'prompt', hold: async (phone) => {
    await severalPlayers(phone);
    await askName(phone);
  } },
  { when: 'while the game is paused', name: 'paused', hold: async (phone) => {
    await phone.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await phone.page.waitForTimeout(200);
  } },
];
for (const still of kStill) {
  test(`a lost context ${still.when} comes back with the whole picture`, async (t) => {
    const phone = await Phone.open(lab);
    t.after(() => phone.close());
    await phone.load('?seed=5');
    await still.hold(phone);
    const frame = await phone.frameCount();
    const before = await phone.shot(`22-${still.name}-before-loss`);
    await loseContext(phone, false);
    await loseContext(phone, true);
    await phone.page.waitForTimeout(300);
    const after = await phone.shot(`23-${still.name}-after-restore`);
    assert.equal(await phone.frameCount(), frame, 'no frame ran meanwhile');
    assert.ok(changed(before, after) < 0.05, 'the picture is drawn again as it was');
  });
}

// Back on each screen does what the game's Back key does there, and the page stays.
test('the Back gesture is the game\'s Back key on every screen and never leaves the page', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  const url = phone.base + '?seed=5';
  await phone.load('?seed=5');
  // A first touch, as a player gives one before any Back.
  await phone.tap(40, 40);
  const back = async () => {
    await phone.page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await phone.frames(3);
    assert.equal(phone.page.url(), url, 'the page is still the game');
  };

  const kSteps = [
    { screen: 'wcsettings', reach: () => tapEntity(phone, 'settingsbutton'), then: 'wcmainmenu' },
    { screen: 'wcpick', reach: () => tapEntity(phone, 'playbutton'), then: 'wcmainmenu' },
    { screen: 'wcmain', reach: () => reachCup(phone), then: 'wcmainmenu' },
    // The pitch has no Back of its own: the match plays on.
    { screen: 'wmplayground', reach: async () => { await reachCup(phone); await startMatch(phone, t); }, then: 'wmplayground' },
  ];
  for (const step of kSteps) {
    await step.reach();
    await phone.waitForScreen(step.screen);
    await back();
    const s = await phone.state();
    assert.equal(s.screen, step.then, `Back on ${step.screen}`);
  }
  // The match's quit offer leads to the screen after an abandoned match, where Back starts over.
  let s = await phone.state();
  const offer = Phone.entity(s, 'yesobj');
  if (offer && offer.alphas > 0.15) {
    const at = Phone.centreOf(s, offer);
    await phone.tap(at.x, at.y);
    await phone.waitForScreen('looseroom', 5000);
    await back();
    await phone.waitForScreen('wcmainmenu');
  } else {
    t.diagnostic('the quit offer faded before it was tapped (a very slow machine)');
  }

  // On the main menu Back ends the game, as it always has; the page says so and stays.
  await phone.reload();
  await phone.tap(40, 40);
  await back();
  await phone.page.waitForFunction(() => document.getElementById('status').textContent.includes('The game has ended'));
  const again = await phone.page.evaluate(() => getComputedStyle(document.getElementById('again')).display);
  assert.notEqual(again, 'none', 'the page offers to play again');
  await phone.shot('24-game-ended');
  await Promise.all([phone.page.waitForNavigation(), phone.page.click('#again')]);
  await phone.waitForFirstFrame();
  s = await phone.waitForScreen('wcmainmenu');
  assert.equal(s.screen, 'wcmainmenu', 'playing again starts on the main menu');
});
