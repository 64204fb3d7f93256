// The player's progress in the browser: the data folder (--data-dir in Module.arguments) is an
// IndexedDB mount. It is read back before main() runs, and written back after every frame that
// changed it (one write at a time; changes made meanwhile go in the next) and when the page is
// hidden or closed, so a reload or a closed tab keeps what the game committed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var args = Module.arguments || [];
  var at = args.indexOf('--data-dir');
  var dir = at >= 0 ? args[at + 1] : '/data';
  var store = {
    dir: dir,
    loaded: false,
    dirty: false,
    writing: false,
    flushes: 0,   // writes to IndexedDB that finished
    error: null,  // the last write's failure (said once), null once one succeeds
    retryAt: 0,   // after a failed write, the next try waits a second
    flush: function () {
      if (!store.dirty || store.writing || Date.now() < store.retryAt) return;
      store.dirty = false;
      store.writing = true;
      FS.syncfs(false, function (err) {
        store.writing = false;
        store.flushes++;
        if (err) {
          if (!store.error) console.error('icerub: cannot save progress to IndexedDB: ' + err);
          store.dirty = true;
          store.retryAt = Date.now() + 1000;
        } else if (store.dirty) {
          store.flush();
        }
        store.error = err || null;
      });
    }
  };
  Module.icerubStore = store;

  function inStore(path) { return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0); }
  function marking(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (inStore(pathOf.apply(null, arguments))) store.dirty = true;
      return result;
    };
  }
  var first = function (p) { return p; };
  marking('write', function (stream) { return stream && stream.path; });
  marking('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  marking('truncate', function (p) { return typeof p === 'string' ? p : dir; });
  marking('rename', function (from, to) { return inStore(from) ? from : to; });
  marking('unlink', first);
  marking('rmdir', first);
  marking('mkdir', first);

  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('icerub-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('icerub: cannot read saved progress from IndexedDB: ' + err);
    store.loaded = true;
    store.dirty = false;  // reading the store back wrote only what it holds already
    removeRunDependency('icerub-store');
  });

  function flushNow() { store.flush(); }
  document.addEventListener('visibilitychange', function () { if (document.hidden) flushNow(); });
  window.addEventListener('pagehide', flushNow);
  // Without this the browser may clear the store to free space.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});
