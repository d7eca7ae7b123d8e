// Runs inside the game's module before main(): the store's folder in IndexedDB, and the bridge
// that brings the phone keyboard's text to the game's prompt.
'use strict';

var kAircupStoreDir = '/persist';
// Whether the folder lives in IndexedDB; without it (some private modes) it is memory only.
var aircupStoreLasts = false;
// The folder's database is opened while the module downloads: on a first visit opening it makes
// it, which would otherwise hold main() back once the module is in.
var aircupStoreOpened = null;

Module['preInit'] = [].concat(Module['preInit'] || [], function () {
  if (typeof indexedDB === 'undefined' || !indexedDB) return;
  aircupStoreOpened = new Promise(function (done) {
    try {
      IDBFS.getDB(kAircupStoreDir, function () { done(); });  // a failure is told by the read
    } catch (e) {
      done();
    }
  });
});
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(kAircupStoreDir);
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, kAircupStoreDir);
    aircupStoreLasts = true;
  } catch (e) {
    console.warn('aircup: no lasting storage in this browser; settings last until the page closes', e);
    if (Module['aircupNote']) Module['aircupNote']('This browser keeps no settings or statistics once the page is closed.');
    return;
  }
  // main() waits until the saved files are in place, so the game reads them at start-up.
  addRunDependency('aircup-store');
  (aircupStoreOpened || Promise.resolve()).then(function () {
    FS.syncfs(true, function (err) {
      // A store that cannot be read starts with defaults, like a missing file.
      if (err) console.warn('aircup: the saved settings cannot be read; starting with defaults', err);
      removeRunDependency('aircup-store');
    });
  });
});

// Called after every write of the store. Writes that come while a sync runs are folded into
// one more sync after it, so the last state always reaches IndexedDB.
Module['aircupSyncStore'] = (function () {
  var busy = false;
  var again = false;
  var warned = false;
  function run() {
    busy = true;
    FS.syncfs(false, function (err) {
      if (err && !warned) {
        warned = true;
        console.warn('aircup: settings could not be saved in this browser', err);
      }
      busy = false;
      Module['aircupStoreSyncs'] = (Module['aircupStoreSyncs'] || 0) + 1;
      if (again) {
        again = false;
        run();
      }
    });
  }
  var sync = function () {
    if (!aircupStoreLasts) return;
    if (busy) again = true;
    else run();
  };
  sync.pending = function () { return busy || again; };
  return sync;
})();
// Leaving the page (a closed tab, a switch to another app) saves once more.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module['calledRun']) Module['aircupSyncStore']();
});

// The phone keyboard only rises for a focused text field, and on most phones only when the
// focus is given during a touch. While the game asks for text, the field takes the focus at
// once and again at every touch.
//
// The field holds what the game's prompt holds. Phone keyboards compose: a word stays open in
// the field while it is typed, is replaced by a suggestion or a correction, and is committed
// at a space or at the end. So the game is not sent what each input event carries but, after
// every change of the field, the backspaces and text that turn the prompt's text into the
// field's: whatever the keyboard did, the prompt ends with exactly what it committed, once.
(function () {
  var field = null;
  var wanted = false;
  var composing = false;
  var sent = [];  // the prompt's text, in code points, which its backspace takes one at a time
  var maxBytes = Infinity;  // the prompt keeps no more, so neither does the field
  var utf8 = new TextEncoder();
  function focusField() {
    if (wanted && field && document.activeElement !== field) field.focus({ preventScroll: true });
  }
  function key(name) {
    Module['ccall']('aircup_web_key', null, ['string'], [name]);
  }
  function text(value) {
    if (value) Module['ccall']('aircup_web_text', null, ['string'], [value]);
  }
  // What the prompt would keep of the field: one line, at most maxBytes of UTF-8.
  function keptOf(value) {
    var out = [], bytes = 0;
    for (var c of value.replace(/[\t\r\n]/g, '')) {
      bytes += utf8.encode(c).length;
      if (bytes > maxBytes) break;
      out.push(c);
    }
    return out;
  }
  function sync() {
    var now = keptOf(field.value);
    // Trimming the field under an open composition would break the keyboard's word.
    if (!composing && now.join('') !== field.value) field.value = now.join('');
    var same = 0;
    while (same < now.length && same < sent.length && now[same] === sent[same]) same++;
    for (var i = same; i < sent.length; i++) key('Backspace');
    text(now.slice(same).join(''));
    sent = now;
  }
  function setUp() {
    field = Module['textEntry'] || document.getElementById('text-entry');
    if (!field) return;
    // Keys typed in the field never reach SDL's own listeners, so nothing arrives twice.
    field.addEventListener('keydown', function (e) {
      e.stopPropagation();
      // Enter in the middle of a composition commits the word, it does not answer.
      if (e.isComposing || e.keyCode === 229) return;
      if (e.key === 'Enter') key('Return');
      else if (e.key === 'Escape') key('Escape');
      else return;
      e.preventDefault();
    });
    field.addEventListener('keyup', function (e) { e.stopPropagation(); });
    field.addEventListener('keypress', function (e) { e.stopPropagation(); });
    field.addEventListener('beforeinput', function (e) {
      if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
        e.preventDefault();
        if (!composing) key('Return');
      }
    });
    field.addEventListener('compositionstart', function () { composing = true; });
    field.addEventListener('compositionend', function () {
      composing = false;
      sync();
    });
    field.addEventListener('input', sync);
    window.addEventListener('touchend', focusField, { capture: true, passive: true });
    window.addEventListener('mouseup', focusField, { capture: true, passive: true });
  }
  Module['aircupTextWanted'] = function (on, limit) {
    wanted = !!on;
    if (!field) setUp();
    if (!field) return;
    // A new prompt starts empty.
    field.value = '';
    sent = [];
    composing = false;
    if (limit > 0) maxBytes = limit;
    if (wanted) focusField();
    else if (document.activeElement === field) field.blur();
  };
})();
