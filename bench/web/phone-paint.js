// Benchmark: painting on an emulated cheap phone (393 x 851 at density 2.75, touch, the CPU slowed
// 4x with DevTools' throttling): the interval between the browser's animation frames while a
// finger strokes back and forth over the nail, median and 95th percentile against the goals, and
// how long the browser takes to hand each touch move to the page. Chromium only (the throttling
// is DevTools').
//   node phone-paint.js URL [RUNS]      prints the medians over the runs, and every run
'use strict';
const {pause, PHONE, launchBrowser, openGame, canvasPoint, tapAt, firstStartToHandScene} = require('../../tests/web/game-page');

const GOAL_MEDIAN_MS = 16.7, GOAL_P95_MS = 33;
const THROTTLE = 4;

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
};

// Strokes over the nail for `seconds`; the touch moves' dispatch times in ms.
async function strokes(page, seconds) {
  const a = await canvasPoint(page, 470, 300), b = await canvasPoint(page, 620, 520);
  const finger = await page.touchscreen.touchStart(...a);
  const moves = [];
  const end = Date.now() + seconds * 1000;
  for (let leg = 0; Date.now() < end; ++leg) {
    const [from, to] = leg % 2 ? [b, a] : [a, b];
    for (let s = 1; s <= 15; ++s) {
      const started = Date.now();
      await finger.move(from[0] + (to[0] - from[0]) * s / 15, from[1] + (to[1] - from[1]) * s / 15);
      moves.push(Date.now() - started);
    }
  }
  await finger.end();
  return moves;
}

async function once(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openGame(context, url, null, PHONE);
    await firstStartToHandScene(page);
    await pause(1500);
    await tapAt(page, ...await canvasPoint(page, 527, 769));  // the nail level
    await pause(2500);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: THROTTLE});
    // The drawing density settles on what the phone holds, then the measured strokes.
    await strokes(page, 6);
    await page.evaluate(() => {
      window.nivettaIntervals = [];
      let last = 0;
      const frame = time => {
        if (last) window.nivettaIntervals.push(time - last);
        last = time;
        window.nivettaFrame = requestAnimationFrame(frame);
      };
      window.nivettaFrame = requestAnimationFrame(frame);
    });
    const moves = await strokes(page, 6);
    const intervals = await page.evaluate(() => {
      cancelAnimationFrame(window.nivettaFrame);
      return window.nivettaIntervals;
    });
    const density = await page.evaluate(() => document.getElementById('canvas').width / document.getElementById('canvas').getBoundingClientRect().width);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    return {median: quantile(intervals, 0.5), p95: quantile(intervals, 0.95), move: quantile(moves, 0.5), density, frames: intervals.length};
  } finally {
    await context.close();
  }
}

async function main() {
  const [url, runs = '3'] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const all = [];
    for (let i = 0; i < Number(runs); ++i) all.push(await once(browser, url));
    const median = key => quantile(all.map(r => r[key]), 0.5);
    const list = key => all.map(r => r[key].toFixed(1)).join(', ');
    console.log(`phone painting, frame interval: median ${median('median').toFixed(1)} ms (goal ${GOAL_MEDIAN_MS}, ratio ${(median('median') / GOAL_MEDIAN_MS).toFixed(2)}; runs: ${list('median')}), ` +
                `p95 ${median('p95').toFixed(1)} ms (goal ${GOAL_P95_MS}, ratio ${(median('p95') / GOAL_P95_MS).toFixed(2)}; runs: ${list('p95')})`);
    console.log(`phone painting, touch move handed to the page: median ${median('move').toFixed(0)} ms (runs: ${list('move')}); ` +
                `drawing density ${list('density')} of the device's 2.75`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('phone-paint: FAILED:', error && error.stack || error);
  process.exit(1);
});
