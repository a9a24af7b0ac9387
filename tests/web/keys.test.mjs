// Keys in the browser: the app's own dialog answers Escape (no) and Enter (yes), and
// Escape never quits the app the way it may ask to on a desktop.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, play, tap, waitForScreen, waitForId, sleep, listDocuments } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

test('Escape says no and Enter says yes to the delete question; the app goes on', async () => {
  const page = await openPage(browser, server.url, { args: ['--lang', 'en_US'] });
  await play(page);
  await waitForScreen(page, 'intro');
  await page.evaluate(async () => {
    const c = new OffscreenCanvas(96, 72);
    c.getContext('2d').fillRect(0, 0, 96, 72);
    FS.writeFile('/documents/Gallery/meer/1780300800.png', new Uint8Array(await (await c.convertToBlob()).arrayBuffer()));
    window.tidewisp.command('open picture_view {"path":"Gallery/meer/1780300800.png"}');
  });
  await waitForScreen(page, 'picture_view');
  await sleep(600);
  await tap(page, 'trash_button');
  await waitForId(page, 'alert_no');
  await page.keyboard.press('Escape');
  await sleep(400);
  assert.ok(!JSON.stringify(await page.evaluate(() => window.tidewisp.dump())).includes('"alert_panel"'), 'answered');
  assert.deepEqual(await listDocuments(page, 'Gallery/meer'), ['1780300800.png']);
  // A second Escape with no dialog open: still the picture view, still running.
  await page.keyboard.press('Escape');
  await sleep(400);
  assert.equal((await page.evaluate(() => window.tidewisp.dump())).screen, 'picture_view');

  await tap(page, 'trash_button');
  await waitForId(page, 'alert_yes');
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'gallery');
  assert.deepEqual(await listDocuments(page, 'Gallery/meer'), []);
});
