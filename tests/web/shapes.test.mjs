// Screens of every shape in the browser: on a 21:9 phone the side menu's tiles are whole
// and the sticker band spans the visible width; an upright tablet shows the start
// picture whole with a sign (a picture only) asking for a turn, the same sign over the
// app once it plays, and nothing of it once the tablet is turned.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, play, dump, tap, waitForScreen, sleep, lookAt, assertFigureOnScreen, MERMAID_DRESS_UP,
         MERMAID_FIGURE } from './support.mjs';

const ANDROID = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';
const IPAD = 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

async function openAs(ua, width, height, ratio) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true });
  await page.setUserAgent(ua);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 60000 });
  return page;
}

// The visible screen in content units, and the shown nodes of the tree with their bounds.
function visibleScreen(tree) {
  const c = tree.content;
  const left = (c.width - c.actualWidth) / 2, top = (c.height - c.actualHeight) / 2;
  return [left, top, left + c.actualWidth, top + c.actualHeight];
}
function shownNodes(tree) {
  const out = [];
  const walk = (nodes, shown) => {
    for (const n of nodes || []) {
      const s = shown && n.visible && n.alpha > 0;
      if (s) out.push(n);
      walk(n.children, s);
    }
  };
  walk(tree.stage, true);
  return out;
}

test('a 21:9 phone: every side-menu tile whole, the sticker band across the visible width', async () => {
  const page = await openAs(ANDROID, 961, 412, 2.625);
  await play(page);
  await waitForScreen(page, 'select_game', 30000);
  await sleep(500);
  await tap(page, 'menu_button');
  await sleep(900);
  await lookAt(page, 'wide_phone_side_menu');
  let tree = await dump(page);
  assert.ok(tree.content.actualWidth / tree.content.actualHeight > 2.3, 'a screen wider than 21:9 content');
  const [vx0, vy0, vx1, vy1] = visibleScreen(tree);
  for (const id of ['impressum_button', 'datenschutz_button', 'eltern_button']) {
    const tile = shownNodes(tree).find((n) => n.id === id);
    assert.ok(tile, `${id} shown`);
    const [x0, y0, x1, y1] = tile.bounds;
    assert.ok(y0 >= vy0 && y1 <= vy1 && x0 >= vx0 && x1 <= vx1, `${id} whole: ${tile.bounds} in ${[vx0, vy0, vx1, vy1]}`);
  }

  await page.evaluate((line) => window.tidewisp.command(line), MERMAID_DRESS_UP);
  await waitForScreen(page, 'game_meerjungfrau');
  await sleep(2800);
  assertFigureOnScreen(await dump(page), MERMAID_FIGURE);
  await tap(page, 'scene_button');
  await sleep(1600);
  await tap(page, 'freundinnen_button');
  await sleep(900);
  await lookAt(page, 'wide_phone_shelf');
  tree = await dump(page);
  const shelf = shownNodes(tree).find((n) => n.id === 'add_items_scroll_view');
  assert.ok(shelf, 'the sticker shelf is open');
  const middle = (shelf.bounds[1] + shelf.bounds[3]) / 2, height = shelf.bounds[3] - shelf.bounds[1];
  const band = shownNodes(tree).filter((n) => n.type === 'rect' && Math.abs((n.bounds[1] + n.bounds[3]) / 2 - middle) < 1 &&
                                               n.bounds[3] - n.bounds[1] >= height - 1);
  assert.ok(band.length > 0, 'the band behind the shelf');
  assert.ok(Math.min(...band.map((b) => b.bounds[0])) <= vx0 && Math.max(...band.map((b) => b.bounds[2])) >= vx1,
            `the band spans ${vx0}..${vx1}: ${band.map((b) => b.bounds)}`);
  await page.close();
});

test('an upright tablet: the start picture whole and the turn sign, over the app once it plays, gone once turned', async () => {
  const page = await openAs(IPAD, 768, 1024, 2);
  const look = () => page.evaluate(() => {
    const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const turn = document.getElementById('turn');
    const sign = turn.querySelector('img');
    const mid = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    const s = box(sign), atSign = document.elementFromPoint((s[0] + s[2]) / 2, (s[1] + s[3]) / 2);
    return {
      shown: getComputedStyle(turn).display !== 'none', sign: box(sign), signLoaded: sign.complete && sign.naturalWidth > 0,
      startFit: getComputedStyle(document.getElementById('start')).backgroundSize,
      play: box(document.getElementById('play')), middle: mid && (mid.closest('#turn') ? 'turn' : mid.id),
      signOnTop: atSign === sign
    };
  });
  let seen = await look();
  await lookAt(page, 'upright_tablet_start');
  assert.ok(seen.shown && seen.signLoaded && seen.signOnTop, 'the turn sign is shown, on top');
  assert.equal(seen.startFit, 'contain', 'the start picture whole');
  // The picture (1536 × 899) fills the width; the sign lies below it, the play button on it.
  const pictureBottom = 1024 / 2 + (768 * 899 / 1536) / 2;
  assert.ok(seen.sign[1] >= pictureBottom - 1 && seen.sign[3] <= 1024, `the sign below the picture: ${seen.sign}`);
  assert.equal(seen.middle, 'play', 'the play button stays free to tap');

  await play(page);
  seen = await look();
  await lookAt(page, 'upright_tablet_playing');
  assert.ok(seen.shown);
  assert.equal(seen.middle, 'turn', 'the sign covers the app');

  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true });
  await sleep(300);
  seen = await look();
  assert.equal(seen.shown, false, 'turned: no sign');
  assert.equal(seen.middle, 'canvas');
  await page.close();
});
