// Player names typed on phone keyboards, which compose: a word stays open while it is typed,
// is corrected or replaced by a suggestion, and is committed at the end. Whatever the keyboard
// does on the way, the name arrives as the player typed it, once.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Phone, startLab } from './harness.mjs';
import { askName, flick, severalPlayers } from './play.mjs';

let lab;
before(async () => {
  lab = await startLab();
});
after(async () => {
  await lab?.close();
});

// The keyboard's composition as Chromium's input method sends it: each step replaces the open
// word (or the characters `replace` names before the caret) with `text`.
async function compose(phone, steps, commit) {
  for (const step of [steps].flat()) {
    const { text, replace } = typeof step === 'string' ? { text: step } : step;
    await phone.cdp.send('Input.imeSetComposition', {
      text, selectionStart: text.length, selectionEnd: text.length,
      ...(replace ? { replacementStart: replace[0], replacementEnd: replace[1] } : {}),
    });
  }
  await phone.cdp.send('Input.insertText', { text: commit });
}

const kWays = [
  { how: 'Latin letters with diacritics, typed', name: 'Zoë Núñez',
    type: (p) => p.page.keyboard.type('Zoë Núñez') },
  { how: 'Cyrillic, typed', name: 'Пётр Ильич',
    type: (p) => p.page.keyboard.type('Пётр Ильич') },
  { how: 'a word composed letter by letter, then committed', name: 'Łukasz',
    type: (p) => compose(p, ['Ł', 'Łu', 'Łuk', 'Łuka', 'Łukas', 'Łukasz'], 'Łukasz') },
  { how: 'a composed word shortened before it is committed, then a second word', name: 'Ana Lía',
    type: async (p) => {
      await compose(p, ['A', 'An', 'Ann', 'Anna', 'Ann', 'An', 'Ana'], 'Ana');
      await compose(p, [' L', ' Li', ' Lí', ' Lía'], ' Lía');
    } },
  { how: 'a dead accent composed onto a letter', name: 'Άννα',
    type: async (p) => {
      await compose(p, ['´', 'Ά'], 'Ά');
      await p.page.keyboard.type('ννα');
    } },
  { how: 'autocorrect replacing a typed word, then a backspace', name: 'John',
    type: async (p) => {
      await p.page.keyboard.type('Jonh ');
      await compose(p, [{ text: 'John', replace: [0, 4] }], 'John');
      await p.page.keyboard.press('End');
      await p.page.keyboard.press('Backspace');
    } },
];

test('names typed through composing keyboards arrive as typed', async (t) => {
  const phone = await Phone.open(lab);
  t.after(() => phone.close());
  await phone.load('?seed=11');
  await severalPlayers(phone);
  for (const [i, way] of kWays.entries()) {
    if (i > 0) await flick(phone);
    const nation = await askName(phone);
    await way.type(phone);
    await phone.page.keyboard.press('Enter');
    const s = await phone.waitFor((x) => nation in x.globals.playerteams, { what: `the player of ${nation}` });
    assert.equal(s.globals.playerteams[nation], way.name, way.how);
  }
  assert.deepEqual(phone.errors, []);
});
