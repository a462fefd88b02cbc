// Benchmark: the main-thread time of a frame of the nail level in the browser (SwiftShader's
// WebGL 2), from the page's own clock (performance.now() around each main-loop call, kept by
// engine/app/web/FrameLoop.cpp). Two figures: the nail standing, and a stroke being painted.
//   node nail-frame.js URL      prints the medians against the goal
'use strict';
const {pause, launchBrowser, openGame, canvasPoint, firstStartToHandScene} = require('../../tests/web/game-page');

const GOAL_MS = 2;

async function frameTimes(page, clear) {
  return JSON.parse(await page.evaluate(c => Module.ccall('nivetta_frame_times', 'string', ['number'], [c]), clear ? 1 : 0));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const [url] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    await firstStartToHandScene(page);
    await pause(1500);
    await page.mouse.click(...await canvasPoint(page, 527, 769));  // the nail level: one nail, zoomed
    await pause(3000);
    await frameTimes(page, true);
    await pause(5000);
    const standing = await frameTimes(page, true);
    // Strokes back and forth over the nail for about five seconds.
    await page.mouse.move(...await canvasPoint(page, 470, 300));
    await page.mouse.down();
    for (let i = 0; i < 10; ++i) {
      await page.mouse.move(...await canvasPoint(page, 620, 520), {steps: 15});
      await page.mouse.move(...await canvasPoint(page, 470, 300), {steps: 15});
    }
    await page.mouse.up();
    const painting = await frameTimes(page, true);
    for (const [name, times] of [['nail level, standing', standing], ['nail level, painting', painting]]) {
      const figure = median(times);
      console.log(`${name}: goal ${GOAL_MS} ms, median ${figure.toFixed(2)} ms over ${times.length} frames, ratio ${(figure / GOAL_MS).toFixed(2)}`);
    }
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('nail-frame: FAILED:', error && error.stack || error);
  process.exit(1);
});
