// The page as a home-screen app: once visited it starts with no network at all, and a
// browser that refuses storage (private mode, a full quota) still plays.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, play, waitForScreen, tap, sleep, dump, stageAndPhotograph, MERMAID_DRESS_UP,
         MERMAID_FIGURE } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

test('after the first visit the page starts with the network gone', async () => {
  const page = await openPage(browser, server.url);
  // The service worker has kept every file of this build.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    if (!reg.active || names.length !== 1) return false;
    return (await (await caches.open(names[0])).keys()).length >= 12;
  }, { timeout: 60000, polling: 500 });
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.deepEqual(manifest.icons.map((i) => [i.sizes, i.purpose]),
                   [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
  for (const icon of manifest.icons) assert.equal((await page.evaluate(async (s) => (await fetch(s)).status, icon.src)), 200);
  assert.equal(manifest.display, 'fullscreen');

  server.offline = true;
  try {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 60000 });
    await play(page);
    await waitForScreen(page, 'intro');
  } finally {
    server.offline = false;
  }
});

test('with storage refused the app plays and the camera says the photo was not kept', async () => {
  const page = await openPage(browser, server.url, {
    before: (p) => p.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    })
  });
  assert.equal(await page.evaluate(() => window.tidewisp.storage().available), false);
  await play(page);
  await page.evaluate((line) => window.tidewisp.command(line), MERMAID_DRESS_UP);
  await waitForScreen(page, 'game_meerjungfrau');
  await stageAndPhotograph(page, MERMAID_FIGURE, 'photo_not_kept');
  const tree = JSON.stringify(await dump(page));
  assert.ok(!tree.includes('"preview_gallery_button"'), 'no preview of a photo that is not kept');
  assert.deepEqual(await page.evaluate(() => FS.readdir('/documents/Gallery/meer').filter((n) => n[0] !== '.')), []);
  // The play goes on: the toolbar is back.
  await sleep(2500);
  await tap(page, 'photo_button');
});

test('a hidden page suspends the app and holds its sound; shown again it resumes', async () => {
  const page = await openPage(browser, server.url);
  await play(page);
  await waitForScreen(page, 'intro');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const kept = await page.evaluate(() => window.tidewisp.storage().keptCount);
  await setHidden(true);
  assert.equal(await page.evaluate(() => window.tidewisp.suspended()), true);
  // The files are written back at once: a hidden page may never come back.
  await page.waitForFunction((k) => window.tidewisp.storage().keptCount > k, { timeout: 5000 }, kept);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
  await setHidden(false);
  assert.equal(await page.evaluate(() => window.tidewisp.suspended()), false);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
});
