// The page tells the app which device it runs on from the browser's user agent and
// viewport: an iPad gets the tablet's layout, an Android phone the wide phone's, a
// desktop browser the desktop's; the canvas is drawn at the device's pixel ratio, or at
// one pixel per CSS pixel where the browser has no WebGL.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, play, dump } from './support.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.cleanUp(); server.close(); });

const DEVICES = [
  { name: 'iPad', ua: 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1',
    width: 1024, height: 768, ratio: 2, content: [480, 360] },
  { name: 'Android phone', ua: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
    width: 915, height: 412, ratio: 2.625, content: [570, 320] },
  { name: 'desktop', ua: null, width: 1024, height: 768, ratio: 1, content: [512, 320] },
  { name: 'Android phone without WebGL', ua: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
    width: 915, height: 412, ratio: 2.625, content: [570, 320], noWebGL: true }
];

for (const d of DEVICES) {
  test(`${d.name}: the layout of its profile, drawn at its pixel ratio`, async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: d.width, height: d.height, deviceScaleFactor: d.ratio, hasTouch: d.ua !== null });
    if (d.ua) await page.setUserAgent(d.ua);
    if (d.noWebGL) {
      await page.evaluateOnNewDocument(() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
        };
      });
    }
    page.lines = [];
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tidewisp && window.tidewisp.isReady(), { timeout: 60000 });
    await play(page);
    const { content } = await dump(page);
    assert.deepEqual([content.width, content.height], d.content);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const ratio = d.noWebGL ? 1 : d.ratio;
    assert.deepEqual(canvas, [Math.floor(d.width * ratio), Math.floor(d.height * ratio)],
                     d.noWebGL ? 'one canvas pixel per CSS pixel' : 'sharp: one canvas pixel per device pixel');
    await page.close();
  });
}
