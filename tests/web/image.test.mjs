// Level 1 drawn by the browser's WebGL 2 looks as the desktop draws it: the same fixed view as the
// desktop's image test, compared with its kept reference by the same rule.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {openGame, pixelsOf, reportWhen, servedBrowser} from './harness.mjs';

const reference = path.resolve(import.meta.dirname, '../platform/render/images/level1_start.png');
// Pictures that differ this little are the same picture drawn by another driver.
const pixelTolerance = 40;     // per channel
const maxDifferentPixels = 0.02;  // fraction
const maxMeanDifference = 3.0;    // per channel, 0..255

const session = servedBrowser();

test('level 1 at its start looks as the desktop draws it', async () => {
  const {page, problems} = await openGame(session.browser, session.url, {
    width: 480, height: 270,
    query: {scene: 'level1', frames: '20', screen: '480x270', seed: '1', input: '/tmp/view.txt', 'data-dir': '/tmp/data'},
    files: {'/tmp/view.txt': '# a fixed-step run\n',
            '/tmp/data/settings.json': '{"autoRenderScale": false, "renderScale": 1.0, "vsync": false}'},
  });
  await reportWhen(page, (r) => r.frames >= 20, 'the 20th frame', 60000);
  const shot = await page.screenshot({encoding: 'base64'});
  const [got, want] = await pixelsOf(page, shot, fs.readFileSync(reference).toString('base64'));
  assert.equal(got.width, want.width);
  assert.equal(got.height, want.height);
  let different = 0, sum = 0;
  for (let i = 0; i < got.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(got.data[i + c] - want.data[i + c]);
      worst = Math.max(worst, d);
      sum += d;
    }
    if (worst > pixelTolerance) ++different;
  }
  const n = got.width * got.height;
  const kept = path.join(os.tmpdir(), 'zombiefps-web-level1_start.png');
  if (different / n > maxDifferentPixels || sum / (n * 3) > maxMeanDifference) fs.writeFileSync(kept, Buffer.from(shot, 'base64'));
  assert.ok(different / n <= maxDifferentPixels, `${(100 * different / n).toFixed(2)} % of the pixels differ; the picture is kept at ${kept}`);
  assert.ok(sum / (n * 3) <= maxMeanDifference, `mean difference ${(sum / (n * 3)).toFixed(2)}; the picture is kept at ${kept}`);
  assert.deepEqual(problems, []);
});
