// The data folder in IndexedDB: mounted and read before main, copied back after writes and when
// the page is hidden. Saves go to $XDG_DATA_HOME/nivetta, the cache stays in memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/data';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  ENV.XDG_DATA_HOME = root;
  ENV.XDG_CACHE_HOME = '/tmp/cache';
  addRunDependency('nivetta-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('nivetta: saved data could not be read:', err);
    removeRunDependency('nivetta-storage');
  });
  // One copy at a time; a request while one runs makes one more afterwards.
  var running = false, again = false;
  // True while a copy runs or waits (the browser tests wait for it before a reload).
  Module.nivettaPersisting = function () { return running || again; };
  Module.nivettaPersist = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('nivetta: saving to the browser failed:', err);
      Module.nivettaPersisted = (Module.nivettaPersisted || 0) + 1;
      if (again) { again = false; Module.nivettaPersist(); }
    });
  };
  var onHide = function () { if (document.visibilityState !== 'visible') Module.nivettaPersist(); };
  document.addEventListener('visibilitychange', onHide);
  window.addEventListener('pagehide', function () { Module.nivettaPersist(); });
});
