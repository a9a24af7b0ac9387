// The page around the app: the start picture with its play button, the device the app
// runs as, the service worker that keeps it offline, and the hooks that let a browser
// test drive it (window.tidewisp).
'use strict';
(function () {
  var params = new URLSearchParams(location.search);

  // The device the app runs as, from the browser's own words; tried in order.
  // [user agent pattern, model name, platform name, touch device]
  var DEVICES = [
    [/iPad/, 'iPad', 'iPhone OS', true],
    [/iPhone|iPod/, 'iPhone', 'iPhone OS', true],
    [/Android.*Mobile/, 'Android Phone', 'Android', true],
    [/Android/, 'Android Tablet', 'Android', true]
  ];

  function deviceOf(ua) {
    // iPadOS asks for desktop pages as a Mac with a touch screen.
    if (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1) return DEVICES[0];
    for (var i = 0; i < DEVICES.length; i++) if (DEVICES[i][0].test(ua)) return DEVICES[i];
    return null;
  }

  // Without WebGL every pixel is painted in wasm: the canvas then has one pixel per CSS
  // pixel, whatever the device's pixel ratio, so that a frame costs a fraction.
  function hasWebGL() {
    try {
      var c = document.createElement('canvas');
      return !!(c.getContext('webgl2') || c.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  var sharp = hasWebGL();
  function pixelRatio() { return sharp ? window.devicePixelRatio || 1 : 1; }

  // The command line of a run on this device: its model, platform, language and the
  // viewport's size in device pixels (CSS pixels without WebGL).
  function deviceArgs() {
    var ratio = pixelRatio();
    var w = Math.max(1, Math.floor(window.innerWidth * ratio));
    var h = Math.max(1, Math.floor(window.innerHeight * ratio));
    var args = ['--screen', w + 'x' + h, '--lang', (navigator.language || 'en').replace('-', '_')];
    var d = deviceOf(navigator.userAgent);
    if (d) args.push('--device', d[1], '--platform', d[2]);
    if (d && d[3]) args.push('--touch');
    return args;
  }

  // Options given in the address (a JSON list) take the place of the device's.
  function pageArgs() {
    var given = params.get('args');
    if (!given) return deviceArgs();
    try {
      var list = JSON.parse(given);
      if (Array.isArray(list)) return list.map(String);
    } catch (e) {
      console.error('tidewisp: args must be a JSON list of strings');
    }
    return deviceArgs();
  }

  var startPicture = document.getElementById('start');
  var playButton = document.getElementById('play');
  var canvas = document.getElementById('canvas');
  var ready = false, wantsToPlay = false, playing = false;
  var readyWaiters = [];

  var timing = { pageStart: performance.now(), runtimeReady: null, play: null, firstFrame: null };

  // The ring around the play button: the share of the pictures and sounds loaded (the
  // bulk of the first visit; the code follows close behind), full once the app is ready.
  var ring = document.getElementById('ring');
  var ringDone = ring.querySelector('.done');
  var RING_LENGTH = 2 * Math.PI * 46;
  var loading = { share: 0 };
  function showLoaded(share) {
    loading.share = Math.max(loading.share, Math.min(1, share));
    ringDone.setAttribute('stroke-dasharray', (loading.share * RING_LENGTH).toFixed(2) + ' ' + RING_LENGTH.toFixed(2));
  }


  // The asset packages (assets-packages.js names them): the first before the app starts,
  // with the ring showing its share; then the others one after another in the
  // background, in the plan's order, those of a kind the child picked first. A fetch
  // that fails is tried again; a kind's screens wait until its packages are in.
  var RETRY_MS = 2000;
  var packages = {
    list: [], byName: {}, kinds: {},
    queue: [], inFlight: 0, runtime: false,
    onAllIn: [],
    // The loaded share of a package, or of all the packages a kind needs (1: written).
    share: function (name) {
      var names = packages.kinds[name] || [name];
      var size = 0, got = 0;
      for (var i = 0; i < names.length; i++) {
        var p = packages.byName[names[i]];
        if (!p) continue;
        size += p.size;
        got += p.written ? p.size : Math.min(p.loaded, p.size) * 0.99;
      }
      return size > 0 ? got / size : 1;
    },
    // A kind the child picked: its packages before the others still to come.
    want: function (name) {
      var names = (packages.kinds[name] || [name]).slice().reverse();
      names.forEach(function (n) {
        var p = packages.byName[n];
        if (!p || p.written || p.fetching) return;
        packages.queue.splice(packages.queue.indexOf(p), 1);
        packages.queue.unshift(p);
      });
      // Not behind another kind's package: the wanted one starts at once beside it.
      if (packages.runtime && packages.inFlight < 2) fetchNext(true);
    },
    allIn: function () {
      return packages.list.length > 0 && packages.list.every(function (p) { return p.written; });
    }
  };

  function fetchPackage(p, done) {
    p.fetching = true;
    var bytes = new Uint8Array(p.size);
    p.loaded = 0;
    fetch(p.file).then(function (response) {
      if (!response.ok) throw new Error(p.file + ': ' + response.status);
      if (!response.body) return response.arrayBuffer().then(function (b) { bytes.set(new Uint8Array(b)); p.loaded = p.size; });
      var reader = response.body.getReader();
      return (function pump() {
        return reader.read().then(function (r) {
          if (r.done) return;
          if (p.loaded + r.value.length > p.size) throw new Error(p.file + ': longer than its files');
          bytes.set(r.value, p.loaded);
          p.loaded += r.value.length;
          if (p.onProgress) p.onProgress();
          return pump();
        });
      })();
    }).then(function () {
      if (p.loaded !== p.size) throw new Error(p.file + ': ' + p.loaded + ' of ' + p.size + ' bytes');
      p.fetching = false;
      p.bytes = bytes;
      done();
    }).catch(function (e) {
      p.fetching = false;
      p.loaded = 0;
      console.error('tidewisp: ' + e + '; tried again shortly');
      setTimeout(function () { fetchPackage(p, done); }, RETRY_MS);
    });
  }

  // The package's files into the file system, sharing its bytes (no copy); files with
  // the same bytes as another are links to it.
  function writePackage(p) {
    p.files.forEach(function (f) {
      var slash = f[0].lastIndexOf('/');
      FS.mkdirTree(f[0].slice(0, slash));
      FS.createDataFile(f[0].slice(0, slash), f[0].slice(slash + 1), p.bytes.subarray(f[1], f[2]), true, true, true);
    });
    p.links.forEach(function (l) {
      FS.mkdirTree(l[0].slice(0, l[0].lastIndexOf('/')));
      FS.symlink(l[1], l[0]);
    });
    p.bytes = null;
    p.written = true;
    p.writtenAt = performance.now();
    if (packages.allIn()) packages.onAllIn.splice(0).forEach(function (w) { w(); });
  }

  function fetchNext(besides) {
    var p = packages.queue.shift();
    if (!p) return;
    packages.inFlight++;
    fetchPackage(p, function () {
      packages.inFlight--;
      writePackage(p);
      if (!besides || packages.inFlight === 0) fetchNext(false);
    });
  }

  // The first package starts at once; the file system takes it before the app's main.
  function receivePackages(manifest) {
    packages.list = manifest.packages;
    packages.kinds = manifest.kinds;
    Module.assetLinks = manifest.links;
    manifest.packages.forEach(function (p) { p.loaded = 0; p.written = false; packages.byName[p.name] = p; });
    var first = manifest.packages[0];
    packages.queue = manifest.packages.slice(1);
    var fsReady = false, waiting = false;
    first.onProgress = function () { showLoaded(0.97 * first.loaded / first.size); };
    fetchPackage(first, function () {
      if (!fsReady) return;
      writePackage(first);
      if (waiting) removeRunDependency('asset-package');
    });
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      fsReady = true;
      if (first.bytes) return writePackage(first);
      waiting = true;
      addRunDependency('asset-package');
    });
  }

  // The others, once the app is ready to play (they would slow the code and the first
  // package down before).
  function fetchTheRest() {
    packages.runtime = true;
    fetchNext(false);
  }

  function startApp() {
    if (playing || !ready || !wantsToPlay) return;
    playing = true;
    startPicture.hidden = true;
    ring.hidden = true;
    document.body.classList.remove('before-play');
    canvas.focus();
    timing.play = performance.now();
    Module.callMain(pageArgs());
  }

  playButton.addEventListener('click', function () {
    wantsToPlay = true;
    playButton.disabled = true;
    startApp();
  });
  // Touch screens: a finger's lift is the tap (the click that follows is the same one).
  playButton.addEventListener('touchend', function (e) {
    e.preventDefault();
    playButton.click();
  });
  // A hidden page holds its sound: the app pauses its music, and the audio context stops
  // feeding silence to the speakers (and the battery) until the page shows again.
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else audio.resume();
  });
  // The browser's own gestures (page zoom, scroll, the context menu) would fight the app's.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  var outputListeners = [];
  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    tidewispSharp: sharp,   // the canvas at the device's pixel ratio (host_web.cpp)
    // A script from the address runs on a folder in memory: a link never reaches the
    // photos this browser keeps.
    tidewispWithoutStorage: params.has('script'),
    print: function (line) {
      console.log(line);
      outputListeners.forEach(function (l) { l(line); });
    },
    printErr: function (line) { console.error(line); },
    onFirstFrame: function () { timing.firstFrame = performance.now(); },
    receivePackages: receivePackages,
    // The host's view of the packages (host_web.cpp).
    tidewispPackages: packages,
    onRuntimeInitialized: function () {
      showLoaded(1);
      fetchTheRest();
      var notKeeping = document.getElementById('not_keeping');
      Module.pageStorage.onFullChange = function (full) { notKeeping.hidden = !full; };
      ready = true;
      timing.runtimeReady = performance.now();
      playButton.classList.add('ready');
      readyWaiters.splice(0).forEach(function (w) { w(); });
      // A script drives the whole app: it runs once every package is in.
      if (params.has('script')) window.tidewisp.whenPackagesIn().then(runScriptFromAddress);
      else startApp();
    }
  };

  // A script given in the address runs as `tidewisp --script` would, with no start picture.
  function runScriptFromAddress() {
    startPicture.hidden = true;
    var result = window.tidewisp.runScript(params.get('script'), params.has('args') ? pageArgs() : []);
    window.tidewisp.scriptResult = result;
  }

  var SCRIPT_FILE = '/script.txt';
  var SCRIPT_DOCUMENTS = '/script-documents';

  window.tidewisp = {
    timing: timing,
    sharp: sharp,
    loading: function () { return { share: loading.share, ringShown: !ring.hidden && !startPicture.hidden }; },
    isReady: function () { return ready; },
    whenReady: function () {
      return new Promise(function (resolve) { if (ready) resolve(); else readyWaiters.push(resolve); });
    },
    // Runs a script headless, as `tidewisp --script`, in a fresh documents folder of its
    // own unless `args` names one; returns the exit status and the event lines.
    runScript: function (text, args) {
      var lines = [];
      var listen = function (l) { lines.push(l); };
      FS.writeFile(SCRIPT_FILE, text);
      var list = (args || []).slice();
      if (list.indexOf('--documents') < 0) {
        try { FS.mkdir(SCRIPT_DOCUMENTS); } catch (e) { /* there already */ }
        list.push('--documents', SCRIPT_DOCUMENTS);
      }
      outputListeners.push(listen);
      var code;
      try {
        code = Module.callMain(['--script', SCRIPT_FILE].concat(list));
      } finally {
        outputListeners.splice(outputListeners.indexOf(listen), 1);
      }
      return { code: code, lines: lines };
    },
    // Script lines run against the live app; returns their exit status.
    command: function (lines) { return Module.ccall('engine_command', 'number', ['string'], [lines]); },
    readFile: function (path) { return FS.readFile(path); },
    // The live display tree, as `dump` writes it.
    dump: function () { return JSON.parse(Module.UTF8ToString(Module._engine_dump())); },
    // Page coordinates of a content point.
    pagePoint: function (x, y) {
      return { x: Module._engine_page_coordinate(x, y, 0), y: Module._engine_page_coordinate(x, y, 1) };
    },
    suspended: function () { return Module._engine_suspended() !== 0; },
    heapBytes: function () { return Module.HEAP8.length; },
    storage: function () { return Module.pageStorage; },
    onOutput: function (listener) { outputListeners.push(listener); },
    // The asset packages: name, size, bytes loaded, whether written; the share a kind has.
    packages: function () {
      return packages.list.map(function (p) {
        return { name: p.name, size: p.size, loaded: p.loaded, written: p.written, writtenAt: p.writtenAt || null };
      });
    },
    packageShare: function (name) { return packages.share(name); },
    kinds: function () { return packages.kinds; },
    whenPackagesIn: function () {
      return new Promise(function (resolve) { if (packages.allIn()) resolve(); else packages.onAllIn.push(resolve); });
    }
  };

  // The offline copy: a failed install (no room, the network gone) keeps nothing and is
  // tried again on the next visit; the page plays from the network meanwhile.
  // Registered once every package is in: its install fetches every file of this build,
  // which would take from the first visit's own fetches before.
  var offline = window.tidewisp.offline = { failed: false };
  if ('serviceWorker' in navigator && location.protocol !== 'file:') window.tidewisp.whenPackagesIn().then(function () {
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      var worker = reg.installing;
      if (!worker) return;
      worker.addEventListener('statechange', function () {
        if (worker.state !== 'redundant' || reg.active) return;
        offline.failed = true;
        console.error('tidewisp: no offline copy this time; the next visit tries again');
      });
    }, function (e) {
      offline.failed = true;
      console.error('tidewisp: no offline copy: ' + e);
    });
  });
})();
