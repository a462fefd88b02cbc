// Benchmark: how long the page takes from the address to the first scene's first frames, in a
// fresh browser profile each time (nothing cached), on the server scripts/web-bench starts.
// With MBPS the connection is held to that many megabits a second (DevTools' network emulation,
// 20 ms latency): the figure a child on a fast home connection sees.
//   node first-screen.js URL [RUNS] [MBPS]      prints the medians and every run, in ms
'use strict';
const {launchBrowser, waitForScene} = require('../../tests/web/game-page');

async function once(browser, url, mbps) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 540, height: 960});
    if (mbps > 0) {
      const bytesPerSecond = mbps * 1e6 / 8;
      await page.emulateNetworkConditions({download: bytesPerSecond, upload: bytesPerSecond, latency: 20});
    }
    await page.evaluateOnNewDocument(() => {
      window.nivettaTest = {
        ready: () => typeof Module !== 'undefined' && Module.calledRun === true,
        scene: () => Module.ccall('nivetta_scene', 'string', [], []),
      };
      // The first frame of any scene: the first thing the child sees besides the bottle.
      const poll = () => {
        if (window.nivettaTest.ready() && window.nivettaTest.scene()) window.nivettaTest.firstScene = performance.now();
        else requestAnimationFrame(poll);
      };
      requestAnimationFrame(poll);
    });
    await page.goto(url, {waitUntil: 'load'});
    await waitForScene(page, 'Splash', 60000);
    // The scene is built on the first frame: the time of the frame after it is on the screen.
    const splash = await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => resolve(performance.now()))));
    const first = await page.evaluate(() => window.nivettaTest.firstScene);
    return {first, splash};
  } finally {
    await context.close();
  }
}

async function main() {
  const [url, runs = '3', mbps = '0'] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const times = [];
    for (let i = 0; i < Number(runs); ++i) times.push(await once(browser, url, Number(mbps)));
    const report = key => {
      const all = times.map(t => t[key]);
      const sorted = [...all].sort((a, b) => a - b);
      return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms (runs: ${all.map(t => t.toFixed(0)).join(', ')})`;
    };
    const link = Number(mbps) > 0 ? ` at ${mbps} Mbit/s` : ' on loopback';
    console.log(`first screen${link}: ${report('first')}; the Splash scene: ${report('splash')}`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('first-screen: FAILED:', error && error.stack || error);
  process.exit(1);
});
