// The player's progress in the browser: the data folder (--data-dir in Module.arguments) is an
// IndexedDB mount. It is read back before main() runs, and written back after every frame that
// changed it (one write at a time; changes made meanwhile go in the next) and when the page is
// hidden or closed. IndexedDB writes take several turns of the event loop, which a tab closed
// right after a commit never gives them; so each flush first copies the changed files into
// localStorage, which is written at once, and the next start lays that copy over what IndexedDB
// kept. The copy goes once IndexedDB holds everything in it.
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
    changed: {},  // paths changed since the last copy into localStorage
    journal: {},  // path -> base64 content, or null for a removed file: what IndexedDB may lack
    copies: 0,    // copies into localStorage so far
    flush: function () {
      copyChanges();
      if (!store.dirty || store.writing || Date.now() < store.retryAt) return;
      store.dirty = false;
      store.writing = true;
      var covered = store.copies;
      FS.syncfs(false, function (err) {
        store.writing = false;
        store.flushes++;
        if (err) {
          if (!store.error) console.error('icerub: cannot save progress to IndexedDB: ' + err);
          store.dirty = true;
          store.retryAt = Date.now() + 1000;
        } else {
          if (store.copies === covered) dropJournal();
          if (store.dirty) store.flush();
        }
        store.error = err || null;
      });
    }
  };
  var JOURNAL_KEY = 'icerub-journal:' + dir;
  var JOURNAL_CAP = 2000000;

  function base64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function bytesOf(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function copyChanges() {
    var paths = Object.keys(store.changed);
    if (!paths.length) return;
    store.changed = {};
    paths.forEach(function (p) {
      var info = FS.analyzePath(p);
      if (info.exists && FS.isDir(info.object.mode)) return;  // folders come back with their files
      store.journal[p] = info.exists ? base64(FS.readFile(p)) : null;
    });
    store.copies++;
    var text = JSON.stringify(store.journal);
    try {
      // A copy over the cap would cost frames and the origin's whole localStorage; IndexedDB alone
      // keeps such a change (it is written within a few frames).
      if (text.length > JOURNAL_CAP) throw new Error(text.length + ' characters are over the cap');
      localStorage.setItem(JOURNAL_KEY, text);
    } catch (e) {
      if (!store.journalError) console.error('icerub: cannot keep a copy of the progress in localStorage: ' + e);
      store.journalError = String(e);
      try { localStorage.removeItem(JOURNAL_KEY); } catch (ignored) {}  // never an older copy than IndexedDB's
      return;
    }
    store.journalError = null;
  }
  function dropJournal() {
    store.journal = {};
    try { localStorage.removeItem(JOURNAL_KEY); } catch (e) {}
  }
  // What the last visit committed after IndexedDB's last write, laid over it.
  function replayJournal() {
    var text = null;
    try { text = localStorage.getItem(JOURNAL_KEY); } catch (e) {}
    if (!text) return;
    var journal;
    try { journal = JSON.parse(text); } catch (e) { return dropJournal(); }
    Object.keys(journal).forEach(function (p) {
      if (!inStore(p)) return;
      try {
        var info = FS.analyzePath(p);
        if (journal[p] === null) {
          if (info.exists && FS.isFile(info.object.mode)) FS.unlink(p);
        } else {
          FS.mkdirTree(p.substring(0, p.lastIndexOf('/')));
          FS.writeFile(p, bytesOf(journal[p]));
        }
      } catch (e) {
        console.error('icerub: cannot restore ' + p + ' from localStorage: ' + e);
      }
    });
    store.journal = journal;
    store.copies++;
    store.dirty = true;  // IndexedDB gets it with the first flush
  }
  Module.icerubStore = store;

  function inStore(path) { return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0); }
  function marking(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      var paths = [].concat(pathOf.apply(null, arguments));
      paths.forEach(function (p) {
        if (!inStore(p)) return;
        store.dirty = true;
        store.changed[p] = true;
      });
      return result;
    };
  }
  var first = function (p) { return p; };
  marking('write', function (stream) { return stream && stream.path; });
  marking('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  marking('truncate', function (p) { return typeof p === 'string' ? p : dir; });
  marking('rename', function (from, to) { return [from, to]; });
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
    store.changed = {};
    replayJournal();
    removeRunDependency('icerub-store');
  });

  function flushNow() { store.flush(); }
  document.addEventListener('visibilitychange', function () { if (document.hidden) flushNow(); });
  window.addEventListener('pagehide', flushNow);
  // Without this the browser may clear the store to free space.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});
