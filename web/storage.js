// The documents folder in the browser's storage. The app reads and writes /documents,
// a folder in memory that is filled from the browser's storage (IndexedDB) before the
// app starts and written back whenever the app asks (a photo) or its files changed (a
// deletion, the database), and when the page is hidden. Storage may be refused (private
// mode) or full: the app still plays, and a write-back reports that nothing was kept.
// A write-back the browser refuses keeps nothing of itself and leaves what was kept
// before; what it carried is tried again with the next one.
Module.pageStorage = (function () {
  var DOCUMENTS = '/documents';
  var RETRY_MS = 3000;   // a refused write-back is tried again this long after
  var storage = {
    available: false,   // the folder came from the browser's storage
    keptCount: 0,       // finished write-backs
    lastKept: false,    // whether the last one kept everything
    busy: false,
    again: false,       // files changed during the write-back in flight
    dirty: false,
    full: false,        // the browser's quota refused a write-back and has no room yet
    refusedBytes: 0,    // the size of the write-back the quota refused
    retryAt: 0,
    onFullChange: null, // function (full): the page shows whether the app keeps nothing

    changed: function () { return storage.dirty && !storage.busy && performance.now() >= storage.retryAt; },

    // Starts a write-back; returns how many write-backs must have finished before
    // everything written so far is kept.
    keep: function () {
      storage.dirty = false;
      if (storage.busy) {
        storage.again = true;
        return storage.keptCount + 2;
      }
      if (!storage.available) {
        storage.keptCount++;
        storage.lastKept = false;
        return storage.keptCount;
      }
      storage.busy = true;
      FS.syncfs(false, function (err) {
        storage.busy = false;
        storage.lastKept = !err;
        if (err) {
          console.error('tidewisp: the browser did not keep the files: ' + describe(err));
          storage.dirty = true;   // not kept: tried again later
          storage.retryAt = performance.now() + RETRY_MS;
          if (isQuota(err)) {
            storage.refusedBytes = Math.max(lastWriteBytes, 1);
            setFull(true);
          }
        } else if (storage.full) {
          checkRoom();
        }
        storage.keptCount++;
        if (storage.again) {
          storage.again = false;
          storage.keep();
        }
      });
      return storage.keptCount + 1;
    }
  };

  function describe(err) { return err && err.name ? err.name + ': ' + err.message : String(err); }
  function isQuota(err) { return !!err && (err.name === 'QuotaExceededError' || /quota/i.test(String(err.message || err))); }

  function setFull(full) {
    if (storage.full === full) return;
    storage.full = full;
    if (storage.onFullChange) storage.onFullChange(full);
  }
  // After a refusal the quota counts as full until it has room for what it refused.
  function checkRoom() {
    if (!(navigator.storage && navigator.storage.estimate)) return setFull(false);
    navigator.storage.estimate().then(function (e) {
      if (storage.full && e.quota - e.usage >= storage.refusedBytes) setFull(false);
    }, function () { setFull(false); });
  }

  // The write-back of one sync, in place of IDBFS's own (emscripten 3.1.6): that one
  // waits for its transaction's completion only, so an aborted transaction (a full quota
  // aborts it when it commits) never calls back and the storage stays busy for good,
  // and a failed request is reported as kept. Here every step that fails aborts the
  // transaction, which keeps all or nothing, and the callback comes exactly once: on
  // completion, error or abort.
  var lastWriteBytes = 0;   // bytes the last write-back to the browser's storage carried
  function reconcile(src, dst, callback) {
    var create = Object.keys(src.entries).filter(function (key) {
      var e2 = dst.entries[key];
      return !e2 || src.entries[key].timestamp.getTime() !== e2.timestamp.getTime();
    });
    var remove = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
    if (!create.length && !remove.length) return callback(null);

    var ended = false, failure = null;
    function end(err) {
      if (ended) return;
      ended = true;
      callback(err);
    }
    var db = src.type === 'remote' ? src.db : dst.db;
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return end(e);
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    function fail(err) {
      if (!failure) failure = err || new Error('the write-back failed');
      try {
        transaction.abort();
      } catch (e) {
        end(failure);   // already ending: its abort or completion will not say why
      }
    }
    transaction.oncomplete = function () { end(failure); };
    transaction.onabort = function () { end(failure || transaction.error || new Error('the write-back was aborted')); };
    function request(make, then) {
      var req;
      try {
        req = make();
      } catch (e) {
        return fail(e);
      }
      req.onsuccess = function () { if (then) then(req.result); };
      req.onerror = function () { fail(req.error); };   // not prevented: the transaction aborts
    }
    function step(err) { if (err) fail(err); }

    if (dst.type === 'remote') lastWriteBytes = 0;
    // Folders before the files in them; files removed before their folders.
    create.sort().forEach(function (path) {
      if (dst.type === 'local') {
        request(function () { return store.get(path); }, function (entry) { IDBFS.storeLocalEntry(path, entry, step); });
      } else {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return fail(err);
          if (entry.contents) lastWriteBytes += entry.contents.byteLength;
          request(function () { return store.put(entry, path); });
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, step);
      else request(function () { return store.delete(path); });
    });
  }

  function insideDocuments(path) {
    return typeof path === 'string' && (path === DOCUMENTS || path.indexOf(DOCUMENTS + '/') === 0);
  }
  function noteChange(path) {
    if (insideDocuments(path)) storage.dirty = true;
  }

  // Every change of the folder goes through these calls of the file system (the app's
  // writes, SQLite's, deletions and moves): each marks the folder as changed.
  function watchWrites() {
    var byPath = { unlink: [0], rmdir: [0], mkdir: [0], rename: [0, 1], truncate: [0], symlink: [1] };
    Object.keys(byPath).forEach(function (name) {
      var call = FS[name];
      FS[name] = function () {
        for (var i = 0; i < byPath[name].length; i++) noteChange(arguments[byPath[name][i]]);
        return call.apply(FS, arguments);
      };
    });
    ['write', 'ftruncate'].forEach(function (name) {
      var call = FS[name];
      FS[name] = function (stream) {
        var s = typeof stream === 'number' ? FS.getStream(stream) : stream;
        if (s) noteChange(s.path);
        return call.apply(FS, arguments);
      };
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DOCUMENTS);
    watchWrites();
    IDBFS.reconcile = reconcile;
    if (Module.tidewispWithoutStorage) return;
    try {
      FS.mount(IDBFS, {}, DOCUMENTS);
    } catch (e) {
      return;   // no storage here: the folder stays in memory
    }
    addRunDependency('documents');
    FS.syncfs(true, function (err) {
      storage.available = !err;
      if (err) console.error('tidewisp: no storage in this browser, nothing will be kept: ' + err);
      removeRunDependency('documents');
    });
  });
  return storage;
})();
