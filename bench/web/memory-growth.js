// Benchmark: memory over a long session, as loops of a child's design play: a nail painted, the
// hand captured on the share screen, the picture saved to the gallery, the share screen closed.
// Figures after each loop: the renderer and GPU processes' proportional set size (Linux /proc),
// the page's JavaScript heap after a collection, the program's heap in use (malloc) and the bytes
// the files in the data folder hold in the page's memory (besides IndexedDB). Prints
// the growth a loop (from the first loops to the last, after a first, warming one) against the goal.
//   node memory-growth.js URL [LOOPS]
'use strict';
const fs = require('fs');
const {pause, launchBrowser, openGame, tapOn, paintNail, captureAndSave, firstStartToHandScene, filesUnder} = require('../../tests/web/game-page');

const GOAL_MB_A_LOOP = 0.1;
const MB = 1024 * 1024;

// Proportional set size (kB in smaps_rollup; RSS where that is missing) of each of `root`'s
// descendants, summed by Chromium's process type; and under `type + '-anon'` its anonymous part
// (the process's own allocations: the shared libraries' part of the set size changes with how
// many other processes on the machine map them).
function processMemory(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${entry}/status`, 'utf8'))[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (e) { /* gone meanwhile */ }
  }
  const bytes = {};
  const visit = pid => {
    for (const child of children.get(pid) || []) {
      try {
        const type = (/--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${child}/cmdline`, 'utf8')) || [])[1] || 'other';
        let kb, anonKb;
        try {
          const rollup = fs.readFileSync(`/proc/${child}/smaps_rollup`, 'utf8');
          kb = Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
          anonKb = Number((/^Pss_Anon:\s+(\d+)/m.exec(rollup) || /^Anonymous:\s+(\d+)/m.exec(rollup) || [0, 0])[1]);
        } catch (e) {
          kb = Number(/^VmRSS:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${child}/status`, 'utf8'))[1]);
          anonKb = Number((/^RssAnon:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${child}/status`, 'utf8')) || [0, 0])[1]);
        }
        bytes[type] = (bytes[type] || 0) + kb * 1024;
        bytes[type + '-anon'] = (bytes[type + '-anon'] || 0) + anonKb * 1024;
      } catch (e) { /* gone meanwhile */ }
      visit(child);
    }
  };
  visit(root);
  return bytes;
}

async function sample(page, cdp, browserPid) {
  await cdp.send('HeapProfiler.collectGarbage');
  await pause(500);
  const js = await cdp.send('Runtime.getHeapUsage');
  const program = JSON.parse(await page.evaluate(() => Module.ccall('nivetta_memory', 'string', [], [])));
  const processes = processMemory(browserPid);
  // The data folder lives in the page's memory (and IndexedDB): its files, gallery pictures included.
  const files = (await filesUnder(page, '/data')).reduce((sum, f) => sum + f.inMemory, 0);
  // What the file system holds for them: a file's storage can be larger than the file.
  const fileStorage = await page.evaluate(() => {
    let sum = 0;
    const walk = folder => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const node = FS.lookupPath(folder + '/' + name).node;
        if (FS.isDir(node.mode)) walk(folder + '/' + name);
        else if (node.contents && node.contents.buffer) sum += node.contents.buffer.byteLength;
      }
    };
    walk('/data');
    return sum;
  });
  return {renderer: processes.renderer || 0, 'renderer-anon': processes['renderer-anon'] || 0, gpu: processes['gpu-process'] || 0, js: js.usedSize,
          // ArrayBuffers' bytes (outside the heap proper), where the browser says.
          jsBuffers: js.backingStorageSize || 0, heap: program.heapUsed,
          wasm: program.memoryBytes, files, fileStorage};
}

// Growth a loop from the first loops to the last (the median of each end's few samples): a
// process's memory comes and goes in large chunks as its allocators and collector see fit, which
// a straight line through every sample would take for growth.
function growthPerLoop(values) {
  const ends = Math.max(1, Math.min(5, Math.floor(values.length / 4)));
  const median = part => [...part].sort((a, b) => a - b)[Math.floor(part.length / 2)];
  const loops = values.length - ends;
  return loops > 0 ? (median(values.slice(-ends)) - median(values.slice(0, ends))) / loops : 0;
}

async function main() {
  const [url, loops = '40'] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    const cdp = await page.createCDPSession();
    await firstStartToHandScene(page);
    await pause(1500);
    const samples = [];
    for (let loop = 0; loop <= Number(loops); ++loop) {
      await paintNail(page);
      const {before, after} = await captureAndSave(page);
      if (after.length !== before.length + 1) throw new Error(`loop ${loop}: the picture was not saved`);
      await tapOn(page, 'CloseScreenShortPannel');
      await pause(1500);
      // The first loop fills the caches a session keeps; growth is counted from its end.
      samples.push(await sample(page, cdp, browser.process().pid));
      const last = samples[samples.length - 1];
      if (process.env.NIVETTA_WEB_VERBOSE)
        console.log(`loop ${loop}: ${Object.entries(last).map(([k, v]) => `${k} ${(v / MB).toFixed(1)} MB`).join(', ')}`);
    }
    for (const key of ['renderer', 'renderer-anon', 'gpu', 'js', 'jsBuffers', 'heap', 'wasm', 'files', 'fileStorage']) {
      const values = samples.map(s => s[key]);
      const perLoop = growthPerLoop(values) / MB;
      const goal = key.startsWith('renderer') || key === 'heap' ? `, goal ${GOAL_MB_A_LOOP} MB, ratio ${(perLoop / GOAL_MB_A_LOOP).toFixed(2)}` : '';
      console.log(`memory growth, ${key}: ${perLoop.toFixed(3)} MB a loop over ${values.length - 1} loops ` +
                  `(${(values[0] / MB).toFixed(1)} -> ${(values[values.length - 1] / MB).toFixed(1)} MB)${goal}`);
    }
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('memory-growth: FAILED:', error && error.stack || error);
  process.exit(1);
});
