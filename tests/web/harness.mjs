// What the browser tests share: the web build's folder served on 127.0.0.1, a headless chromium
// drawing WebGL 2 in software, and fingers that touch the page as a phone's screen would.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

export const site = process.env.ZF_WEB_SITE || path.resolve(import.meta.dirname, '../../build/web/site');

// Serves the site folder on a free port of 127.0.0.1; nothing outside the folder.
export async function serveSite(root = site) {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r))};
}

// The site served and a browser started before a test file's tests, both closed after them:
// `session.browser`, and `session.url` the site's address. `setUp(session)`, if given, runs once both
// are there (in the same hook: the test runner does not wait for one root hook before the next).
export function servedBrowser(setUp) {
  const session = {server: null, browser: null, get url() { return this.server.url; }};
  before(async () => {
    session.server = await serveSite();
    session.browser = await launchBrowser();
    if (setUp) await setUp(session);
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// `extra` are more of chromium's flags (the benchmark's, to measure with and without them).
export async function launchBrowser(extra = [], env = process.env) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    env,
    headless: 'new',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--disable-gpu-sandbox',
           '--autoplay-policy=no-user-gesture-required', '--hide-scrollbars', '--mute-audio', ...extra],
  });
}

// Opens the game in a new tab the size of a phone held sideways (`width` x `height` page pixels at
// `pixelRatio` screen pixels each); `query` is the command line as the page's address takes it
// ({scene: 'level1', ads: 'none'}), `files` what the page hands the game, `prepare` a function run
// in the page (given `prepareArg`) before anything of the game's.
export async function openGame(browser, base, {query = {}, files = {}, width = 1280, height = 720, pixelRatio = 1, prepare, prepareArg} = {}) {
  const page = await browser.newPage();
  if (prepare) await page.evaluateOnNewDocument(prepare, prepareArg);
  await page.setViewport({width, height, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: false, isLandscape: true});
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (process.env.ZF_WEB_VERBOSE) console.log('page:', m.text()); });
  await page.evaluateOnNewDocument((f) => { window.zombiefps = {files: f}; }, files);
  await page.goto(base + '?' + new URLSearchParams({ads: 'none', ...query}));
  await page.waitForFunction('window.zombiefps.firstFrameMs', {timeout: 60000});
  return {page, problems};
}

// The pixels of PNG files (base64), decoded by the browser itself.
export function pixelsOf(page, ...pngs) {
  return page.evaluate(async (list) => Promise.all(list.map(async (b64) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return {width: image.width, height: image.height, data: Array.from(context.getImageData(0, 0, image.width, image.height).data)};
  })), pngs);
}

export const report = (page) => page.evaluate(() => window.zombiefps.report());

// Waits until the report passes `test` (given the report), and returns that report.
export async function reportWhen(page, test, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await report(page);
    if (test(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(last).slice(0, 600)}`);
}

// Touches through the browser's touch events (not mouse clicks), several fingers at once.
export class Fingers {
  constructor(page) { this.page = page; this.down_ = new Map(); this.cdp = null; }
  async send(type) {
    this.cdp ??= await this.page.createCDPSession();
    const touchPoints = [...this.down_].map(([id, [x, y]]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1}));
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async press(id, x, y) { this.down_.set(id, [x, y]); await this.send('touchStart'); }
  async move(id, x, y) { this.down_.set(id, [x, y]); await this.send('touchMove'); }
  async lift(id) { this.down_.delete(id); await this.send('touchEnd'); }
  async tap(x, y, id = 0) { await this.press(id, x, y); await frames(this.page, 2); await this.lift(id); await frames(this.page, 2); }
  // A finger pressed at `from`, moved to `to` in `steps` display frames, then lifted.
  async drag(id, from, to, steps = 12) {
    await this.press(id, ...from);
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
      await frames(this.page, 1);
    }
    await this.lift(id);
  }
}

// Waits for n display frames of the page.
export function frames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : resolve());
    step(count);
  }), n);
}
