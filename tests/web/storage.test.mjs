// What the game saves in a browser outlives the page: the store's SQLite file lives in IndexedDB,
// copied there after every save, so a reload (or a closed tab) finds it.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {Fingers, launchBrowser, openGame, reportWhen, serveSite} from './harness.mjs';

let server, browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('a level cleared in one visit is open in the next', async () => {
  const first = await openGame(browser, server.url, {query: {'set-pref': 'level1cleared=string:true'}});
  await first.page.evaluate(() => window.zombiefps.saved());
  await first.page.close();

  const again = await openGame(browser, server.url);
  await new Fingers(again.page).tap(121, 183);
  const select = await reportWhen(again.page, (r) => r.scene_name === 'levelselect', 'the level select');
  assert.deepEqual(select.menu.open_entries, [1, 2]);
  assert.deepEqual([...first.problems, ...again.problems], []);
});

test('a second visit plays without a network', async () => {
  const context = await browser.createBrowserContext();
  const first = await openGame(context, server.url);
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
