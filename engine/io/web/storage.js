// The data folder in IndexedDB: mounted and read before main, copied back after writes and when
// the page is hidden. Saves go to $XDG_DATA_HOME/nivetta, the cache stays in memory.
// Without IndexedDB (some private windows) the folder stays in memory and the game says that
// nothing will be kept. A copy that fails (a full store) or does not report back within
// COPY_TIMEOUT_MS counts as failed: IndexedDB keeps its last good copy (a copy is one
// transaction), the game shows its notice, and the next save copies again.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var COPY_TIMEOUT_MS = 8000;
  var root = '/data';
  // What the game has not heard yet: 0 nothing, 1 a copy was kept, 2 a copy failed.
  Module.nivettaStorageNews = 0;
  var tell = function (kept) { Module.nivettaStorageNews = kept ? 1 : 2; };
  var haveStore = false;
  try {
    haveStore = typeof indexedDB !== 'undefined' && !!indexedDB;
  } catch (e) { /* a browser that throws on the very name has none either */ }
  FS.mkdir(root);
  FS.mount(haveStore ? IDBFS : MEMFS, {}, root);
  ENV.XDG_DATA_HOME = root;
  ENV.XDG_CACHE_HOME = '/tmp/cache';
  var running = false, again = false, generation = 0;
  // True while a copy runs or waits (the browser tests wait for it before a reload).
  Module.nivettaPersisting = function () { return running || again; };
  if (!haveStore) {
    console.error('nivetta: this browser has no IndexedDB; nothing will be kept after the page closes');
    tell(false);
    Module.nivettaPersist = function () { tell(false); };
    return;
  }
  // Runs one copy (toStore: memory to IndexedDB, else back); `done(err)` exactly once, an error
  // when the browser reports none in time.
  var copy = function (toStore, done) {
    var mine = ++generation, finished = false;
    var finish = function (err) {
      if (finished || mine !== generation) return;
      finished = true;
      clearTimeout(timer);
      done(err);
    };
    var timer = setTimeout(function () { finish('no answer from IndexedDB within ' + COPY_TIMEOUT_MS + ' ms'); }, COPY_TIMEOUT_MS);
    try {
      FS.syncfs(!toStore, finish);
    } catch (e) {
      finish(e);
    }
  };
  addRunDependency('nivetta-storage');
  copy(false, function (err) {
    if (err) {
      console.error('nivetta: saved data could not be read:', err);
      tell(false);
    }
    removeRunDependency('nivetta-storage');
  });
  // One copy at a time; a request while one runs makes one more afterwards.
  Module.nivettaPersist = function () {
    if (running) { again = true; return; }
    running = true;
    copy(true, function (err) {
      running = false;
      if (err) console.error('nivetta: saving to the browser failed:', err && err.message || err);
      tell(!err);
      Module.nivettaPersisted = (Module.nivettaPersisted || 0) + 1;
      if (again) { again = false; Module.nivettaPersist(); }
    });
  };
  var onHide = function () { if (document.visibilityState !== 'visible') Module.nivettaPersist(); };
  document.addEventListener('visibilitychange', onHide);
  window.addEventListener('pagehide', function () { Module.nivettaPersist(); });
});
