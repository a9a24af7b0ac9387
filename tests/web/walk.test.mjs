// The browser build walked as a person walks it: the play picture, the intro with its
// sound, the start menu, a mermaid dressed and photographed, the photo in the gallery,
// kept over a reload and a browser restart, and deleted through the app's own dialog.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, openPage, play, tap, waitForScreen, listDocuments, sleep, stageAndPhotograph,
         MERMAID_FIGURE } from './support.mjs';

const PHOTOS = 'Gallery/meer';
let server, profile;

before(async () => {
  server = await serve();
  profile = await mkdtemp(path.join(tmpdir(), 'tidewisp-profile-'));
});
after(async () => {
  server.close();
  await rm(profile, { recursive: true, force: true });
});

// From the play tap to the photo preview, by taps on what the app shows.
async function takeAPhoto(page) {
  await waitForScreen(page, 'select_game', 30000);
  await sleep(500);
  await tap(page, 'game_button');
  await waitForScreen(page, 'home_game_tidewisp');
  await sleep(900);
  await tap(page, 'meerjungfrauen');
  await waitForScreen(page, 'select_meerjungfrau');
  await sleep(900);
  await tap(page, 'meerjungfrau_02');
  await waitForScreen(page, 'select_scene');
  await sleep(2000);
  await tap(page, '5');
  await waitForScreen(page, 'game_meerjungfrau');
  await stageAndPhotograph(page, MERMAID_FIGURE, 'preview_gallery_button');
}

test('a photo taken by taps is in the gallery, kept over a reload and a restart, and deleted in the app', async () => {
  let browser = await launch(profile);
  let photos;
  try {
    const page = await openPage(browser, server.url);
    await play(page);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running',
                 'the play tap lets the sound play');
    await takeAPhoto(page);
    photos = await listDocuments(page, PHOTOS);
    assert.equal(photos.length, 1, 'one photo in the gallery folder');
    assert.ok(page.lines.some((l) => / sound quillbeam_intro\/audiologo\.mp3 /.test(l)), 'the audio logo played');

    // Reloaded: the page's storage still has the photo and the database.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.tidewisp.isReady(), { timeout: 60000 });
    assert.deepEqual(await listDocuments(page, PHOTOS), photos);
    assert.ok((await listDocuments(page, '')).includes('app_data'), 'the database is kept');
  } finally {
    await browser.close();
  }

  // The browser closed and opened again with the same profile.
  browser = await launch(profile);
  try {
    const page = await openPage(browser, server.url);
    assert.deepEqual(await listDocuments(page, PHOTOS), photos);
    await play(page);
    await waitForScreen(page, 'select_game', 30000);
    await sleep(500);
    await tap(page, 'game_button');
    await waitForScreen(page, 'home_game_tidewisp');
    await sleep(900);
    await tap(page, 'gallery');
    await waitForScreen(page, 'gallery');
    await sleep(1500);
    await tap(page, 'image');
    await waitForScreen(page, 'picture_view');
    await sleep(800);
    await tap(page, 'trash_button');
    await tap(page, 'alert_yes');   // the tick of the app's own dialog
    await waitForScreen(page, 'gallery');
    assert.deepEqual(await listDocuments(page, PHOTOS), []);
    // The deletion is kept too.
    await sleep(500);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.tidewisp.isReady(), { timeout: 60000 });
    assert.deepEqual(await listDocuments(page, PHOTOS), []);
  } finally {
    await browser.close();
  }
});
