// The game on touch screens: a phone held upright (393 x 851 at density 2.75) paints a nail and
// saves it to the gallery, a tablet on its side (1280 x 800) paints one too, with fingers only.
// On both: the page keeps the fingers for the game (no zoom, scroll or pull to refresh, no text
// selection), the drawing buffer stays within the density cap, and the side space of the screen
// shows the game's own edges, not bars.
//   node touch-screens.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, PHONE, TABLET, launchBrowser, openGame, tapAt, gameArea, paintNail, captureAndSave, firstStartToHandScene,
       compareWithReference, assertNoPageErrors} = require('./game-page');

const DENSITY_CAP = 2;  // engine/app/DensityGovernor.h
const PLUM_BAR = [0x5B, 0x3A, 0x6E];
const TOP_BAR = {x: 0, y: 0, w: 1, h: 0.12};  // the coin count: text, kept out of the comparison

// Colours of the page's pixels at CSS points, from a screenshot (the game's drawing buffer is not
// kept for reading once shown).
async function coloursAt(page, points) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (shot, points) => {
    const image = new Image();
    await new Promise((resolve, reject) => {
      image.onload = resolve;
      image.onerror = reject;
      image.src = 'data:image/png;base64,' + shot;
    });
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = image.width / innerWidth;
    return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data.slice(0, 3)));
  }, shot, points);
}

const distance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

// The page lets no gesture of the browser's own take the game's fingers.
async function checkPageKeepsTheFingers(page) {
  const styles = await page.evaluate(() => {
    const html = getComputedStyle(document.documentElement);
    return {touchAction: html.touchAction, overscroll: html.overscrollBehaviorY, select: html.userSelect || html.webkitUserSelect,
            viewport: document.querySelector('meta[name=viewport]').content};
  });
  assert.strictEqual(styles.touchAction, 'none', 'no panning or zooming by touch');
  assert.strictEqual(styles.overscroll, 'none', 'no pull to refresh');
  assert.strictEqual(styles.select, 'none', 'no text selection');
  assert.match(styles.viewport, /user-scalable=no/);
  // A double tap and a swipe down from the top, where the browser would zoom and refresh.
  const area = await gameArea(page);
  await tapAt(page, area.x + area.width / 2, area.y + area.height * 0.45);
  await tapAt(page, area.x + area.width / 2, area.y + area.height * 0.45);
  const finger = await page.touchscreen.touchStart(area.x + area.width / 2, 5);
  for (let y = 40; y <= 400; y += 40) await finger.move(area.x + area.width / 2, y);
  await finger.end();
  await pause(500);
  const view = await page.evaluate(() => ({scale: visualViewport.scale, scrolled: scrollY + visualViewport.offsetTop,
                                           selected: String(getSelection())}));
  assert.deepStrictEqual(view, {scale: 1, scrolled: 0, selected: ''}, 'the page neither zoomed, scrolled nor selected');
}

async function checkDensity(page, name) {
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, cssWidth: c.getBoundingClientRect().width, ratio: devicePixelRatio};
  });
  const density = canvas.width / canvas.cssWidth;
  assert.ok(density <= Math.min(DENSITY_CAP, canvas.ratio) + 0.01, `${name}: the drawing buffer's density ${density.toFixed(2)} is capped`);
  assert.ok(density >= 1 - 0.01, `${name}: never under one device pixel a CSS pixel (${density.toFixed(2)})`);
}

// Just outside the game area, beside (or above and below) it, the colour is the game's own edge
// colour there, not the bar colour.
async function checkSideSpace(page, name) {
  const area = await gameArea(page);
  const view = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
  const pairs = area.x >= 8
    ? [0.3, 0.5, 0.7].map(f => [[area.x / 2, area.y + area.height * f], [area.x + 3, area.y + area.height * f]])
    : [[[area.x + area.width * 0.5, area.y / 2], [area.x + area.width * 0.5, area.y + 3]],
       [[area.x + area.width * 0.5, (area.y + area.height + view.height) / 2], [area.x + area.width * 0.5, area.y + area.height - 3]]];
  const colours = await coloursAt(page, pairs.flat());
  for (let i = 0; i < pairs.length; ++i) {
    const [side, edge] = [colours[2 * i], colours[2 * i + 1]];
    assert.ok(distance(side, PLUM_BAR) > 40, `${name}: the side space at ${pairs[i][0]} is no bar (${side})`);
    assert.ok(distance(side, edge) <= 48, `${name}: the side space (${side}) takes the game's edge colour (${edge})`);
  }
}

const screens = [
  {name: 'phone', viewport: PHONE, save: true},
  {name: 'tablet', viewport: TABLET, save: false},
];

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser();
  try {
    for (const screen of screens) {
      const context = await browser.createBrowserContext();
      const page = await openGame(context, url, null, screen.viewport);
      await firstStartToHandScene(page);
      await pause(1500);
      await checkDensity(page, screen.name);
      await checkSideSpace(page, screen.name);
      await paintNail(page);
      // The game area shows the stroke a mouse paints on the desktop's window, finger for mouse
      // (the brush's edge and the twinkles differ a little at another resolution).
      const painted = await page.screenshot({path: path.join(out, `${screen.name}-painted.png`)});
      const area = await gameArea(page), scale = screen.viewport.deviceScaleFactor;
      const crop = {x: area.x * scale, y: area.y * scale, width: area.width * scale, height: area.height * scale};
      const share = await compareWithReference(browser, painted, 'painted-nail', out, {masks: [TOP_BAR], crop, tolerance: 0.03});
      console.log(`  ${screen.name}: painted nail: ${(100 * share).toFixed(2)} % of pixels differ`);
      if (screen.save) {
        const {before, after} = await captureAndSave(page);
        assert.strictEqual(after.length, before.length + 1, `${screen.name}: the painted nail is saved to the gallery`);
        await page.screenshot({path: path.join(out, `${screen.name}-saved.png`)});
      }
      await checkPageKeepsTheFingers(page);
      assertNoPageErrors(page);
      console.log(`touch-screens: ${screen.name}: ok`);
      await context.close();
    }
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('touch-screens: FAILED:', error && error.stack || error);
  process.exit(1);
});
