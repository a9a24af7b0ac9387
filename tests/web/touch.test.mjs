// Real touch events of the browser reach the app as fingers: two fingers that spread
// and turn on the figure's snapshot zoom and turn it, as on a tablet.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, play, dump, locate, waitForScreen, sleep, MERMAID_DRESS_UP, MERMAID_FIGURE,
         assertFigureOnScreen } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

// The group that carries the snapshot picture ("char.png"), with its transform.
function snapshotGroup(nodes, parent = null) {
  for (const n of nodes || []) {
    if (n.image === 'char.png') return parent;
    const found = snapshotGroup(n.children, n);
    if (found) return found;
  }
  return null;
}


test('two fingers zoom and turn the snapshot', async () => {
  const page = await openPage(browser, server.url, { touch: true, args: ['--device', 'iPad', '--screen', '768x1024', '--touch'] });
  await play(page);
  await waitForScreen(page, 'select_game', 30000);
  // Straight to the dress-up screen (the walk by taps is the other test's), then OK.
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 }))
  });
  await page.evaluate((line) => window.tidewisp.command(line), MERMAID_DRESS_UP);
  await waitForScreen(page, 'game_meerjungfrau');
  await sleep(2800);
  assertFigureOnScreen(await dump(page), MERMAID_FIGURE);
  const ok = await locate(page, 'scene_button');
  await touch('touchStart', [[ok.x, ok.y]]);
  await touch('touchEnd', []);
  await sleep(1800);

  const before = snapshotGroup((await dump(page)).stage);
  assert.ok(before, 'the snapshot is on the scene');
  const [x0, y0, x1, y1] = before.bounds;
  const mid = await page.evaluate((x, y) => window.tidewisp.pagePoint(x, y), (x0 + x1) / 2, (y0 + y1) / 2);
  const gap = 25;
  await touch('touchStart', [[mid.x - gap, mid.y], [mid.x + gap, mid.y]]);
  for (let step = 1; step <= 12; step++) {
    const k = 1 + step / 12, turn = (step * 2.5 * Math.PI) / 180;
    const dx = gap * k * Math.cos(turn), dy = gap * k * Math.sin(turn);
    await touch('touchMove', [[mid.x - dx, mid.y - dy], [mid.x + dx, mid.y + dy]]);
    await sleep(40);
  }
  await touch('touchEnd', []);
  await sleep(200);
  const afterwards = snapshotGroup((await dump(page)).stage);
  assert.ok(afterwards.xScale > 1.6 && afterwards.xScale < 2.4, `zoomed about twice: ${afterwards.xScale}`);
  // The picture turns as far as the hand: the line between the fingers turned 30°.
  assert.ok(Math.abs(afterwards.rotation - 30) < 4, `turned as far as the fingers, 30°: ${afterwards.rotation}`);
});
