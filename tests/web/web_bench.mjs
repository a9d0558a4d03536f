// The web build's figures in headless chromium with software WebGL (scripts/web-bench runs it on two
// cores): the download, the start to the menu's first frame, level 1's frame rate at 1280x720 with
// the automatic render scale and where a frame's time goes, and the game's memory over a long run.
// Prints figures; asserts nothing.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {launchBrowser, openGame, report, serveSite, site} from './harness.mjs';

const seconds = Number(process.env.FPS_SECONDS || 30);
const memoryMinutes = Number(process.env.MEMORY_MINUTES || 5);
const startRuns = Number(process.env.STARTUP_RUNS || 5);
const settleSeconds = Number(process.env.SETTLE_SECONDS || 20);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const gz = (name) => zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
const code = gz('zombiefps.js') + gz('zombiefps.wasm');
const content = gz('zombiefps.data');
console.log(`download (gzip -9): code ${kib(code)} + content ${kib(content)} = ${((code + content) / 1048576).toFixed(2)} MiB ` +
            `(goal 4 MiB: ${((code + content) / 4194304).toFixed(2)}x)`);

const server = await serveSite();
const browser = await launchBrowser();
try {
  const starts = [];
  for (let i = 0; i < startRuns; ++i) {
    // A new context each time: nothing cached, no stored files.
    const context = await browser.createBrowserContext();
    const {page} = await openGame(context, server.url);
    starts.push(await page.evaluate(() => window.zombiefps.firstFrameMs));
    await context.close();
  }
  console.log(`menu's first frame after navigation: p50 ${median(starts).toFixed(0)} ms of ${startRuns} runs ` +
              `(${starts.map((s) => s.toFixed(0)).join(', ')}; goal 3000 ms: ${(median(starts) / 3000).toFixed(2)}x)`);

  {
    // Each display frame's callback (the game's turn) is timed in the page: what the frame took
    // beyond it is the browser's (drawing the WebGL commands in software, composing the page).
    const timeTurns = () => {
      const turns = window.zfTurns = [];
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => ask((at) => {
        const start = performance.now();
        callback(at);
        turns.push([at, performance.now() - start]);
      });
    };
    const {page} = await openGame(browser, server.url, {query: {scene: 'level1'}, prepare: timeTurns});
    await sleep(settleSeconds * 1000);  // the render scale settles
    const a = await report(page);
    const from = await page.evaluate(() => window.zfTurns.length);
    await sleep(seconds * 1000);
    const b = await report(page);
    const turns = await page.evaluate((n) => window.zfTurns.slice(n), from);
    const fps = (b.frames - a.frames) / (b.game_time - a.game_time);
    const periods = turns.slice(1).map(([at], i) => at - turns[i][0]);
    const own = turns.slice(1).map(([, ms]) => ms);
    const browserPart = periods.map((p, i) => p - own[i]);
    const p50 = (k) => b[k].p50.toFixed(1);
    console.log(`level 1 at 1280x720, automatic render scale: ${fps.toFixed(1)} fps over ${seconds} s of play ` +
                `(goal 30: ${(fps / 30).toFixed(2)}x), render scale ${b.render_scale.toFixed(2)} after ${settleSeconds + seconds} s`);
    console.log(`  a frame, p50: ${median(periods).toFixed(1)} ms between display frames = the game's turn ${median(own).toFixed(1)} ms ` +
                `(simulation ${p50('sim_ms')}, draw submission ${p50('render_ms')}, present ${p50('present_ms')}) ` +
                `+ the browser ${median(browserPart).toFixed(1)} ms (software WebGL drawing, compositing); ` +
                `the browser's share ${(median(browserPart) / median(periods)).toFixed(2)}`);
    await page.close();
  }

  if (memoryMinutes > 0) {
    const {page} = await openGame(browser, server.url, {query: {scene: 'level1', bot: ''}});
    const at = [];
    const cdp = await page.createCDPSession();
    for (let minute = 1; minute <= memoryMinutes; ++minute) {
      await sleep(60000);
      const js = await cdp.send('Runtime.getHeapUsage');
      at.push({minute, ...(await page.evaluate(() => window.zombiefps.memory())), js: js.usedSize, scene: (await report(page)).scene_name});
    }
    for (const m of at) console.log(`memory after ${m.minute} min (${m.scene}): game ${kib(m.inUse)} in use of a ${kib(m.heap)} heap, script ${kib(m.js)}`);
    const first = at[0], last = at[at.length - 1];
    console.log(`memory ${last.minute} min / 1 min: game in use ${(last.inUse / first.inUse).toFixed(2)}x, heap ${(last.heap / first.heap).toFixed(2)}x, ` +
                `script ${(last.js / first.js).toFixed(2)}x (goal at most 1.2x)`);
  }
} finally {
  await browser.close();
  await server.close();
}
