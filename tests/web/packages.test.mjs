// The first visit in packages: the play button goes live with the first package and the
// code, while each kind's package is still held back by the network; a kind picked
// before its package is in waits on its picker (a ring of dots over each figure) and
// goes on with the figure on the dress-up screen once it arrives; once every package is
// in, the page plays any kind with the network gone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, play, waitForScreen, tap, sleep, dump, assertFigureOnScreen } from './support.mjs';

const LATER = ['menus', 'meerjungfrau', 'scenes_water', 'elfe', 'scenes_land', 'einhorn', 'hippokampus'];
const HIPPO_FIGURE = 'images/game_tidewisp/select_char/elfen_189.png';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

const packageState = (page) => page.evaluate(() => Object.fromEntries(
  window.tidewisp.packages().map((p) => [p.name, p.written])));

// The visible waiting rings on the screen.
function waitingRings(tree) {
  const rings = [];
  const walk = (nodes, shown) => {
    for (const n of nodes || []) {
      const visible = shown && n.visible && n.alpha > 0;
      if (visible && n.id === 'package_waiting') rings.push(n);
      walk(n.children, visible);
    }
  };
  walk(tree.stage, true);
  return rings;
}

test('the play button is live while the kinds\' packages are still on their way', async () => {
  const releases = LATER.map((name) => server.hold(name + '.data'));
  try {
    const page = await openPage(browser, server.url, { packagesIn: false });
    const state = await packageState(page);
    assert.equal(state.start, true, 'the first package is in');
    for (const name of LATER) assert.equal(state[name], false, `${name} is not in yet`);
    await play(page);
    await waitForScreen(page, 'intro');
    await page.close();
  } finally {
    releases.forEach((r) => r());
  }
});

test('a kind picked before its package is in waits on its picker, then goes on with the figure', async () => {
  const release = server.hold('hippokampus.data');
  let released = false;
  try {
    const page = await openPage(browser, server.url, { packagesIn: false });
    await play(page);
    await page.evaluate(() => window.tidewisp.command('open select_hippo'));
    await waitForScreen(page, 'select_hippo');
    await sleep(500);
    assert.equal(waitingRings(await dump(page)).length, 2, 'a ring over each figure');
    assert.ok(await page.evaluate(() => window.tidewisp.packageShare('hippokampus')) < 1);
    await page.screenshot({ path: process.env.TIDEWISP_SHOT_DIR ? process.env.TIDEWISP_SHOT_DIR + '/waiting.png' : undefined });
    // A tap on a figure does not go on while the package is held back.
    await tap(page, 'hippo_02');
    await sleep(2500);
    assert.equal((await dump(page)).screen, 'select_hippo');
    release();
    released = true;
    await waitForScreen(page, 'select_scene', 20000);
    assert.equal(waitingRings(await dump(page)).length, 0);
    await sleep(1500);
    await tap(page, '2');
    await waitForScreen(page, 'game_hippo');
    await sleep(2800);
    assertFigureOnScreen(await dump(page), HIPPO_FIGURE);
    const errors = page.lines.filter((l) => /pageerror|abort|RuntimeError/.test(l));
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    if (!released) release();
  }
});

// The visible pictures of the screen whose path starts with `prefix` and that have pixels.
function picturesShown(tree, prefix) {
  const found = [];
  const walk = (nodes, shown) => {
    for (const n of nodes || []) {
      const visible = shown && n.visible && n.alpha > 0;
      if (visible && typeof n.image === 'string' && n.image.startsWith(prefix) && n.width > 0) found.push(n.image);
      walk(n.children, visible);
    }
  };
  walk(tree.stage, true);
  return found;
}

test('the game button tapped before the menus are in waits on the start menu, then opens the world home', async () => {
  const release = server.hold('menus.data');
  let released = false;
  // A profile of its own: the earlier visits' offline copy would have the menus at hand.
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server.url, { packagesIn: false });
    await play(page);
    await page.evaluate(() => window.tidewisp.command('open select_game'));
    await waitForScreen(page, 'select_game');
    await sleep(500);
    assert.ok(await page.evaluate(() => window.tidewisp.packageShare('menus')) < 1);
    await tap(page, 'game_button');
    await sleep(300);
    await tap(page, 'game_button');  // a second tap asks for no second screen
    await sleep(2000);
    const waiting = await dump(page);
    assert.equal(waiting.screen, 'select_game');
    assert.equal(waitingRings(waiting).length, 1, 'a ring over the game button');
    await page.screenshot({ path: process.env.TIDEWISP_SHOT_DIR ? process.env.TIDEWISP_SHOT_DIR + '/menus_waiting.png' : undefined });
    release();
    released = true;
    await waitForScreen(page, 'home_game_tidewisp', 20000);
    await sleep(1500);
    const home = await dump(page);
    assert.equal(waitingRings(home).length, 0);
    assert.ok(picturesShown(home, 'images/tidewisp_home/').length > 0, 'the world home shows its pictures');
    const opened = page.lines.filter((l) => l.startsWith('goto home_game_tidewisp'));
    assert.ok(opened.length <= 1, `the world home opened once: ${opened}`);
    const errors = page.lines.filter((l) => /pageerror|abort|RuntimeError/.test(l));
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    if (!released) release();
    await context.close();
  }
});

test('once every package is in, every kind plays with the network gone', async () => {
  const page = await openPage(browser, server.url);
  const files = await page.evaluate(() => window.tidewisp.packages().map((p) => p.name === 'start' ? 'tidewisp.data' : p.name + '.data'));
  assert.equal(files.length, 1 + LATER.length);
  await page.waitForFunction(async (wanted) => {
    const reg = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    if (!reg || !reg.active || names.length !== 1) return false;
    const kept = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1));
    return wanted.every((f) => kept.includes(f));
  }, { timeout: 60000, polling: 500 }, files);

  server.offline = true;
  try {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 60000 });
    await page.evaluate(() => window.tidewisp.whenPackagesIn());
    await play(page);
    await page.evaluate(() => window.tidewisp.command('open select_hippo'));
    await waitForScreen(page, 'select_hippo');
    await sleep(300);
    assert.equal(waitingRings(await dump(page)).length, 0, 'nothing to wait for');
    await tap(page, 'hippo_02');
    await waitForScreen(page, 'select_scene');
    await sleep(1500);
    await tap(page, '2');
    await waitForScreen(page, 'game_hippo');
    await sleep(2800);
    assertFigureOnScreen(await dump(page), HIPPO_FIGURE);
  } finally {
    server.offline = false;
  }
  await page.close();
});
