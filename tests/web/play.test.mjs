// The game played with touch in a real browser, from the menu into level 1: the taps, the look
// drag, moving and looking with two fingers at once, and the fire button.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Fingers, frames, openGame, pixelsOf, report, reportWhen, servedBrowser} from './harness.mjs';

// Where things are on a 1280x720 screen.
const at = {
  play: [121, 183], level1: [153, 482],
  moveStick: [160, 558], fire: [934, 525], look: [[600, 160], [760, 160]],
};

let page, problems, fingers;
const session = servedBrowser(async ({browser, url}) => {
  ({page, problems} = await openGame(browser, url));
  fingers = new Fingers(page);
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

test("the canvas follows the page's size and pixel ratio, within what software drawing affords", async () => {
  // This browser draws WebGL in software: the page keeps the canvas within 640x360 pixels' worth.
  for (const {page: [width, height], ratio, canvas} of [
    {page: [400, 200], ratio: 1.5, canvas: [600, 300]},  // within: the screen's own pixels
    {page: [960, 540], ratio: 2, canvas: [640, 360]},    // past it: that many pixels, the page's shape
  ]) {
    await page.setViewport({width, height, deviceScaleFactor: ratio, hasTouch: true, isLandscape: true});
    await frames(page, 5);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, canvas, `a ${width}x${height} page at pixel ratio ${ratio}`);
  }
});

test("a phone's page lays the menu out at its own size from the start: Play shows and takes a tap", async () => {
  const phone = await openGame(session.browser, session.url, {width: 844, height: 390, pixelRatio: 2});
  await frames(phone.page, 5);
  // Play's red, not the carousel's buttons laid out for another screen over it.
  const [{data}] = await pixelsOf(phone.page, await phone.page.screenshot({encoding: 'base64', clip: {x: 60, y: 95, width: 40, height: 10}}));
  let red = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] > 2 * data[i + 1] && data[i] > 2 * data[i + 2]) ++red;
  assert.ok(red > data.length / 4 / 2, `${red} of ${data.length / 4} pixels where Play is are its red`);
  await new Fingers(phone.page).tap(80, 100);
  await reportWhen(phone.page, (r) => r.scene_name === 'levelselect', 'the level select after a tap on Play');
  assert.deepEqual(phone.problems, []);
  await phone.page.close();
});
