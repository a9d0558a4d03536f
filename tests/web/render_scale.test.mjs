// The automatic render scale in a browser: the page draws after the game's turn has returned, where
// the turn cannot wait for it, so the scale goes by the time between display frames.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openGame, report, reportWhen, servedBrowser} from './harness.mjs';

const session = servedBrowser();

// Keeps the page busy for `ms` after every display frame, outside the game's turn, as a slow
// browser's drawing would.
function slowFrames(ms) {
  const burn = () => {
    const end = performance.now() + ms;
    while (performance.now() < end) {}
    requestAnimationFrame(burn);
  };
  requestAnimationFrame(burn);
}

test('frames the page is slow to show lower the automatic render scale', async () => {
  const {page, problems} = await openGame(session.browser, session.url, {query: {scene: 'level1'}, prepare: slowFrames, prepareArg: 80});
  assert.equal((await report(page)).render_scale, 1);
  await reportWhen(page, (r) => r.render_scale < 0.9, 'a lower render scale', 60000);
  assert.deepEqual(problems, []);
});
