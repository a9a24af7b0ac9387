// The browser build measured in Debian's Chromium (run by scripts/bench.sh after
// ./scripts/web.sh --build-only and the browser tests' npm install):
//   sizes of the wasm (plain and compressed) and of the asset packages; what a first visit
//   transfers (raw, gzip, brotli) and the share of it before the play button is live;
//   the play button's time on a first visit over 20 Mbit/s, and when each kind is in;
//   the intro's frame rate with the CPU throttled 4×;
//   the frame rate while dragging a sticker without WebGL;
//   the first frame after the play tap, with every file already loaded from 127.0.0.1;
//   the work of each frame on the dress-up screen (software or WebGL drawing as Chromium offers);
//   the wasm heap with a gallery of 100 photos shown.
import { readFileSync, statSync } from 'node:fs';
import { gzipSync, brotliCompressSync, constants as zlibConstants } from 'node:zlib';
import path from 'node:path';
import { serve, launch, openPage, play, waitForScreen, sleep, webBuild } from '../../tests/web/support.mjs';

const MB = 1024 * 1024;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const rows = [];
const row = (what, value, goal) => rows.push({ what, value, goal });

const wasm = readFileSync(path.join(webBuild, 'tidewisp.wasm'));
row('wasm size', `${(wasm.length / MB).toFixed(2)} MB`, '≤ 4 MB');
row('wasm size, gzip -9', `${(gzipSync(wasm, { level: 9 }).length / MB).toFixed(2)} MB`, '≤ 1.5 MB');
// The asset packages: the first, then those fetched after the play button is live.
const manifest = JSON.parse(/receivePackages\((.*)\);/s.exec(readFileSync(path.join(webBuild, 'assets-packages.js'), 'utf8'))[1]);
const later = manifest.packages.slice(1).map((p) => p.file);
row('asset packages: first / the others', `${(statSync(path.join(webBuild, 'tidewisp.data')).size / MB).toFixed(1)} / ${
  (later.reduce((s, f) => s + statSync(path.join(webBuild, f)).size, 0) / MB).toFixed(1)} MB`, '');

// What a first visit fetches: before the play button works, and all the packages after.
const BEFORE_PLAY = ['index.html', 'page.js', 'assets-packages.js', 'tidewisp.js', 'tidewisp.wasm', 'tidewisp.data',
                     'start.jpg', 'play.png', 'manifest.webmanifest', 'icon-192.png'];
const measure = (files) => {
  const sizes = { raw: 0, gzip: 0, brotli: 0 };
  for (const f of files) {
    const b = readFileSync(path.join(webBuild, f));
    sizes.raw += b.length;
    sizes.gzip += gzipSync(b, { level: 9 }).length;
    sizes.brotli += brotliCompressSync(b, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11,
                                                      [zlibConstants.BROTLI_PARAM_SIZE_HINT]: b.length } }).length;
  }
  return sizes;
};
const beforePlay = measure(BEFORE_PLAY);
const sizes = measure([...BEFORE_PLAY, ...later]);
row('first visit, raw / gzip -9 / brotli 11',
    `${(sizes.raw / MB).toFixed(1)} / ${(sizes.gzip / MB).toFixed(1)} / ${(sizes.brotli / MB).toFixed(1)} MB`, 'brotli ≤ 12 MB');
// The rows' MB are 2^20 bytes; the goal's 12 MB read as 12,000,000 bytes is the stricter.
row('  the same brotli total in bytes', `${sizes.brotli.toLocaleString('en-US')} bytes`, '≤ 12,000,000 bytes');
row('  before the play button is live (code + first package), brotli',
    `${(beforePlay.brotli / MB).toFixed(1)} MB, ${(100 * beforePlay.brotli / sizes.brotli).toFixed(0)} %`, '');

const server = await serve();
const browser = await launch();
try {
  // First frames: three fresh pages, the files loaded before the tap.
  const firsts = [], loads = [];
  for (let i = 0; i < 3; i++) {
    const page = await openPage(browser, server.url);
    await play(page);
    const t = await page.evaluate(() => window.tidewisp.timing);
    firsts.push(t.firstFrame - t.play);
    loads.push(t.runtimeReady - t.pageStart);
    await page.close();
  }
  row('page load to ready (files from 127.0.0.1)', `${median(loads).toFixed(0)} ms`, '');
  row('play tap to first frame', `${median(firsts).toFixed(0)} ms`, '≤ 1500 ms');

  // Frames of the dress-up screen on an iPad-sized page.
  const page = await openPage(browser, server.url, { args: ['--device', 'iPad', '--screen', '1536x2048'] });
  await play(page);
  await waitForScreen(page, 'select_game', 30000);
  await page.evaluate(() => window.tidewisp.command('open game_elfen {"char":"elfe_01","path":"images/game_tidewisp/select_char/elfen_181.png","type":"elfe","sceneIndex":6,"isUnderwater":false}'));
  await sleep(4000);
  await page.evaluate(() => { Module.pageFrames = []; });
  await sleep(5000);
  const frames = await page.evaluate(() => Module.pageFrames.slice());
  row('dress-up frame work, median / 95th percentile', `${median(frames).toFixed(1)} / ${pct(frames, 0.95).toFixed(1)} ms`, '< 33 ms (30 fps)');

  // A gallery of 100 photos: copies of one real photo taken in the page.
  await page.evaluate(() => window.tidewisp.command('tap #scene_button\nwait 1500\ntap #photo_button'));
  await sleep(3000);
  const heap = await page.evaluate(async () => {
    const dir = '/documents/Gallery/meer';
    const names = FS.readdir(dir).filter((n) => n.endsWith('.png'));
    const bytes = FS.readFile(dir + '/' + names[0]);
    for (let i = 0; i < 100 - names.length; i++) FS.writeFile(`${dir}/${1700000000 + i}.png`, bytes);
    window.tidewisp.command('open gallery');
    await new Promise((r) => setTimeout(r, 6000));
    window.tidewisp.command('open picture_view {"path":"Gallery/meer/' + names[0] + '"}');
    await new Promise((r) => setTimeout(r, 1500));
    window.tidewisp.command('open gallery');
    await new Promise((r) => setTimeout(r, 6000));
    return window.tidewisp.heapBytes();
  });
  row('wasm heap, gallery of 100 photos shown', `${(heap / MB).toFixed(0)} MB`, '≤ 256 MB');
  await page.close();

  // A first visit over 20 Mbit/s: page load to a live play button, and to each kind's
  // packages in; the files as they are, and compressed by brotli as a host would send them.
  const firstVisit = async (url) => {
    // A context of its own: no service worker or cache of the pages above.
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    const cdp = await p.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 20e6 / 8,
                                                         uploadThroughput: 5e6 / 8 });
    await p.goto(url, { waitUntil: 'domcontentloaded' });
    await p.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 120000, polling: 50 });
    const ready = await p.evaluate(() => window.tidewisp.timing.runtimeReady);
    await p.evaluate(() => window.tidewisp.whenPackagesIn());
    const kinds = await p.evaluate(() => {
      const at = Object.fromEntries(window.tidewisp.packages().map((k) => [k.name, k.writtenAt]));
      return Object.entries(window.tidewisp.kinds()).map(([kind, needs]) => [kind, Math.max(...needs.map((n) => at[n]))]);
    });
    await context.close();
    return { ready, kinds };
  };
  {
    const raw = await firstVisit(server.url);
    row('play button live, first visit at 20 Mbit/s (raw bytes)', `${(raw.ready / 1000).toFixed(1)} s`, '');
    const brotliServer = await serve(undefined, { brotli: true });
    try {
      const br = await firstVisit(brotliServer.url);
      row('  the same with brotli from the host', `${(br.ready / 1000).toFixed(1)} s`, '≤ 4 s');
      row('  each kind in (brotli), from the page\'s start',
          br.kinds.map(([k, ms]) => `${k} ${(ms / 1000).toFixed(1)} s`).join(', '), '');
    } finally {
      brotliServer.close();
    }
  }

  // The intro at 4× CPU throttle: the time between the frames it shows.
  {
    const p = await openPage(browser, server.url, { args: ['--device', 'iPad', '--screen', '1536x2048'] });
    const cdp = await p.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await play(p);
    await p.evaluate(() => { Module.pageFrames = []; Module.pageIdle = []; });
    await sleep(3000);
    const frames = await p.evaluate(() => Module.pageFrames.slice());
    const idle = await p.evaluate(() => (Module.pageIdle || []).slice());
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const fps = (frames.length / 3).toFixed(0);
    row('intro at 4× CPU throttle: frames a second, work per frame (median / 95th)',
        `${fps} fps, ${median(frames).toFixed(0)} / ${pct(frames, 0.95).toFixed(0)} ms`, '30 fps');
    // The frames decoded ahead in the task after a frame (the host's idle step).
    if (idle.length)
      row('  idle steps after the frames: count, work (median / 95th)',
          `${idle.length}, ${median(idle).toFixed(0)} / ${pct(idle, 0.95).toFixed(0)} ms`, '');
    await p.close();
  }

  // Without WebGL: a sticker dragged across the scene on a phone's page.
  {
    const p = await browser.newPage();
    await p.evaluateOnNewDocument(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    });
    await p.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.625, hasTouch: false });
    await p.goto(server.url, { waitUntil: 'load' });
    await p.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 60000 });
    await play(p);
    await waitForScreen(p, 'select_game', 30000);
    await p.evaluate(() => window.tidewisp.command('open game_meerjungfrau {"char":"meerjungfrau_02","path":"images/game_tidewisp/select_char/elfen_190.png","type":"meerjungfrau","sceneIndex":5,"isUnderwater":true}'));
    await sleep(2800);
    await p.evaluate(() => window.tidewisp.command('tap #scene_button'));
    await sleep(1600);
    const at = await p.evaluate(() => {
      const find = (nodes) => { for (const n of nodes || []) { if (n.image === 'char.png') return n; const f = find(n.children); if (f) return f; } return null; };
      const n = find(window.tidewisp.dump().stage);
      const [x0, y0, x1, y1] = n.bounds;
      return window.tidewisp.pagePoint((x0 + x1) / 2, (y0 + y1) / 2);
    });
    await p.mouse.move(at.x, at.y);
    await p.mouse.down();
    await p.evaluate(() => { Module.pageFrames = []; });
    const t0 = Date.now();
    for (let i = 0; i < 60; i++) {
      await p.mouse.move(at.x + 150 * Math.sin(i / 6), at.y + 60 * Math.cos(i / 6));
      await sleep(33);
    }
    const seconds = (Date.now() - t0) / 1000;
    const work = await p.evaluate(() => Module.pageFrames.slice());
    await p.mouse.up();
    row('drag without WebGL (phone, pixel ratio 1): frames a second, work per frame (median)',
        `${(work.length / seconds).toFixed(0)} fps, ${median(work).toFixed(0)} ms`, '≥ 20 fps');
    await p.close();
  }
} finally {
  await browser.cleanUp();
  server.close();
}

const width = Math.max(...rows.map((r) => r.what.length));
console.log('browser build (Chromium ' + (process.env.CHROMIUM || '/usr/bin/chromium') + ')');
for (const r of rows) console.log(`  ${r.what.padEnd(width)}  ${r.value.padStart(16)}  ${r.goal}`);
