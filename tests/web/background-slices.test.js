// Background work in the browser runs on the main thread in slices: 40 jobs of 2 ms never take
// one frame's queue for more than the slice (6 ms) and one job, and all of them run.
//   node background-slices.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const {launchBrowser, openGame, waitForScene, assertNoPageErrors} = require('./game-page');

const JOBS = 40, JOB_MS = 2, SLICE_MS = 6;

async function main() {
  const [url] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    await waitForScene(page, 'Splash', 60000);
    const starts = await page.evaluate(async (jobs, ms) => {
      Module.ccall('nivetta_slices_probe', null, ['number', 'number'], [jobs, ms]);
      for (let i = 0; i < 200; ++i) {
        const seen = JSON.parse(Module.ccall('nivetta_slices_seen', 'string', [], []));
        if (seen.length === jobs) return seen;
        await new Promise(resolve => setTimeout(resolve, 50));
      }
      return JSON.parse(Module.ccall('nivetta_slices_seen', 'string', [], []));
    }, JOBS, JOB_MS);
    assert.strictEqual(starts.length, JOBS, 'every job ran');
    // Jobs that follow each other without a gap ran in one slice.
    let longest = JOB_MS, run = JOB_MS, slices = 1;
    for (let i = 1; i < starts.length; ++i) {
      if (starts[i] - starts[i - 1] < JOB_MS + 1) run += starts[i] - starts[i - 1];
      else { run = JOB_MS; ++slices; }
      longest = Math.max(longest, run);
    }
    assert.ok(longest <= SLICE_MS + JOB_MS + 1, `the longest slice took ${longest.toFixed(1)} ms`);
    assert.ok(slices >= JOBS * JOB_MS / (SLICE_MS + JOB_MS), `spread over ${slices} frames`);
    assertNoPageErrors(page);
    console.log(`background-slices: ok (${JOBS} jobs in ${slices} slices, longest ${longest.toFixed(1)} ms)`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('background-slices: FAILED:', error && error.stack || error);
  process.exit(1);
});
