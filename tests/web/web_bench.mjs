// The web build's figures in headless chromium with software WebGL (scripts/web-bench runs it on two
// cores): the download, the start to the menu's first frame, level 1's frame rate at 1280x720 with
// the automatic render scale and where a frame's time goes, and the game's memory over a long run.
// Prints figures; asserts nothing.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {glProbe} from './gl_probe.mjs';
import {launchBrowser, openGame, report, serveSite, site} from './harness.mjs';

const seconds = Number(process.env.FPS_SECONDS || 30);
const memoryMinutes = Number(process.env.MEMORY_MINUTES || 5);
const startRuns = Number(process.env.STARTUP_RUNS || 5);
const settleSeconds = Number(process.env.SETTLE_SECONDS || 20);
const splitSeconds = Number(process.env.SPLIT_SECONDS ?? 6);
const splitScales = (process.env.SPLIT_SCALES || '0.5').split(',').map(Number);
const [splitWidth, splitHeight] = (process.env.SPLIT_PAGE || '1280x720').split('x').map(Number);
// More of chromium's flags for every figure (CHROMIUM_FLAGS='--a --b').
const flags = (process.env.CHROMIUM_FLAGS || '').split(' ').filter(Boolean);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const gz = (name) => zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
const code = gz('zombiefps.js') + gz('zombiefps.wasm');
const content = gz('zombiefps.data');
console.log(`download (gzip -9): code ${kib(code)} + content ${kib(content)} = ${((code + content) / 1048576).toFixed(2)} MiB ` +
            `(goal 4 MiB: ${((code + content) / 4194304).toFixed(2)}x)`);

const server = await serveSite();
const browser = await launchBrowser(flags, process.env.ZF_CORES_SHIM ? {...process.env, LD_PRELOAD: process.env.ZF_CORES_SHIM} : process.env);

// The processor time chromium's processes have used so far, in ms, by kind of process (gpu-process,
// renderer, the browser's own) and, in the GPU process, by thread. Unlike a frame's length on a busy
// machine, this hardly moves with what else runs.
const tick = 1000 / 100;
function processorMs() {
  const out = {total: {}, gpuThreads: {}};
  const children = (pid) => {
    try {
      return fs.readdirSync(`/proc/${pid}/task`).flatMap((t) => fs.readFileSync(`/proc/${pid}/task/${t}/children`, 'utf8').split(' ').filter(Boolean));
    } catch { return []; }
  };
  const used = (statFile) => {
    const fields = fs.readFileSync(statFile, 'utf8').replace(/^.*\) /, '').split(' ');
    return (Number(fields[11]) + Number(fields[12])) * tick;
  };
  const all = [String(browser.process().pid)];
  for (let i = 0; i < all.length; ++i) all.push(...children(all[i]));
  for (const pid of all) {
    let kind;
    try {
      kind = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'))?.[1] || 'browser';
      out.total[kind] = (out.total[kind] || 0) + used(`/proc/${pid}/stat`);
      if (kind !== 'gpu-process') continue;
      for (const t of fs.readdirSync(`/proc/${pid}/task`)) {
        const name = fs.readFileSync(`/proc/${pid}/task/${t}/comm`, 'utf8').trim().replace(/[0-9]+$/, '#');
        out.gpuThreads[name] = (out.gpuThreads[name] || 0) + used(`/proc/${pid}/task/${t}/stat`);
      }
    } catch { /* the process has ended */ }
  }
  return out;
}
// What each kind of process (and each GPU-process thread) used a frame between two readings.
function perFrame(a, b, frames) {
  const each = (x, y) => Object.fromEntries(Object.keys(y).map((k) => [k, (y[k] - (x[k] || 0)) / frames]));
  return {total: each(a.total, b.total), gpuThreads: each(a.gpuThreads, b.gpuThreads)};
}
try {
  const starts = [];
  const steps = {};
  for (let i = 0; i < startRuns; ++i) {
    // A new context each time: nothing cached, no stored files.
    const context = await browser.createBrowserContext();
    const {page} = await openGame(context, server.url, {prepare: glProbe});
    const at = await page.evaluate(() => {
      const got = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(name))?.responseEnd;
      const z = window.zombiefps, m = window.zfProbe.marks;
      return {'script run': z.startup?.script, 'code fetched': got('zombiefps.wasm'), 'content fetched': got('zombiefps.data'),
              'main()': z.startup?.main, 'GL context': m.context, 'programs linked': m.linked, 'first draw': m.firstDraw,
              'first frame': z.firstFrameMs};
    });
    for (const [k, v] of Object.entries(at)) if (v !== undefined) (steps[k] ||= []).push(v);
    starts.push(at['first frame']);
    await context.close();
  }
  if (startRuns > 0) console.log(`menu's first frame after navigation: p50 ${median(starts).toFixed(0)} ms of ${startRuns} runs ` +
              `(${starts.map((s) => s.toFixed(0)).join(', ')}; goal 3000 ms: ${(median(starts) / 3000).toFixed(2)}x)`);
  if (startRuns > 0) console.log('  its steps, p50 ms after navigation: ' + Object.entries(steps).map(([k, v]) => `${k} ${median(v).toFixed(0)}`).join(', '));

  if (seconds > 0) {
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

  // Where the browser's frame goes, by kind of draw: level 1 at a fixed render scale, each kind's
  // draws left out in turn (the page keeps running; only what it hands WebGL changes).
  for (const scale of splitSeconds > 0 ? splitScales : []) {
    const {page} = await openGame(browser, server.url, {
      query: {scene: 'level1', 'data-dir': '/tmp/data'}, prepare: glProbe, width: splitWidth, height: splitHeight,
      files: {'/tmp/data/settings.json': JSON.stringify({autoRenderScale: false, renderScale: scale})},
    });
    await sleep(3000);
    // The page hidden and shown again, as a phone's player leaves and comes back: the game pauses, so
    // every measurement below sees the same still scene.
    const visible = (shown) => page.evaluate((on) => {
      Object.defineProperty(document, 'hidden', {get: () => !on, configurable: true});
      Object.defineProperty(document, 'visibilityState', {get: () => (on ? 'visible' : 'hidden'), configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, shown);
    await visible(false);
    await sleep(300);
    await visible(true);
    const take = () => page.evaluate(() => window.zfProbe.take());
    const measure = async (skip) => {
      await page.evaluate((list) => { window.zfProbe.skip = new Set(list); }, skip);
      await sleep(1000);
      await take();
      const before = processorMs();
      await sleep(splitSeconds * 1000);
      const got = await take();
      got.cpu = perFrame(before, processorMs(), got.frames);
      return got;
    };
    const cpu = (m) => `gpu process ${m.cpu.total['gpu-process'].toFixed(1)} ms, renderer ${m.cpu.total.renderer.toFixed(1)} ms`;
    const all = await measure([]);
    const info = await page.evaluate(() => ({asked: window.zfProbe.asked, got: window.zfProbe.attributes,
      canvas: [window.zfProbe.gl.canvas.clientWidth, window.zfProbe.gl.canvas.clientHeight],
      buffer: [window.zfProbe.gl.drawingBufferWidth, window.zfProbe.gl.drawingBufferHeight]}));
    console.log(`frame split, level 1 paused at render scale ${scale}: ${all.periodMs.toFixed(1)} ms a frame (${(1000 / all.periodMs).toFixed(1)} fps), ` +
                `the game's turn ${all.turnMs.toFixed(1)} ms; canvas ${info.canvas.join('x')} css px, drawing buffer ${info.buffer.join('x')}`);
    console.log(`  context asked ${JSON.stringify(info.asked)}; got ${JSON.stringify(info.got)}`);
    const kinds = Object.keys(all.kinds).map((k) => k.replace(' (to screen)', '')).filter((k, i, list) => list.indexOf(k) === i);
    const none = await measure(kinds);
    console.log(`  processor time a frame: ${cpu(all)}; gpu process threads: ` +
                Object.entries(all.cpu.gpuThreads).filter(([, v]) => v >= 0.05).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', '));
    console.log(`  every draw left out: ${none.periodMs.toFixed(1)} ms a frame, turn ${none.turnMs.toFixed(1)} ms, ${cpu(none)}`);
    for (const k of kinds) {
      const without = await measure([k]);
      const where = Object.entries(all.kinds).filter(([name]) => name.replace(' (to screen)', '') === k);
      const sum = (f) => where.reduce((t, [, v]) => t + v[f], 0);
      console.log(`  ${k.padEnd(22)} ${String(sum('draws')).padStart(5)} draws ${String(Math.round(sum('vertices'))).padStart(7)} vertices ` +
                  `${String(Math.round(sum('instances'))).padStart(5)} instances; left out: ${without.periodMs.toFixed(1)} ms a frame, ` +
                  `gpu process ${without.cpu.total['gpu-process'].toFixed(1)} ms (saves ${(all.cpu.total['gpu-process'] - without.cpu.total['gpu-process']).toFixed(1)} ms)`);
    }
    const calls = Object.entries(all.calls);
    console.log(`  WebGL calls a frame: ${calls.reduce((t, [, n]) => t + n, 0).toFixed(0)}; most: ` +
                calls.slice(0, 12).map(([k, n]) => `${k} ${n}`).join(', '));
    console.log(`  script ms a frame inside WebGL calls (the probe's own time included): ` +
                Object.entries(all.callMs).slice(0, 8).map(([k, n]) => `${k} ${n}`).join(', '));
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
