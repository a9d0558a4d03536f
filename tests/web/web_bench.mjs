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
    const {page} = await openGame(browser, server.url, {query: {scene: 'level1'}});
    await sleep(5000);  // the render scale settles
    const a = await report(page);
    await sleep(seconds * 1000);
    const b = await report(page);
    const fps = (b.frames - a.frames) / (b.game_time - a.game_time);
    const split = (k) => `${k} p50 ${b[k].p50.toFixed(1)} / p99 ${b[k].p99.toFixed(1)} ms`;
    console.log(`level 1 at 1280x720, automatic render scale: ${fps.toFixed(1)} fps over ${seconds} s of play ` +
                `(goal 30: ${(fps / 30).toFixed(2)}x), render scale ${b.render_scale.toFixed(2)}; ` +
                `${split('sim_ms')}, ${split('render_ms')}, ${split('present_ms')}; whole frame p50 ${b.frame_ms.p50.toFixed(1)} ms`);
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
