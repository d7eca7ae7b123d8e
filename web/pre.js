// Runs inside the game's module before main(): the store's folder in IndexedDB, and the bridge
// that brings the phone keyboard's text to the game's prompt.
'use strict';

var kAircupStoreDir = '/persist';
// Whether the folder lives in IndexedDB; without it (some private modes) it is memory only.
var aircupStoreLasts = false;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(kAircupStoreDir);
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, kAircupStoreDir);
    aircupStoreLasts = true;
  } catch (e) {
    console.warn('aircup: no lasting storage in this browser; settings last until the page closes', e);
    return;
  }
  // main() waits until the saved files are in place, so the game reads them at start-up.
  addRunDependency('aircup-store');
  FS.syncfs(true, function (err) {
    // A store that cannot be read starts with defaults, like a missing file.
    if (err) console.warn('aircup: the saved settings cannot be read; starting with defaults', err);
    removeRunDependency('aircup-store');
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
// once and again at every touch; what is typed there goes to the game as SDL text and keys.
(function () {
  var field = null;
  var wanted = false;
  function focusField() {
    if (wanted && field && document.activeElement !== field) field.focus({ preventScroll: true });
  }
  function key(name) {
    Module['ccall']('aircup_web_key', null, ['string'], [name]);
  }
  function text(value) {
    if (value) Module['ccall']('aircup_web_text', null, ['string'], [value]);
  }
  function setUp() {
    field = Module['textEntry'] || document.getElementById('text-entry');
    if (!field) return;
    // Keys typed in the field never reach SDL's own listeners, so nothing arrives twice.
    field.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.key === 'Enter') key('Return');
      else if (e.key === 'Escape') key('Escape');
      else if (e.key === 'Backspace') key('Backspace');
      else return;
      e.preventDefault();
    });
    field.addEventListener('keyup', function (e) { e.stopPropagation(); });
    field.addEventListener('keypress', function (e) { e.stopPropagation(); });
    field.addEventListener('input', function (e) {
      if (e.inputType === 'deleteContentBackward') key('Backspace');
      else if (e.inputType === 'insertLineBreak') key('Return');
      else text(e.data !== null && e.data !== undefined ? e.data : field.value);
      field.value = '';
    });
    window.addEventListener('touchend', focusField, { capture: true, passive: true });
    window.addEventListener('mouseup', focusField, { capture: true, passive: true });
  }
  Module['aircupTextWanted'] = function (on) {
    wanted = !!on;
    if (!field) setUp();
    if (!field) return;
    field.value = '';
    if (wanted) focusField();
    else if (document.activeElement === field) field.blur();
  };
})();
