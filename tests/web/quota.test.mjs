// A browser whose storage quota has room for a few photos only: every photo is either
// kept (its preview shows) or shown not kept, the storage never stays busy, the page
// says it keeps nothing while the quota is full, a reload finds exactly the kept photos,
// and once there is room again the next photo is kept. The offline copy, too big for
// the quota, fails to install; the page plays from the network and the next visit with
// room installs it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, openPage, play, waitForScreen, sleep, dump, listDocuments, assertFigureOnScreen, tap,
         MERMAID_DRESS_UP, MERMAID_FIGURE } from './support.mjs';

const PHOTOS = 'Gallery/meer';
const QUOTA = 1200 * 1000;   // a photo of an 800 × 600 page is about 0.2 MB, with its thumbnail
let server, browser, profile;
before(async () => {
  server = await serve();
  profile = await mkdtemp(path.join(tmpdir(), 'tidewisp-quota-'));
  browser = await launch(profile);
});
after(async () => {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
});

const storageState = (page) => page.evaluate(() => {
  const s = window.tidewisp.storage();
  return { busy: s.busy, full: s.full, keptCount: s.keptCount, sign: !document.getElementById('not_keeping').hidden };
});

// One photo on the staged scene: 'kept' once its preview shows (closed again), or
// 'refused' once the sign says it was not kept (and has gone).
async function photograph(page) {
  await page.waitForFunction(() => JSON.stringify(window.tidewisp.dump()).includes('"photo_button"') &&
                             !JSON.stringify(window.tidewisp.dump()).includes('"photo_not_kept"'),
                             { timeout: 10000, polling: 100 });
  await sleep(300);
  await tap(page, 'photo_button');
  const handle = await page.waitForFunction(() => {
    const tree = JSON.stringify(window.tidewisp.dump());
    return tree.includes('"preview_ok_button"') ? 'kept' : tree.includes('"photo_not_kept"') ? 'refused' : null;
  }, { timeout: 20000, polling: 50 });
  const outcome = await handle.jsonValue();
  if (outcome === 'kept') {
    await sleep(700);
    await tap(page, 'preview_ok_button');
    await page.waitForFunction(() => !JSON.stringify(window.tidewisp.dump()).includes('"photo_preview"'),
                               { timeout: 5000, polling: 100 });
  }
  return outcome;
}

test('a full quota: each photo kept with its preview or shown not kept, nothing stuck, a reload finds the kept ones', async () => {
  const origin = new URL(server.url).origin;
  let cdp;
  const app = await openPage(browser, server.url, {
    width: 800, height: 600,
    before: async (p) => {
      cdp = await p.createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: QUOTA });
    }
  });
  await play(app);
  await waitForScreen(app, 'select_game', 30000);
  await app.evaluate((line) => window.tidewisp.command(line), MERMAID_DRESS_UP);
  await waitForScreen(app, 'game_meerjungfrau');
  await sleep(2800);
  assertFigureOnScreen(await dump(app), MERMAID_FIGURE);
  await tap(app, 'scene_button');
  await sleep(1600);

  const kept = [], outcomes = [];
  for (let i = 0; i < 12; i++) {
    const before = new Set(await listDocuments(app, PHOTOS));
    const outcome = await photograph(app);
    outcomes.push(outcome);
    const now = await listDocuments(app, PHOTOS);
    const added = now.filter((n) => !before.has(n));
    if (outcome === 'kept') {
      assert.equal(added.length, 1, `photo ${i + 1}: kept and in the gallery`);
      kept.push(added[0]);
    } else {
      assert.deepEqual(added, [], `photo ${i + 1}: not kept, not left in the gallery`);
      assert.equal((await storageState(app)).sign, true, 'the page says it keeps nothing');
    }
    // Never stuck: the write-backs end, by completion or refusal.
    await app.waitForFunction(() => !window.tidewisp.storage().busy, { timeout: 10000, polling: 100 });
  }
  assert.ok(kept.length >= 1, `some photos fit: ${outcomes}`);
  assert.ok(outcomes.includes('refused'), `the quota refused some: ${outcomes}`);
  assert.deepEqual((await listDocuments(app, PHOTOS)).sort(), [...kept].sort());

  // The offline copy did not fit: the install failed, and the page played from the network.
  await app.waitForFunction(() => window.tidewisp.offline.failed, { timeout: 30000, polling: 200 });
  assert.deepEqual(await app.evaluate(async () => (await caches.keys()).length), 0, 'no half copy left taking room');

  // Room again (the quota lifted): the next photo is kept and the sign goes.
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  assert.equal(await photograph(app), 'kept');
  kept.push(...(await listDocuments(app, PHOTOS)).filter((n) => !kept.includes(n)));
  await app.waitForFunction(() => document.getElementById('not_keeping').hidden, { timeout: 10000, polling: 100 });

  // A reload finds exactly the kept photos, and this visit keeps the offline copy.
  await app.reload({ waitUntil: 'load' });
  await app.waitForFunction(() => window.tidewisp.isReady(), { timeout: 60000 });
  assert.deepEqual((await listDocuments(app, PHOTOS)).sort(), [...kept].sort());
  await app.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && (await caches.keys()).length === 1);
  }, { timeout: 60000, polling: 500 });
});
