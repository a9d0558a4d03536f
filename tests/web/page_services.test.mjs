// What the page does for the game as a phone's system would, each from a tap as browsers require:
// the sound starts on the first touch (or the player is told once that there is none), the game
// takes the whole screen, share goes to the share sheet or else the clipboard, and rate opens the
// store address in a new tab. Fingers tap the menu's buttons through touch events.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Fingers, frames, openGame, reportWhen, servedBrowser} from './harness.mjs';

// The menu's buttons and an empty spot on a 1280x720 screen.
const at = {rate: [122, 277], share: [122, 371], nothing: [640, 705]};
const storeAddress = 'market://details?id=com.zombiefps.game';

const session = servedBrowser();

// Opens the menu in a context of its own, with `setUp` run in the page before the game starts.
async function menu(setUp = () => {}, arg) {
  const context = await session.browser.createBrowserContext();
  await context.overridePermissions(session.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const game = await openGame(context, session.url, {prepare: setUp, prepareArg: arg});
  return {...game, fingers: new Fingers(game.page), close: () => context.close()};
}

// A browser's rule for sound, made strict whatever the flags this browser started with: a page's
// audio starts suspended and resumes only inside a gesture. `refuse` turns down every resume as a
// browser does, by never settling it.
function strictAudio(refuse) {
  const Real = window.AudioContext;
  window.zfResumes = [];
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.suspend();
    }
    resume() {
      window.zfResumes.push(navigator.userActivation.isActive);
      if (refuse) return new Promise(() => {});
      if (!navigator.userActivation.isActive) return Promise.reject(new DOMException('not allowed', 'NotAllowedError'));
      return super.resume();
    }
  };
}

// What the page's notice says now, and whether it shows.
const noticeOf = (page) => page.evaluate(() => ({text: document.getElementById('notice').textContent,
                                                   shown: !document.getElementById('notice').hidden}));

test('the first touch starts the sound; where it cannot start, the player is told once', async (t) => {
  const cases = [
    {name: 'audio the browser lets play', setUp: strictAudio, arg: false, state: 'running', notice: false},
    {name: 'audio the browser refuses', setUp: strictAudio, arg: true, state: 'suspended', notice: true},
    {name: 'no audio at all', setUp: () => { delete window.AudioContext; delete window.webkitAudioContext; }, state: 'none', notice: true},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, problems, fingers, close} = await menu(c.setUp, c.arg);
      try {
        if (c.state !== 'none') assert.equal(await page.evaluate(() => window.zombiefps.soundState()), 'suspended');
        await page.evaluate(() => {
          window.zfNotices = 0;
          new MutationObserver(() => ++window.zfNotices).observe(document.getElementById('notice'), {childList: true});
        });
        await fingers.tap(...at.nothing);
        await fingers.tap(...at.nothing);
        await new Promise((r) => setTimeout(r, 2000));  // the page gives a resume a moment to start
        assert.equal(await page.evaluate(() => window.zombiefps.soundState()), c.state);
        if (c.state !== 'none') assert.ok(await page.evaluate(() => window.zfResumes.includes(true)), 'resumed inside the touch');
        const notice = await noticeOf(page);
        assert.equal(notice.shown, c.notice, `notice: ${JSON.stringify(notice)}`);
        assert.equal(await page.evaluate(() => window.zfNotices), c.notice ? 1 : 0, 'the notice is written once');
        if (c.notice) assert.match(notice.text, /No sound/);
        assert.deepEqual(problems, []);
      } finally {
        await close();
      }
    });
  }
});

test('the first tap takes the whole screen, and a tap takes it again after the player left it', async () => {
  const {page, fingers, close} = await menu();
  try {
    const full = () => page.evaluate(() => document.fullscreenElement === document.documentElement);
    assert.equal(await full(), false);
    await fingers.tap(...at.nothing);
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement, {timeout: 5000});
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
    await fingers.tap(...at.nothing);
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement, {timeout: 5000});
    assert.equal(await page.evaluate(() => document.pointerLockElement), null, 'a touch never locks the pointer');
  } finally {
    await close();
  }
});

// navigator.share as a phone's browser has it: records what it was given and settles as `outcome`.
function shareSheet(outcome) {
  window.zfShared = [];
  navigator.share = (data) => {
    window.zfShared.push(data);
    return outcome === 'shared' ? Promise.resolve() : Promise.reject(new DOMException(outcome, outcome));
  };
}

test('share shows the share sheet, else puts the address on the clipboard', async (t) => {
  const cases = [
    {name: 'a sheet the player shares from', setUp: shareSheet, arg: 'shared', sheet: true, clipboard: ''},
    {name: 'a sheet the player closes', setUp: shareSheet, arg: 'AbortError', sheet: true, clipboard: ''},
    {name: 'a sheet that fails', setUp: shareSheet, arg: 'NotAllowedError', sheet: true, clipboard: storeAddress},
    {name: 'no sheet', setUp: () => { delete Navigator.prototype.share; }, sheet: false, clipboard: storeAddress},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, problems, fingers, close} = await menu(c.setUp, c.arg);
      try {
        await page.evaluate(() => navigator.clipboard.writeText(''));
        await fingers.tap(...at.share);
        const r = await reportWhen(page, (r) => r.menu.shares.length > 0, 'the share');
        assert.deepEqual(r.menu.shares, [storeAddress]);
        await frames(page, 3);
        const shared = await page.evaluate(() => window.zfShared ?? null);
        if (c.sheet) {
          assert.equal(shared.length, 1);
          assert.equal(shared[0].text, storeAddress);
          assert.match(shared[0].title, /Zombie FPS/);
        }
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), c.clipboard);
        assert.deepEqual(problems, []);
      } finally {
        await close();
      }
    });
  }
});

// A tab opened for the game is recorded instead of shown: the store's address has no page here.
function recordedTabs(blocked) {
  window.zfOpened = [];
  window.open = (url, target) => {
    const tab = {opener: window};
    window.zfOpened.push({url, target, tab});
    return blocked ? null : tab;
  };
}

test('rate opens the store address in a new tab that cannot reach the game', async () => {
  const {page, problems, fingers, close} = await menu(recordedTabs, false);
  try {
    await fingers.tap(...at.rate);
    const r = await reportWhen(page, (r) => r.menu.opened.length > 0, 'the store address');
    assert.deepEqual(r.menu.opened, [storeAddress]);
    const opened = await page.evaluate(() => window.zfOpened.map((o) => ({url: o.url, target: o.target, opener: o.tab.opener})));
    assert.deepEqual(opened, [{url: storeAddress, target: '_blank', opener: null}]);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});
