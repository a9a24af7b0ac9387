// The first visit on a slow network: the start picture shows a ring around the play
// button that fills with the share of the app loaded, never going back, full once the
// app is ready; it goes with the start picture when the app plays. Assets with the same
// bytes arrive once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, play, sleep, lookAt } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

test('a progress ring fills while the app loads and goes when it plays', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  // 40 Mbit/s: the package takes some seconds.
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 40e6 / 8, uploadThroughput: 5e6 / 8 });
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  const seen = [];
  for (let i = 0; i < 600; i++) {
    const state = await page.evaluate(() => window.tidewisp && { ...window.tidewisp.loading(), ready: window.tidewisp.isReady(),
      drawn: document.querySelector('#ring .done').getAttribute('stroke-dasharray') });
    if (state) {
      seen.push(state);
      if (state.ready) break;
      if (state.share > 0.4 && !seen.some((s) => s.shot)) {
        await lookAt(page, 'progress_ring');
        state.shot = true;
      }
    }
    await sleep(100);
  }
  const last = seen[seen.length - 1];
  assert.ok(last && last.ready, 'the app got ready');
  assert.equal(last.share, 1, 'full once ready');
  assert.ok(seen.every((s) => s.ringShown), 'the ring is shown until the play');
  const between = new Set(seen.filter((s) => s.share > 0 && s.share < 1).map((s) => s.share));
  assert.ok(between.size >= 3, `the ring fills in steps: ${[...between]}`);
  for (let i = 1; i < seen.length; i++) assert.ok(seen[i].share >= seen[i - 1].share, 'never back');
  // What is drawn is the share: the arc's length over the circle's.
  const [arc, circle] = last.drawn.split(' ').map(Number);
  assert.ok(Math.abs(arc / circle - 1) < 1e-3, `a full ring drawn: ${last.drawn}`);

  // Assets with the same bytes travel once: the copies are links with the very bytes
  // (those of the later packages made as each comes).
  await page.evaluate(() => window.tidewisp.whenPackagesIn());
  const links = await page.evaluate(() => Module.assetLinks.map(([link, target]) => {
    const a = FS.readFile(link), b = FS.readFile(target);
    return { link, isLink: FS.isLink(FS.lstat(link).mode), same: a.length === b.length && a.every((v, i) => v === b[i]) };
  }));
  assert.ok(links.length > 0, 'the build has copies');
  for (const l of links) assert.ok(l.isLink && l.same, l.link);

  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await play(page);
  assert.equal((await page.evaluate(() => window.tidewisp.loading())).ringShown, false);
  await page.close();
});
