// What the game saves in a browser outlives the page: the store's SQLite file and the settings live
// in IndexedDB, copied there after every save, so a reload (or a closed tab) finds them.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Fingers, openGame, report, reportWhen, servedBrowser} from './harness.mjs';

const session = servedBrowser();

test('a level cleared in one visit is open in the next', async () => {
  const first = await openGame(session.browser, session.url, {query: {'set-pref': 'level1cleared=string:true'}});
  await first.page.evaluate(() => window.zombiefps.saved());
  await first.page.close();

  const again = await openGame(session.browser, session.url);
  await new Fingers(again.page).tap(121, 183);
  const select = await reportWhen(again.page, (r) => r.scene_name === 'levelselect', 'the level select');
  assert.deepEqual(select.menu.open_entries, [1, 2]);
  assert.deepEqual([...first.problems, ...again.problems], []);
});

test('a setting changed on the settings panel holds after a reload', async () => {
  // The panel's opener, and the render scale row's minus: from automatic to a fixed 100 %, then down
  // by tens to 60 %, which the automatic scale would take longer than a few frames to reach.
  const opener = [256, 662], scaleDown = [611, 353];
  const context = await session.browser.createBrowserContext();
  const {page, problems} = await openGame(context, session.url);
  const fingers = new Fingers(page);
  await fingers.tap(...opener);
  for (let i = 0; i < 5; ++i) await fingers.tap(...scaleDown);
  await reportWhen(page, (r) => Math.abs(r.render_scale - 0.6) < 1e-3, 'the render scale at 60 %');
  await page.evaluate(() => window.zombiefps.saved());
  await page.reload();
  await page.waitForFunction('window.zombiefps.firstFrameMs', {timeout: 60000});
  const first = await report(page);
  assert.ok(Math.abs(first.render_scale - 0.6) < 1e-3, `render scale ${first.render_scale} after ${first.frames} frames`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a second visit plays without a network', async () => {
  const context = await session.browser.createBrowserContext();
  const first = await openGame(context, session.url);
  await first.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
    const worker = r.active || r.installing || r.waiting;
    if (worker.state === 'activated') resolve();
    else worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
  })));
  await first.page.setOfflineMode(true);
  await first.page.reload();
  await first.page.waitForFunction('window.zombiefps.firstFrameMs', {timeout: 60000});
  assert.equal((await first.page.evaluate(() => window.zombiefps.report())).scene_name, 'menu');
  await context.close();
});
