// The documents folder in the browser's storage. The app reads and writes /documents,
// a folder in memory that is filled from the browser's storage (IndexedDB) before the
// app starts and written back whenever the app asks (a photo) or its files changed (a
// deletion, the database), and when the page is hidden. Storage may be refused (private
// mode) or full: the app still plays, and a write-back reports that nothing was kept.
Module.pageStorage = (function () {
  var DOCUMENTS = '/documents';
  var storage = {
    available: false,   // the folder came from the browser's storage
    keptCount: 0,       // finished write-backs
    lastKept: false,    // whether the last one kept everything
    busy: false,
    again: false,       // files changed during the write-back in flight
    dirty: false,

    changed: function () { return storage.dirty && !storage.busy; },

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
        if (err) console.error('tidewisp: the browser did not keep the files: ' + err);
        storage.keptCount++;
        if (storage.again) {
          storage.again = false;
          storage.keep();
        }
      });
      return storage.keptCount + 1;
    }
  };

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
