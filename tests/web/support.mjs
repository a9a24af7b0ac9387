// What the browser tests share: the page served from build-web/ on 127.0.0.1, Debian's
// Chromium driven through puppeteer-core, and the steps a person takes on the page (the
// play button, taps and fingers on what the app shows), found through the live tree.
import { createServer } from 'node:http';
import { brotliCompress, constants as zlibConstants } from 'node:zlib';
import { promisify } from 'node:util';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const webBuild = process.env.TIDEWISP_WEB_BUILD || path.join(repo, 'build-web');
export const nativeBuild = process.env.TIDEWISP_NATIVE_BUILD || path.join(repo, 'build');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json'
};

/// A static file server of build-web/ on a free port of 127.0.0.1; `.offline = true`
/// makes it refuse every request, as a machine without network would; `.hold(name)`
/// keeps the answers for a file back until the promise it returns is let go (`release()`).
/// With `brotli`, every file goes out compressed at brotli's best (made once, at start),
/// as a host that keeps the build's files compressed sends them.
export async function serve(root = webBuild, { brotli = false } = {}) {
  const held = new Map();
  const compressed = new Map();
  if (brotli) {
    const { readdir } = await import('node:fs/promises');
    const squeeze = promisify(brotliCompress);
    await Promise.all((await readdir(root)).filter((f) => /\.(html|js|wasm|data|webmanifest)$/.test(f)).map(async (f) => {
      const body = await readFile(path.join(root, f));
      compressed.set(f, await squeeze(body, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11,
                                                        [zlibConstants.BROTLI_PARAM_SIZE_HINT]: body.length } }));
    }));
  }
  const server = createServer(async (req, res) => {
    if (server.offline) { req.socket.destroy(); return; }
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (held.has(name.slice(1))) await held.get(name.slice(1)).promise;
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const type = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' };
      const packed = compressed.get(path.relative(root, file));
      if (packed && /\bbr\b/.test(req.headers['accept-encoding'] || '')) {
        res.writeHead(200, { ...type, 'Content-Encoding': 'br' }).end(packed);
        return;
      }
      const body = await readFile(file);
      res.writeHead(200, type).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  server.offline = false;
  server.hold = (file) => {
    let release;
    const promise = new Promise((r) => { release = r; });
    held.set(file, { promise });
    return () => { held.delete(file); release(); };
  };
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

export function chromiumPath() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) if (p && existsSync(p)) return p;
  throw new Error('Chromium is not installed (Debian package chromium)');
}

/// A headless Chromium with its own profile folder (kept when `profile` is given, so a
/// second launch finds what the first stored).
export async function launch(profile) {
  const userDataDir = profile || await mkdtemp(path.join(tmpdir(), 'tidewisp-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
           '--window-size=1024,768', '--mute-audio'],
    defaultViewport: null
  });
  browser.cleanUp = async () => {
    await browser.close();
    if (!profile) await rm(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

/// Opens the page with the app's options (a JSON list in the address) and collects the
/// event lines it prints on the console; unless told `packagesIn: false`, it waits until
/// every asset package is in (on 127.0.0.1 a moment after the first).
export async function openPage(browser, url, { args, width = 1024, height = 768, touch = false, before,
                                               packagesIn = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: touch, isMobile: false });
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror ' + e.message));
  if (before) await before(page);
  const query = args ? '?args=' + encodeURIComponent(JSON.stringify(args)) : '';
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 60000 });
  if (packagesIn) await page.evaluate(() => window.tidewisp.whenPackagesIn());
  await refuseMissingAssets(page);
  return page;
}

// Scripts and commands given to the page throw when they name an asset (a quoted path into
// images/, audio/ or fonts/, as records carry them) that the page's package lacks: a
// fixture naming a missing picture would otherwise test a screen without it.
async function refuseMissingAssets(page) {
  await page.evaluate(() => {
    const missing = (text) => (String(text).match(/"(?:images|audio|fonts)\/[^"]*\.[A-Za-z0-9]+"/g) || [])
      .map((q) => q.slice(1, -1)).filter((p) => !FS.analyzePath('/assets/' + p).exists);
    for (const name of ['command', 'runScript']) {
      const run = window.tidewisp[name];
      window.tidewisp[name] = function (text, ...rest) {
        const names = missing(text);
        if (names.length) throw new Error('the test names assets the build lacks: ' + names.join(', '));
        return run.call(this, text, ...rest);
      };
    }
  });
}

/// The play button's tap, as a person makes it.
export async function play(page) {
  await page.click('#play');
  await page.waitForFunction(() => window.tidewisp.timing.firstFrame !== null, { timeout: 30000 });
}

export const dump = (page) => page.evaluate(() => window.tidewisp.dump());

/// Waits until the app shows `screen` (real time: the app runs on the browser's clock).
export async function waitForScreen(page, screen, timeout = 30000) {
  await page.waitForFunction((s) => { const d = window.tidewisp.dump(); return d && d.screen === s; },
                             { timeout, polling: 100 }, screen);
}

// The topmost visible node with `id` (drawing order, so the last one found), as `#ID` picks it.
function findVisible(nodes, id, parentVisible = true, found = null) {
  for (const n of nodes || []) {
    const visible = parentVisible && n.visible && n.alpha > 0;
    if (visible && n.id === id) found = n;
    found = findVisible(n.children, id, visible, found);
  }
  return found;
}

/// Page coordinates of the centre of the topmost visible object with `id`, once it is there.
export async function locate(page, id, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const node = findVisible((await dump(page)).stage, id);
    if (node) {
      const [x0, y0, x1, y1] = node.bounds;
      return page.evaluate((x, y) => window.tidewisp.pagePoint(x, y), (x0 + x1) / 2, (y0 + y1) / 2);
    }
    if (Date.now() > end) throw new Error(`no visible #${id}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/// A click on the object with `id`, as a mouse user makes it: the button held for a
/// moment, so the app sees it pressed in one frame and released in a later one.
export async function tap(page, id) {
  const p = await locate(page, id);
  await page.mouse.click(p.x, p.y, { delay: 80 });
}

export function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

// A screenshot for a person to look at, where TIDEWISP_SHOT_DIR names a folder; nothing else.
export async function lookAt(page, name) {
  if (process.env.TIDEWISP_SHOT_DIR) await page.screenshot({ path: path.join(process.env.TIDEWISP_SHOT_DIR, name + '.png') });
}

/// The files of a folder of the app's documents, as the page's file system has them.
export const listDocuments = (page, folder) =>
  page.evaluate((f) => { try { return FS.readdir('/documents/' + f).filter((n) => n[0] !== '.'); } catch { return null; } }, folder);

/// Waits until an object with `id` is in the live tree.
export const waitForId = (page, id, timeout = 20000) =>
  page.waitForFunction((i) => JSON.stringify(window.tidewisp.dump()).includes(`"id":"${i}"`), { timeout, polling: 100 }, id);

/// On the dress-up screen just shown with the figure picture `figure`: the figure on the
/// screen, OK (the dressed figure becomes the snapshot on the scene), then the camera;
/// resolves once `outcome` (an id) appears.
export async function stageAndPhotograph(page, figure, outcome) {
  await sleep(2800);
  assertFigureOnScreen(await dump(page), figure);
  await tap(page, 'scene_button');
  await sleep(1600);
  await tap(page, 'photo_button');
  await waitForId(page, outcome);
}

/// The record of the mermaid's dress-up screen, as its scene picker sends it.
export const MERMAID_FIGURE = 'images/game_tidewisp/select_char/elfen_190.png';
export const MERMAID_DRESS_UP = 'open game_meerjungfrau {"char":"meerjungfrau_02",' +
  `"path":"${MERMAID_FIGURE}","type":"meerjungfrau","sceneIndex":5,"isUnderwater":true}`;

/// Asserts that the figure picture `image` is shown on the dress-up screen: loaded, visible
/// (its fade-in begun) and for the most part inside the visible screen.
export function assertFigureOnScreen(tree, image) {
  let figure = null;
  const walk = (nodes, shown) => {
    for (const n of nodes || []) {
      const visible = shown && n.visible && n.alpha > 0;
      if (visible && n.image === image) figure = n;
      walk(n.children, visible);
    }
  };
  walk(tree.stage, true);
  if (!figure) throw new Error(`the figure ${image} is not on the screen`);
  if (!(figure.width > 0 && figure.height > 0)) throw new Error(`the figure ${image} has no pixels`);
  // The visible screen, in content units, is centred on the content area.
  const c = tree.content;
  const left = (c.width - c.actualWidth) / 2, top = (c.height - c.actualHeight) / 2;
  const [x0, y0, x1, y1] = figure.bounds;
  const w = Math.max(0, Math.min(x1, left + c.actualWidth) - Math.max(x0, left));
  const h = Math.max(0, Math.min(y1, top + c.actualHeight) - Math.max(y0, top));
  if (w * h < 0.8 * (x1 - x0) * (y1 - y0)) throw new Error(`the figure ${image} lies mostly off the screen: ${figure.bounds}`);
}
