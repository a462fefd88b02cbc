// The data folder in IndexedDB: mounted and read before main, copied back after writes and when
// the page is hidden. Saves go to $XDG_DATA_HOME/nivetta, the cache stays in memory.
// Without IndexedDB (some private windows) the folder stays in memory and the game says that
// nothing will be kept. A copy that fails (a full store) or does not report back within
// COPY_TIMEOUT_MS counts as failed: IndexedDB keeps its last good copy (a copy is one
// transaction), the game shows its notice, and the next save copies again.
// Files are trimmed to their size when written (MEMFS grows a file's storage by doubling). Files of
// the folders the game names (Module.nivettaKeepOnlyInStore: gallery pictures) leave memory once
// IndexedDB has confirmed their copy: their node keeps its name, time and mode with no bytes (size 0)
// until Module.nivettaHoldStored reads them back from IndexedDB for a while.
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
  var trim = function (node) {
    var bytes = node.contents;
    if (bytes && bytes.buffer && bytes.buffer.byteLength > node.usedBytes) node.contents = bytes.slice(0, node.usedBytes);
  };
  var close = FS.close;
  FS.close = function (stream) {
    var node = stream.node, writing = (stream.flags & 3) !== 0;
    var result = close.apply(this, arguments);
    if (writing && node && FS.isFile(node.mode)) trim(node);
    return result;
  };
  // A rename over a file leaves the replaced file's node in the file system's table of names,
  // bytes and all: every save that replaces a file would keep the old copy for the whole session.
  // Readers that still have it open keep it until they close it.
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var replaced = null;
    try { replaced = FS.lookupPath(newPath).node; } catch (e) { /* nothing there */ }
    var result = rename.apply(this, arguments);
    if (replaced && FS.isFile(replaced.mode) && replaced !== FS.lookupPath(newPath).node) FS.hashRemoveNode(replaced);
    return result;
  };
  // Each file's time of its copy IndexedDB has confirmed, by path.
  var confirmed = {};
  // Files still read (the count of holds) and the folders whose files may leave memory (path, ending).
  var held = {}, onlyInStore = [];
  var filesUnder = function (folder, each) {
    var names;
    try { names = FS.readdir(folder); } catch (e) { return; }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name, node;
      try { node = FS.lookupPath(path).node; } catch (e) { return; }
      if (FS.isDir(node.mode)) filesUnder(path, each);
      else if (FS.isFile(node.mode)) each(path, node);
    });
  };
  var confirmAll = function (times) { for (var path in times) confirmed[path] = times[path]; };
  var timesNow = function () {
    var times = {};
    filesUnder(root, function (path, node) { times[path] = node.timestamp; });
    return times;
  };
  // The file's bytes leave memory if it is one of those folders' files, not read now, and IndexedDB
  // has confirmed its copy as it is.
  var leave = function (path, node) {
    if (node.nivettaStoredBytes !== undefined || held[path] || !node.usedBytes || confirmed[path] !== node.timestamp) return;
    var slash = path.lastIndexOf('/');
    var mine = onlyInStore.some(function (kind) { return path.substring(0, slash) === kind.folder && path.endsWith(kind.ending); });
    if (!mine) return;
    node.nivettaStoredBytes = node.usedBytes;
    node.contents = null;
    node.usedBytes = 0;
  };
  var leaveMemory = function () {
    onlyInStore.forEach(function (kind) {
      filesUnder(kind.folder, leave);
    });
  };
  // A write or a new size makes a file that left memory a file of its own again. The file
  // operations' table exists since the root was mounted, before this runs.
  var fileOps = MEMFS.ops_table.file;
  var write = fileOps.stream.write, setattr = fileOps.node.setattr;
  fileOps.stream.write = function (stream) {
    delete stream.node.nivettaStoredBytes;
    return write.apply(this, arguments);
  };
  fileOps.node.setattr = function (node, attr) {
    if (attr.size !== undefined) delete node.nivettaStoredBytes;
    return setattr.apply(this, arguments);
  };
  // A file away from memory is copied to IndexedDB only when its copy there is gone or another
  // (another tab's copy): it has no bytes to give, and an empty file must not replace any.
  var loadLocalEntry = IDBFS.loadLocalEntry;
  IDBFS.loadLocalEntry = function (path, callback) {
    var node;
    try { node = FS.lookupPath(path).node; } catch (e) { /* the original says why */ }
    if (node && node.nivettaStoredBytes !== undefined) return callback(new Error(path + ' is kept only in IndexedDB, and its copy there has changed'));
    return loadLocalEntry.apply(this, arguments);
  };
  // The size of a file wherever its bytes are (the browser tests look at saved files' sizes).
  Module.nivettaFileBytes = function (path) {
    var node = FS.lookupPath(path).node;
    return node.nivettaStoredBytes !== undefined ? node.nivettaStoredBytes : node.usedBytes;
  };
  var running = false, again = false, generation = 0;
  // True while a copy runs or waits (the browser tests wait for it before a reload).
  Module.nivettaPersisting = function () { return running || again; };
  // Runs `ready` once the file can be read with the ordinary calls; it stays so until the release.
  Module.nivettaKeepOnlyInStore = function () {};
  Module.nivettaHoldStored = function (path, ready) { ready(); };
  Module.nivettaReleaseStored = function () {};
  if (!haveStore) {
    console.error('nivetta: this browser has no IndexedDB; nothing will be kept after the page closes');
    tell(false);
    Module.nivettaPersist = function () { tell(false); };
    return;
  }
  Module.nivettaKeepOnlyInStore = function (folder, ending) {
    onlyInStore.push({folder: folder.replace(/\/+/g, '/').replace(/\/$/, ''), ending: ending});
    leaveMemory();
  };
  Module.nivettaHoldStored = function (path, ready) {
    held[path] = (held[path] || 0) + 1;
    var node;
    try { node = FS.lookupPath(path).node; } catch (e) { ready(); return; }
    if (node.nivettaStoredBytes === undefined) { ready(); return; }
    var failed = function (why) {
      console.error('nivetta: ' + path + ' could not be read from IndexedDB:', why);
      ready();
    };
    IDBFS.getDB(root, function (err, db) {
      if (err) return failed(err);
      try {
        var request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(path);
        request.onsuccess = function () {
          var entry = request.result;
          var now;
          try { now = FS.lookupPath(path).node; } catch (e) { ready(); return; }
          // Written or replaced meanwhile: the file in memory is the newer one.
          if (now !== node || node.nivettaStoredBytes === undefined) { ready(); return; }
          if (!entry || !entry.contents || entry.timestamp.getTime() !== node.timestamp) return failed('its copy is missing or older');
          var bytes = entry.contents;
          node.contents = bytes.byteLength === bytes.buffer.byteLength ? bytes : bytes.slice();
          node.usedBytes = bytes.byteLength;
          delete node.nivettaStoredBytes;
          ready();
        };
        request.onerror = function (e) { e.preventDefault(); failed(request.error); };
      } catch (e) {
        failed(e);
      }
    });
  };
  Module.nivettaReleaseStored = function (path) {
    if (!held[path]) return;
    if (--held[path] === 0) delete held[path];
    try { leave(path, FS.lookupPath(path).node); } catch (e) { /* deleted meanwhile */ }
  };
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
    } else {
      confirmAll(timesNow());
    }
    removeRunDependency('nivetta-storage');
  });
  // One copy at a time; a request while one runs makes one more afterwards.
  Module.nivettaPersist = function () {
    if (running) { again = true; return; }
    running = true;
    // What this copy takes: IndexedDB lists the files' times when it starts, at once.
    filesUnder(root, function (path, node) { trim(node); });
    var times = timesNow();
    copy(true, function (err) {
      running = false;
      if (err) console.error('nivetta: saving to the browser failed:', err && err.message || err);
      else {
        confirmAll(times);
        leaveMemory();
      }
      tell(!err);
      Module.nivettaPersisted = (Module.nivettaPersisted || 0) + 1;
      if (again) { again = false; Module.nivettaPersist(); }
    });
  };
  var onHide = function () { if (document.visibilityState !== 'visible') Module.nivettaPersist(); };
  document.addEventListener('visibilitychange', onHide);
  window.addEventListener('pagehide', function () { Module.nivettaPersist(); });
});
