// Photos kept outside the app from the parents' corner in a browser: through the
// system's share sheet where the browser can share files, else as a download (the
// photo, or one zip of several) with the very bytes of the photos.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, openPage, play, tap, waitForScreen, sleep, dump } from './support.mjs';

let server, browser, downloads;
before(async () => {
  server = await serve();
  browser = await launch();
  downloads = await mkdtemp(path.join(tmpdir(), 'tidewisp-downloads-'));
});
after(async () => {
  await browser.cleanUp();
  server.close();
  await rm(downloads, { recursive: true, force: true });
});

// Two small real photos in the gallery's folder, then the parents' corner.
async function cornerWithTwoPhotos(page) {
  await play(page);
  await waitForScreen(page, 'intro');
  const photos = await page.evaluate(async () => {
    const out = {};
    for (const [name, colour] of [['1780300800.png', '#c9b6e4'], ['1780300860.png', '#f9bad8']]) {
      const c = new OffscreenCanvas(96, 72);
      const g = c.getContext('2d');
      g.fillStyle = colour;
      g.fillRect(0, 0, 96, 72);
      const bytes = new Uint8Array(await (await c.convertToBlob({ type: 'image/png' })).arrayBuffer());
      FS.writeFile('/documents/Gallery/meer/' + name, bytes);
      out[name] = Array.from(bytes);
    }
    window.tidewisp.command('open parents_corner');
    return out;
  });
  await waitForScreen(page, 'parents_corner');
  await sleep(1200);
  return photos;
}

function message(tree) {
  let text = null;
  const walk = (nodes) => { for (const n of nodes || []) { if (n.id === 'keep_message') text = n.text; walk(n.children); } };
  walk(tree.stage);
  return text;
}

// The entries of a zip of stored files: name → bytes.
function unzip(buf) {
  const out = {};
  for (let at = 0; buf.readUInt32LE(at) === 0x04034b50;) {
    const size = buf.readUInt32LE(at + 18), nameLength = buf.readUInt16LE(at + 26), extra = buf.readUInt16LE(at + 28);
    assert.equal(buf.readUInt16LE(at + 8), 0, 'stored');
    const name = buf.toString('utf8', at + 30, at + 30 + nameLength);
    out[name] = buf.subarray(at + 30 + nameLength + extra, at + 30 + nameLength + extra + size);
    at += 30 + nameLength + extra + size;
  }
  return out;
}

test('without a share sheet several photos arrive as one zip of their bytes', async () => {
  const page = await openPage(browser, server.url, { args: ['--lang', 'en_US'] });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const photos = await cornerWithTwoPhotos(page);
  await tap(page, 'select_all');
  await tap(page, 'keep_outside');
  let files = [];
  for (let i = 0; i < 100 && !files.includes('Tidewisp.zip'); i++) {
    await sleep(100);
    files = await readdir(downloads);
  }
  assert.ok(files.includes('Tidewisp.zip'), `downloaded: ${files}`);
  const entries = unzip(await readFile(path.join(downloads, 'Tidewisp.zip')));
  assert.deepEqual(Object.keys(entries).sort(), Object.keys(photos).sort());
  for (const [name, bytes] of Object.entries(photos)) assert.ok(entries[name].equals(Buffer.from(bytes)), name);
  assert.match(message(await dump(page)), /^2 photos are now kept outside the app: the browser's downloads folder$/);
});

test('where the browser shares files, the share sheet gets the chosen photo', async () => {
  const page = await openPage(browser, server.url, {
    args: ['--lang', 'de'],
    before: (p) => p.evaluateOnNewDocument(() => {
      navigator.canShare = (data) => Array.isArray(data.files) && data.files.length > 0;
      navigator.share = async (data) => {
        window.sharedFiles = await Promise.all(data.files.map(async (f) => [f.name, f.type, Array.from(new Uint8Array(await f.arrayBuffer()))]));
      };
    })
  });
  const photos = await cornerWithTwoPhotos(page);
  await tap(page, 'corner_photo');
  await tap(page, 'keep_outside');
  await page.waitForFunction(() => window.sharedFiles, { timeout: 10000 });
  const shared = await page.evaluate(() => window.sharedFiles);
  assert.equal(shared.length, 1);
  const [name, type, bytes] = shared[0];
  assert.equal(type, 'image/png');
  assert.deepEqual(bytes, photos[name]);
  await sleep(200);
  assert.equal(message(await dump(page)), '1 Foto ist jetzt außerhalb der App: geteilt');
});
