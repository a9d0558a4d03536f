// The game played with touch in a real browser, from the menu into level 1: the taps, the look
// drag, moving and looking with two fingers at once, and the fire button.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {Fingers, frames, launchBrowser, openGame, report, reportWhen, serveSite} from './harness.mjs';

// Where things are on a 1280x720 screen.
const at = {
  play: [121, 183], level1: [153, 482],
  moveStick: [160, 558], fire: [934, 525], look: [[600, 160], [760, 160]],
};

let server, browser, page, problems, fingers;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
  ({page, problems} = await openGame(browser, server.url));
  fingers = new Fingers(page);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the menu shows first, with no error on the page', async () => {
  const r = await report(page);
  assert.equal(r.scene_name, 'menu');
  assert.equal(r.labels.Title, 'Zombie FPS');
  assert.deepEqual(problems, []);
});

test('taps lead through the level select into level 1', async () => {
  await fingers.tap(...at.play);
  const select = await reportWhen(page, (r) => r.scene_name === 'levelselect', 'the level select');
  assert.deepEqual(select.menu.open_entries, [1]);
  await fingers.tap(...at.level1);
  const level = await reportWhen(page, (r) => r.scene_name === 'level1' && r.player?.grounded, 'level 1', 60000);
  assert.equal(level.kill_target, 10);
});

test('a drag on the look area turns the view, with no pointer lock', async () => {
  const before = (await report(page)).player;
  await fingers.drag(1, ...at.look);
  await frames(page, 3);
  const after = (await report(page)).player;
  assert.ok(Math.abs(after.yaw - before.yaw) > 5, `yaw ${before.yaw} -> ${after.yaw}`);
  assert.equal(await page.evaluate(() => document.pointerLockElement !== null), false);
});

test('one finger moves while another looks', async () => {
  const before = (await report(page)).player;
  const [x, y] = at.moveStick;
  await fingers.press(2, x, y);
  await fingers.move(2, x, y - 60);
  await fingers.drag(3, at.look[1], at.look[0], 20);
  await frames(page, 10);
  const during = (await report(page)).player;
  await fingers.lift(2);
  const moved = Math.hypot(during.position[0] - before.position[0], during.position[2] - before.position[2]);
  assert.ok(moved > 0.5, `moved ${moved}`);
  assert.ok(Math.abs(during.yaw - before.yaw) > 5, `yaw ${before.yaw} -> ${during.yaw}`);
});

test('the fire button fires', async () => {
  const before = (await report(page)).player;
  await fingers.tap(...at.fire);
  const after = await reportWhen(page, (r) => r.player.shots > before.shots, 'a shot');
  assert.equal(after.player.loaded, before.loaded - 1);
  assert.deepEqual(problems, []);
});

// A hidden page (another tab, a locked phone) gets no display frames; the game takes it as the
// phone's background at once: the level pauses.
test('hiding the page pauses the level', async () => {
  assert.equal((await report(page)).paused, false);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await reportWhen(page, (r) => r.paused, 'the pause');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
});

test("the canvas follows the page's size and pixel ratio", async () => {
  await page.setViewport({width: 960, height: 540, deviceScaleFactor: 2, hasTouch: true, isLandscape: true});
  await frames(page, 5);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [1920, 1080]);
});
