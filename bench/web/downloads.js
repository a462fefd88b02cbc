// Benchmark: what a child's first visit downloads and waits for, and the second visit without a
// network. Each run is a fresh browser profile (nothing cached) on the server scripts/web-bench
// starts, the link held by Chromium's network emulation (DevTools protocol) to a profile:
//   loopback      bytes as transferred for the whole game; then the network cut and the page
//                 opened again: the first screen from the service worker
//   4 Mbit/s, 150 ms and 20 Mbit/s, 40 ms
//                 the first interactive frame (the first scene's first frame) and the bytes as
//                 transferred before it; at 20 Mbit/s also when the hand scene's packages are all
//                 here (it can be entered)
//   node downloads.js URL [RUNS]      prints the medians (and every run) against the goals
'use strict';
const {launchBrowser} = require('../../tests/web/game-page');

const PROFILES = [
  {name: 'loopback', mbps: 0, latency: 0, whole: true},
  {name: '4 Mbit/s, 150 ms', mbps: 4, latency: 150},
  {name: '20 Mbit/s, 40 ms', mbps: 20, latency: 40, design: true},
];

// Times on the page's clock (ms since the address was asked for), kept by the page itself.
function watchPage() {
  window.nivettaBench = {};
  const mark = (key, reached) => {
    const poll = () => {
      if (reached()) window.nivettaBench[key] = performance.now();
      else requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
  };
  const running = () => typeof Module !== 'undefined' && Module.calledRun === true;
  mark('firstScene', () => running() && Module.ccall('nivetta_scene', 'string', [], []) !== '');
  mark('design', () => running() && typeof neededBy === 'function' && neededBy('GamePlay').every(p => p.state === 'here'));
  mark('allHere', () => running() && Module.nivettaAllHere());
}

async function openPage(context, url, {mbps, latency, offline = false}) {
  const page = await context.newPage();
  await page.setViewport({width: 540, height: 960});
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  const bytesPerSecond = mbps > 0 ? mbps * 1e6 / 8 : -1;
  await cdp.send('Network.emulateNetworkConditions',
                 {offline, latency, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond});
  // Bytes on the wire (headers and compressed bodies) of every finished response.
  page.transferred = 0;
  cdp.on('Network.loadingFinished', event => { page.transferred += event.encodedDataLength; });
  await page.evaluateOnNewDocument(watchPage);
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  return page;
}

async function reached(page, key, timeout) {
  await page.waitForFunction(k => window.nivettaBench[k] !== undefined, {timeout, polling: 50}, key);
  return page.evaluate(k => window.nivettaBench[k], key);
}

async function once(browser, url, profile) {
  const context = await browser.createBrowserContext();
  try {
    const run = {};
    const page = await openPage(context, url, profile);
    run.firstScene = await reached(page, 'firstScene', 120000);
    run.bytesFirst = page.transferred;
    if (profile.design) run.design = await reached(page, 'design', 120000);
    if (!profile.whole) return run;
    await reached(page, 'allHere', 120000);
    // Whatever is still finishing (the last loader script) and the service worker's install.
    await page.evaluate(() => navigator.serviceWorker.ready);
    run.bytesWhole = page.transferred;
    await page.close();
    const offline = await openPage(context, url, {...profile, offline: true});
    run.offlineFirstScene = await reached(offline, 'firstScene', 30000);
    return run;
  } finally {
    await context.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const [url, runs = '3'] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    for (const profile of PROFILES) {
      const all = [];
      for (let i = 0; i < Number(runs); ++i) all.push(await once(browser, url, profile));
      const report = (label, key, unit, goal) => {
        const values = all.map(r => r[key]);
        const shown = v => unit === 'MB' ? (v / 1e6).toFixed(2) : (v / 1000).toFixed(2);
        console.log(`${profile.name}: ${label}: median ${shown(median(values))} ${unit} (goal <= ${goal} ${unit}; runs: ${values.map(shown).join(', ')})`);
      };
      if (profile.whole) {
        report('bytes of the whole game', 'bytesWhole', 'MB', 20);
        report('second visit offline, first screen', 'offlineFirstScene', 's', 1.5);
      } else {
        // On a real link the next package is still on its way at the first screen: only the
        // finished responses count.
        report('bytes before the first screen', 'bytesFirst', 'MB', 5);
        report('first interactive frame', 'firstScene', 's', profile.mbps === 4 ? 12 : 3);
      }
      if (profile.design) report('hand scene reachable', 'design', 's', 8);
    }
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('downloads: FAILED:', error && error.stack || error);
  process.exit(1);
});
