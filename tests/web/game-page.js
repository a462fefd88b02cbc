// Driving the browser build from puppeteer-core: Debian's chromium (or NIVETTA_CHROMIUM), WebGL 2
// on SwiftShader, and the game's page hooks (engine/app/web/PageHooks.cpp) to find what to tap.
'use strict';
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

function chromiumPath() {
  if (process.env.NIVETTA_CHROMIUM) return process.env.NIVETTA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH: apt-get install chromium, or set NIVETTA_CHROMIUM');
}

async function launchBrowser() {
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), headless: 'new', args});
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  page.on('console', message => { if (process.env.NIVETTA_WEB_VERBOSE) console.log('page:', message.text()); });
  // A fault in the page (a wasm trap, a script error) fails the test that saw it.
  page.errors = [];
  page.on('pageerror', error => {
    console.error('page error:', error.message);
    page.errors.push(error.message);
  });
  // The hooks, wrapped once the runtime is up (again after each reload).
  await page.evaluateOnNewDocument(() => {
    window.nivettaTest = {
      ready: () => typeof Module !== 'undefined' && Module.calledRun === true,
      scene: () => Module.ccall('nivetta_scene', 'string', [], []),
      savedRecord: () => Module.ccall('nivetta_saved_record', 'string', [], []),
      pointOf: name => {
        const xy = Module._malloc(8);
        try {
          if (!Module.ccall('nivetta_point_of', 'number', ['string', 'number', 'number'], [name, xy, xy + 4])) return null;
          return {x: Module.HEAPF32[xy >> 2], y: Module.HEAPF32[(xy >> 2) + 1]};
        } finally {
          Module._free(xy);
        }
      },
    };
  });
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function waitForScene(page, name, timeout) {
  await page.waitForFunction(n => window.nivettaTest.ready() && window.nivettaTest.scene() === n, {timeout, polling: 100}, name);
}

// A real click on the canvas where the object is shown (it may still be sliding in: waits until
// it stands still for two polls).
async function tapOn(page, name, timeout = 10000) {
  const handle = await page.waitForFunction(n => {
    const p = window.nivettaTest.pointOf(n);
    const last = window.nivettaTest.lastPoint;
    window.nivettaTest.lastPoint = p;
    return p && last && Math.abs(p.x - last.x) < 1e-4 && Math.abs(p.y - last.y) < 1e-4 ? p : null;
  }, {timeout, polling: 150}, name);
  const at = await handle.jsonValue();
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + at.x * box.width, box.y + at.y * box.height, {delay: 50});
  await new Promise(resolve => setTimeout(resolve, 300));
}

async function savedRecord(page) {
  const text = await page.evaluate(() => window.nivettaTest.savedRecord());
  return text ? JSON.parse(text) : null;
}

// Until the copy to IndexedDB that the last save started has finished.
async function waitForStorage(page) {
  await page.waitForFunction(() => !Module.nivettaPersisting(), {timeout: 10000, polling: 50});
}

function assertNoPageErrors(page) {
  if (page.errors.length) throw new Error(`the page failed: ${page.errors.join('; ')}`);
}

module.exports = {launchBrowser, openGame, tapOn, waitForScene, savedRecord, waitForStorage, assertNoPageErrors};
