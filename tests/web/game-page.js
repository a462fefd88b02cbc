// Driving the browser build from puppeteer-core: Debian's chromium (or NIVETTA_CHROMIUM) with WebGL 2
// on SwiftShader, or Debian's firefox-esr (NIVETTA_BROWSER=firefox; WebDriver BiDi, on a display:
// headless Firefox has no WebGL 2), and the game's page hooks (engine/app/web/PageHooks.cpp) to
// find what to tap.
'use strict';
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const pause = ms => new Promise(resolve => setTimeout(resolve, ms));

// 'chromium' or 'firefox', from NIVETTA_BROWSER.
function browserName() {
  const name = process.env.NIVETTA_BROWSER || 'chromium';
  if (name !== 'chromium' && name !== 'firefox') throw new Error(`NIVETTA_BROWSER=${name}: chromium or firefox`);
  return name;
}

function programPath(variable, names, hint) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error(`no ${names[0]} on PATH: ${hint}, or set ${variable}`);
}

// Screens the tests play on: the desktop's window, a phone held upright and a tablet on its side.
const DESKTOP = {width: 540, height: 960};
const PHONE = {width: 393, height: 851, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true};
const TABLET = {width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// `options.chromiumArgs` / `options.firefoxPrefs` go to the one browser that takes them;
// `options.headless` (Firefox only: no WebGL 2 there) runs without the display. An array stands
// for chromiumArgs.
async function launchBrowser(options = {}) {
  if (Array.isArray(options)) options = {chromiumArgs: options};
  if (browserName() === 'firefox') {
    const headless = !!options.headless;
    if (!headless && !process.env.DISPLAY) throw new Error('Firefox needs a display for WebGL 2 (scripts/web-test starts Xvfb)');
    return puppeteer.launch({
      browser: 'firefox', headless,
      executablePath: programPath('NIVETTA_FIREFOX', ['firefox-esr', 'firefox'], 'apt-get install firefox-esr'),
      extraPrefsFirefox: {
        'dom.w3c_touch_events.enabled': 1,      // touch events as on a phone (the game listens to them)
        'media.autoplay.default': 0,            // sound without a click first, as Chromium's flag does
        'media.autoplay.blocking_policy': 0,
        ...options.firefoxPrefs,
      },
    });
  }
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', ...(options.chromiumArgs || [])];
  // Chromium's sandbox refuses to start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: programPath('NIVETTA_CHROMIUM', ['chromium', 'chromium-browser'], 'apt-get install chromium'),
                           headless: true, args});
}

// `prepare(page)`, when given, runs before the page is opened (request interception, say).
// `viewport`: one of the screens above.
async function openGame(browser, url, prepare, viewport = DESKTOP) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  await page.setViewport(viewport);
  page.messages = [];
  page.on('console', message => {
    page.messages.push(message.text());
    if (process.env.NIVETTA_WEB_VERBOSE) console.log('page:', message.text());
  });
  // A fault in the page (a wasm trap, a script error) fails the test that saw it.
  page.errors = [];
  page.on('pageerror', error => {
    // Firefox reports a refused cross-origin request (the content server out of reach) here too;
    // the game logs and goes on without it, as from any failed download.
    if (/^Cross-Origin Request Blocked/.test(error.message)) return;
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

// A real tap where the object is shown (it may still be sliding in: waits until it stands still
// for two polls): a finger on a touch screen, else a mouse click.
async function tapOn(page, name, timeout = 10000) {
  const handle = await page.waitForFunction(n => {
    const p = window.nivettaTest.pointOf(n);
    const last = window.nivettaTest.lastPoint;
    window.nivettaTest.lastPoint = p;
    return p && last && Math.abs(p.x - last.x) < 1e-4 && Math.abs(p.y - last.y) < 1e-4 ? p : null;
  }, {timeout, polling: 150}, name);
  const at = await handle.jsonValue();
  await tapAt(page, ...await canvasPoint(page, at.x * 1080, at.y * 1920));
}

// A tap at page coordinates (x, y), as the screen takes one.
async function tapAt(page, x, y) {
  if (isTouch(page)) {
    const finger = await page.touchscreen.touchStart(x, y);
    await pause(50);
    await finger.end();
  } else {
    await page.mouse.click(x, y, {delay: 50});
  }
  await pause(300);
}

function isTouch(page) {
  const viewport = page.viewport();
  return !!(viewport && viewport.hasTouch);
}

async function savedRecord(page) {
  const text = await page.evaluate(() => window.nivettaTest.savedRecord());
  return text ? JSON.parse(text) : null;
}

// Until the copy to IndexedDB that the last save started has finished.
async function waitForStorage(page) {
  await page.waitForFunction(() => !Module.nivettaPersisting(), {timeout: 10000, polling: 50});
}

// A press, a drag through `points` and a release on the canvas (a finger on a touch screen);
// points are the game's logical pixels (1080 x 1920, y down), as in the desktop's scripts.
async function dragThrough(page, points, steps = 8) {
  const at = [];
  for (const point of points) at.push(await canvasPoint(page, ...point));
  const path = [at[0]];
  for (let i = 1; i < at.length; ++i)
    for (let s = 1; s <= steps; ++s)
      path.push([at[i - 1][0] + (at[i][0] - at[i - 1][0]) * s / steps, at[i - 1][1] + (at[i][1] - at[i - 1][1]) * s / steps]);
  if (isTouch(page)) {
    const finger = await page.touchscreen.touchStart(...path[0]);
    for (const point of path.slice(1)) await finger.move(...point);
    await finger.end();
  } else {
    await page.mouse.move(...path[0]);
    await page.mouse.down();
    for (const point of path.slice(1)) await page.mouse.move(...point);
    await page.mouse.up();
  }
  await pause(300);
}

// The page's objects under `path` in the browser's file system (a folder's files, recursively):
// each file's size wherever its bytes are, and the bytes it holds in the page's memory (a saved
// picture whose copy IndexedDB has confirmed holds none).
async function filesUnder(page, path) {
  return page.evaluate(root => {
    const found = [];
    const walk = folder => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const full = folder + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full);
        else {
          const inMemory = FS.stat(full).size;
          found.push({path: full, bytes: Module.nivettaFileBytes ? Module.nivettaFileBytes(full) : inMemory, inMemory});
        }
      }
    };
    try { walk(root); } catch (e) { /* no such folder: nothing */ }
    return found;
  }, path);
}

// Compares a screenshot with a browser-made reference in tests/web/references/NAME.png (Firefox's
// in references/firefox/), both shrunk to a quarter (135 x 240: text hinting and single-pixel edges
// wash out, the file stays small). Pixels inside `masks` (fractions of the picture: {x, y, w, h}) are not compared; a
// pixel differs when a channel is off by more than 40. Throws when more than `tolerance` of the
// pixels differ. With NIVETTA_WEB_NEW_REFERENCES=1 (or no reference yet) the reference is written.
// `crop` ({x, y, width, height} in the screenshot's pixels) compares that part of the screenshot
// alone (the game area of a screen that is not 9:16).
// Firefox draws through another GL (Mesa's) and keeps references of its own.
const REFERENCES = require('path').join(__dirname, 'references', ...(browserName() === 'firefox' ? ['firefox'] : []));
async function compareWithReference(browser, screenshot, name, out, {masks = [], tolerance = 0.001, crop = null} = {}) {
  const fs = require('fs');
  const path = require('path');
  const reference = path.join(REFERENCES, name + '.png');
  const page = await browser.newPage();
  try {
    await page.setContent('<canvas></canvas>');
    const compare = async (actual, wanted) => page.evaluate(async (actual, wanted, masks, crop) => {
      const load = source => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = () => reject(new Error('not a picture'));
        image.src = 'data:image/png;base64,' + source;
      });
      const W = 135, H = 240;
      const pixelsOf = (image, part) => {
        const canvas = document.createElement('canvas');
        canvas.width = W;
        canvas.height = H;
        const context = canvas.getContext('2d');
        context.imageSmoothingQuality = 'high';
        if (part) context.drawImage(image, part.x, part.y, part.width, part.height, 0, 0, W, H);
        else context.drawImage(image, 0, 0, W, H);
        return {canvas, data: context.getImageData(0, 0, W, H).data};
      };
      const a = pixelsOf(await load(actual), crop);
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
    }, actual.toString('base64'), wanted && wanted.toString('base64'), masks, crop);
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

// Where the game shows itself: the largest 9:16 rectangle centred in the canvas box, as the
// game letterboxes its screen in the canvas (engine/app/Window.cpp), in page coordinates.
async function gameArea(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    let width = box.width, height = width * 16 / 9;
    if (height > box.height) {
      height = box.height;
      width = height * 9 / 16;
    }
    return {x: box.left + (box.width - width) / 2, y: box.top + (box.height - height) / 2, width, height};
  });
}

// Page coordinates of a point in the game's logical pixels (1080 x 1920, y down).
async function canvasPoint(page, x, y) {
  const area = await gameArea(page);
  return [area.x + x / 1080 * area.width, area.y + y / 1920 * area.height];
}

// The gallery's pictures in the page's file system.
async function galleryPictures(page) {
  return (await filesUnder(page, '/data')).filter(f => /nivettaGallery\/[^/]+\.png$/.test(f.path));
}

// From the hand scene: a nail picked and painted with a stroke across it, as a child would.
async function paintNail(page) {
  await tapAt(page, ...await canvasPoint(page, 527, 769));
  await pause(1600);
  await dragThrough(page, [[470, 300], [520, 380], [600, 470]]);
  await pause(500);
}

// From the nail level: back to the hand, the share screen, its first picture saved to the
// gallery. Returns the gallery's pictures before and after the save; the share screen stays up.
async function captureAndSave(page) {
  await tapOn(page, 'HandButtonClick');
  await pause(1600);
  await tapOn(page, 'OpenScreenShortPannel');
  // The poses are captured one after another.
  await pause(7000);
  const before = await galleryPictures(page);
  await tapOn(page, 'SaveImage');
  const deadline = Date.now() + 20000;
  let after = before;
  while (after.length === before.length && Date.now() < deadline) {
    await pause(250);
    after = await galleryPictures(page);
  }
  return {before, after};
}

function assertNoPageErrors(page) {
  if (page.errors.length) throw new Error(`the page failed: ${page.errors.join('; ')}`);
}

module.exports = {pause, browserName, DESKTOP, PHONE, TABLET, launchBrowser, openGame, tapOn, tapAt, gameArea, acceptWelcome, dragThrough, canvasPoint, firstStartAskForHandScene, firstStartToHandScene, waitForScene, savedRecord, waitForStorage, filesUnder,
                  galleryPictures, paintNail, captureAndSave,
                  compareWithReference, assertNoPageErrors};
