// Driving the browser build from puppeteer-core: Debian's chromium (or NIVETTA_CHROMIUM), WebGL 2
// on SwiftShader, and the game's page hooks (engine/app/web/PageHooks.cpp) to find what to tap.
'use strict';
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const pause = ms => new Promise(resolve => setTimeout(resolve, ms));

function chromiumPath() {
  if (process.env.NIVETTA_CHROMIUM) return process.env.NIVETTA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH: apt-get install chromium, or set NIVETTA_CHROMIUM');
}

async function launchBrowser(extraArgs = []) {
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', ...extraArgs];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), headless: 'new', args});
}

// `prepare(page)`, when given, runs before the page is opened (request interception, say).
async function openGame(browser, url, prepare) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  await page.setViewport({width: 540, height: 960});
  page.messages = [];
  page.on('console', message => {
    page.messages.push(message.text());
    if (process.env.NIVETTA_WEB_VERBOSE) console.log('page:', message.text());
  });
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
  await pause(300);
}

async function savedRecord(page) {
  const text = await page.evaluate(() => window.nivettaTest.savedRecord());
  return text ? JSON.parse(text) : null;
}

// Until the copy to IndexedDB that the last save started has finished.
async function waitForStorage(page) {
  await page.waitForFunction(() => !Module.nivettaPersisting(), {timeout: 10000, polling: 50});
}

// A press, a drag through `points` and a release on the canvas; points are the game's logical
// pixels (1080 x 1920, y down), as in the desktop's scripts.
async function dragThrough(page, points) {
  await page.mouse.move(...await canvasPoint(page, ...points[0]));
  await page.mouse.down();
  for (const point of points.slice(1)) await page.mouse.move(...await canvasPoint(page, ...point), {steps: 8});
  await page.mouse.up();
  await pause(300);
}

// The page's objects under `path` in the browser's file system (a folder's files, recursively).
async function filesUnder(page, path) {
  return page.evaluate(root => {
    const found = [];
    const walk = folder => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const full = folder + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full);
        else found.push({path: full, bytes: FS.stat(full).size});
      }
    };
    try { walk(root); } catch (e) { /* no such folder: nothing */ }
    return found;
  }, path);
}

// Compares a screenshot with a browser-made reference in tests/web/references/NAME.png, both
// shrunk to a quarter (135 x 240: text hinting and single-pixel edges wash out, the file stays
// small). Pixels inside `masks` (fractions of the picture: {x, y, w, h}) are not compared; a
// pixel differs when a channel is off by more than 40. Throws when more than `tolerance` of the
// pixels differ. With NIVETTA_WEB_NEW_REFERENCES=1 (or no reference yet) the reference is written.
const REFERENCES = require('path').join(__dirname, 'references');
async function compareWithReference(browser, screenshot, name, out, {masks = [], tolerance = 0.001} = {}) {
  const fs = require('fs');
  const path = require('path');
  const reference = path.join(REFERENCES, name + '.png');
  const page = await browser.newPage();
  try {
    await page.setContent('<canvas></canvas>');
    const compare = async (actual, wanted) => page.evaluate(async (actual, wanted, masks) => {
      const load = source => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = () => reject(new Error('not a picture'));
        image.src = 'data:image/png;base64,' + source;
      });
      const W = 135, H = 240;
      const pixelsOf = image => {
        const canvas = document.createElement('canvas');
        canvas.width = W;
        canvas.height = H;
        const context = canvas.getContext('2d');
        context.imageSmoothingQuality = 'high';
        context.drawImage(image, 0, 0, W, H);
        return {canvas, data: context.getImageData(0, 0, W, H).data};
      };
      const a = pixelsOf(await load(actual));
      const small = a.canvas.toDataURL('image/png').split(',')[1];
      if (!wanted) return {small};
      const b = pixelsOf(await load(wanted));
      let differing = 0, compared = 0;
      for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x) {
          if (masks.some(m => x >= m.x * W && x < (m.x + m.w) * W && y >= m.y * H && y < (m.y + m.h) * H)) continue;
          ++compared;
          const i = (y * W + x) * 4;
          if (Math.abs(a.data[i] - b.data[i]) > 40 || Math.abs(a.data[i + 1] - b.data[i + 1]) > 40 ||
              Math.abs(a.data[i + 2] - b.data[i + 2]) > 40)
            ++differing;
        }
      return {small, share: differing / compared};
    }, actual.toString('base64'), wanted && wanted.toString('base64'), masks);
    const renew = process.env.NIVETTA_WEB_NEW_REFERENCES === '1' || !fs.existsSync(reference);
    const result = await compare(screenshot, renew ? null : fs.readFileSync(reference));
    fs.writeFileSync(path.join(out, name + '.small.png'), Buffer.from(result.small, 'base64'));
    if (renew) {
      fs.mkdirSync(REFERENCES, {recursive: true});
      fs.writeFileSync(reference, Buffer.from(result.small, 'base64'));
      console.log(`  ${name}: new reference written to ${reference}`);
      return 0;
    }
    if (result.share > tolerance)
      throw new Error(`${name}: ${(result.share * 100).toFixed(1)} % of the pixels differ from ${reference} ` +
                      `(at most ${(tolerance * 100).toFixed(1)} %; see ${path.join(out, name + '.small.png')})`);
    return result.share;
  } finally {
    await page.close();
  }
}

// The welcome screen's answers (an age, the terms, play), until the main menu is there.
async function acceptWelcome(page) {
  await tapOn(page, 'Age#6-8');
  await tapOn(page, 'AcceptTerms');
  await tapOn(page, 'PlayButtonClick');
  await waitForScene(page, 'MainMenu', 30000);
}

// A fresh browser's first start to the main menu, then the taps that ask for the first character's
// hand scene through `button` (the hand, or the photo mode's camera); the scene may still be coming.
async function firstStartAskForHandScene(page, button = 'HandButtonClick') {
  await waitForScene(page, 'Splash', 60000);
  await acceptWelcome(page);
  await tapOn(page, 'CloseDailyBonusPop');
  await pause(2500);
  await tapOn(page, 'PlayButtonClick#0');
  await tapOn(page, button);
}

// The same, until the hand scene is there.
async function firstStartToHandScene(page, button = 'HandButtonClick') {
  await firstStartAskForHandScene(page, button);
  await waitForScene(page, 'GamePlay', 60000);
}

// Page coordinates of a point in the game's logical pixels (1080 x 1920, y down).
async function canvasPoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  return [box.x + x / 1080 * box.width, box.y + y / 1920 * box.height];
}

function assertNoPageErrors(page) {
  if (page.errors.length) throw new Error(`the page failed: ${page.errors.join('; ')}`);
}

module.exports = {pause, launchBrowser, openGame, tapOn, acceptWelcome, dragThrough, canvasPoint, firstStartAskForHandScene, firstStartToHandScene, waitForScene, savedRecord, waitForStorage, filesUnder,
                  compareWithReference, assertNoPageErrors};
