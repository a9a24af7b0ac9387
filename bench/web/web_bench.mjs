// The browser build measured in Debian's Chromium (run by scripts/bench.sh after
// ./scripts/web.sh --build-only and the browser tests' npm install):
//   sizes of the wasm (plain and compressed) and of the asset package;
//   the first frame after the play tap, with every file already loaded from 127.0.0.1;
//   the work of each frame on the dress-up screen (software or WebGL drawing as Chromium offers);
//   the wasm heap with a gallery of 100 photos shown.
import { readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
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
row('asset package', `${(statSync(path.join(webBuild, 'tidewisp.data')).size / MB).toFixed(1)} MB`, '');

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
} finally {
  await browser.cleanUp();
  server.close();
}

const width = Math.max(...rows.map((r) => r.what.length));
console.log('browser build (Chromium ' + (process.env.CHROMIUM || '/usr/bin/chromium') + ')');
for (const r of rows) console.log(`  ${r.what.padEnd(width)}  ${r.value.padStart(16)}  ${r.goal}`);
