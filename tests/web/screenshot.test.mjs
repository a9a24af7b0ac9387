// The browser build draws what the native build draws: the same script, run headless in
// the page and by the native program, makes the same screenshot of the dress-up screen
// (within a few levels: the two builds decode the JPEG scenes with different decoders).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, openPage, nativeBuild, assertFigureOnScreen } from './support.mjs';

const ARGS = ['--device', 'iPad', '--screen', '1536x2048', '--lang', 'de', '--seed', '7', '--clock', '2026-06-01 10:00:00'];
const FIGURE = 'images/game_tidewisp/select_char/elfen_181.png';
const SCRIPT = [
  `open game_elfen {"char":"elfe_01","path":"${FIGURE}","type":"elfe","sceneIndex":6,"isUnderwater":false}`,
  'wait 2500',
  'screenshot dressup.png',
  'dump dressup.json',
  'expect screen game_elfen', ''
].join('\n');

let server, browser, work;
before(async () => {
  server = await serve();
  browser = await launch();
  work = await mkdtemp(path.join(tmpdir(), 'tidewisp-shot-'));
});
after(async () => {
  await browser.cleanUp();
  server.close();
  await rm(work, { recursive: true, force: true });
});

test('the dress-up screen in the browser matches the native screenshot', async () => {
  const program = path.join(nativeBuild, 'tidewisp');
  assert.ok(existsSync(program), 'the native build is there (the test command builds it first)');
  await writeFile(path.join(work, 'walk.txt'), SCRIPT);
  execFileSync(program, ['--script', 'walk.txt', '--documents', path.join(work, 'docs'), ...ARGS], { cwd: work });
  const native = await readFile(path.join(work, 'dressup.png'));
  assertFigureOnScreen(JSON.parse(await readFile(path.join(work, 'dressup.json'), 'utf8')), FIGURE);

  const page = await openPage(browser, server.url);
  const result = await page.evaluate((s, a) => window.tidewisp.runScript(s, a), SCRIPT, ARGS);
  assert.equal(result.code, 0, result.lines.join('\n'));
  const web = Buffer.from(await page.evaluate(() => Array.from(window.tidewisp.readFile('/dressup.png'))));
  assertFigureOnScreen(JSON.parse(await page.evaluate(() => new TextDecoder().decode(window.tidewisp.readFile('/dressup.json')))),
                       FIGURE);

  // Both decoded by the browser, compared pixel by pixel.
  const diff = await page.evaluate(async (a, b) => {
    const pixels = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return { w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
    const p = await pixels(a), q = await pixels(b);
    if (p.w !== q.w || p.h !== q.h) return { size: [p.w, p.h, q.w, q.h] };
    let sum = 0, far = 0, max = 0;
    for (let i = 0; i < p.data.length; i++) {
      const d = Math.abs(p.data[i] - q.data[i]);
      sum += d;
      if (d > max) max = d;
      if (d > 12) far++;
    }
    return { mean: sum / p.data.length, farShare: far / p.data.length, max, w: p.w, h: p.h };
  }, Array.from(native), Array.from(web));
  assert.equal(diff.size, undefined, `same size: ${JSON.stringify(diff.size)}`);
  assert.deepEqual([diff.w, diff.h], [2048, 1536]);
  assert.ok(diff.mean < 1.5, `mean difference ${diff.mean}`);
  assert.ok(diff.farShare < 0.005, `share of values more than 12 levels apart: ${diff.farShare}`);
});

test('a script in the address runs as `tidewisp --script`, on a folder in memory only', async () => {
  // A photo kept in this browser's storage.
  const first = await openPage(browser, server.url);
  await first.evaluate(async () => {
    const c = new OffscreenCanvas(96, 72);
    c.getContext('2d').fillRect(0, 0, 96, 72);
    FS.mkdirTree('/documents/Gallery/meer');
    FS.writeFile('/documents/Gallery/meer/1780300800.png', new Uint8Array(await (await c.convertToBlob()).arrayBuffer()));
    const storage = window.tidewisp.storage();
    const wanted = storage.keep();
    while (storage.keptCount < wanted) await new Promise((r) => setTimeout(r, 50));
  });
  await first.close();

  // A link whose script deletes that photo, even naming the documents folder itself.
  // It sees a folder of its own, without the kept photo, and its deletion finds nothing.
  const script = 'expect nofile Gallery/meer/1780300800.png\nopen picture_view {"path":"Gallery/meer/1780300800.png"}\n' +
                 'tap #trash_button\nalert 1\nwait 1000\nexpect screen picture_view\n';
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(server.url + '?script=' + encodeURIComponent(script) + '&args=' +
                  encodeURIComponent(JSON.stringify(['--documents', '/documents'])));
  await page.waitForFunction(() => window.tidewisp.scriptResult, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.tidewisp.scriptResult.code), 0, lines.join('\n'));
  assert.ok(lines.some((l) => / goto picture_view /.test(l)), 'event lines on the console');
  await page.close();

  // The kept photo is untouched.
  const again = await openPage(browser, server.url);
  assert.deepEqual(await again.evaluate(() => FS.readdir('/documents/Gallery/meer').filter((n) => n[0] !== '.')),
                   ['1780300800.png']);
  await again.close();
});
