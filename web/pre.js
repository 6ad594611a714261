// Runs in the page before the game starts (linked with --pre-js).
// - The save area /save lives in IndexedDB (IDBFS): read back before the
//   game starts, written back after every save, so progress survives a
//   reload and a closed tab.
// - Resizes and rotations are passed to the game, which fits its view again.
// - Audio: browsers keep sound off until the player touches, clicks or
//   types; the first such input resumes every audio context of the page.

Module.bwTouchDevice = function () {
  // ?platform=device or ?platform=desktop overrides what the screen says.
  var asked = new URLSearchParams(window.location.search).get('platform');
  if (asked === 'device') return true;
  if (asked === 'desktop') return false;
  return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
};

(function () {
  var syncing = false;
  var again = false;

  // Writes the save area back to IndexedDB; a save that comes in while a
  // sync runs is written by one more sync right after it.
  function syncSave() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('blockwright: saving to IndexedDB failed', err);
      else Module.bwSyncCount = (Module.bwSyncCount || 0) + 1;
      if (again) {
        again = false;
        syncSave();
      }
    });
  }
  Module.bwSyncSave = syncSave;

  function inSave(path) {
    return String(path).indexOf('/save/') === 0;
  }

  Module.bwMountSave = function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    // Every save of the game ends in a rename into place (atomic writes) and
    // a progress reset deletes files, so these two mark a finished save.
    var rename = FS.rename;
    var unlink = FS.unlink;
    FS.rename = function (from, to) {
      var r = rename.apply(FS, arguments);
      if (inSave(to)) syncSave();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(FS, arguments);
      if (inSave(path)) syncSave();
      return r;
    };
    FS.syncfs(true, function (err) {
      if (err) console.warn('blockwright: reading the save area from IndexedDB failed', err);
      Module._bw_storage_ready();
    });
  };

  // Screen changes, reported once things have settled for a moment.
  var pending = null;
  function reportSize() {
    pending = null;
    if (!Module.calledRun) return;
    Module._bw_display_changed(Math.round(window.innerWidth), Math.round(window.innerHeight));
  }
  function screenChanged() {
    if (pending) clearTimeout(pending);
    pending = setTimeout(reportSize, 100);
  }
  window.addEventListener('resize', screenChanged);
  window.addEventListener('orientationchange', screenChanged);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', screenChanged);

  // Audio unlock.
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (!Original) return;
    var Tracked = function (options) {
      var ctx = new Original(options);
      contexts.push(ctx);
      return ctx;
    };
    Tracked.prototype = Original.prototype;
    window[name] = Tracked;
  });
  function unlockAudio() {
    contexts.forEach(function (ctx) {
      if (ctx.state !== 'running') ctx.resume();
    });
  }
  // The states of the page's audio contexts ("suspended", "running").
  Module.bwAudioStates = function () {
    return contexts.map(function (ctx) { return ctx.state; });
  };
  ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });

  // A save still waiting when the tab goes away is written now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) syncSave();
  });
})();
