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
    // The asset package reports its download as "... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m && +m[2] > 0) showLoaded(0.97 * m[1] / m[2]);
    },
    onRuntimeInitialized: function () {
      showLoaded(1);
      // The package holds each asset's bytes once; the copies are links to them.
      (Module.assetLinks || []).forEach(function (l) {
        FS.mkdirTree(l[0].slice(0, l[0].lastIndexOf('/')));
        FS.symlink(l[1], l[0]);
      });
      var notKeeping = document.getElementById('not_keeping');
      Module.pageStorage.onFullChange = function (full) { notKeeping.hidden = !full; };
      ready = true;
      timing.runtimeReady = performance.now();
      playButton.classList.add('ready');
      readyWaiters.splice(0).forEach(function (w) { w(); });
      if (params.has('script')) runScriptFromAddress();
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
    onOutput: function (listener) { outputListeners.push(listener); }
  };

  // The offline copy: a failed install (no room, the network gone) keeps nothing and is
  // tried again on the next visit; the page plays from the network meanwhile.
  var offline = window.tidewisp.offline = { failed: false };
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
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
  }
})();
