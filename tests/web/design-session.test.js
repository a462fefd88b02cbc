// A whole session in the browser build: first start to the main menu, the hand scene (its pictures
// come in packages of their own), a painted nail, a capture saved to the gallery; then a reload that
// keeps the coins and the picture, shown in the gallery and its preview. A saved picture whose copy
// IndexedDB has confirmed leaves the page's memory, and is read back from there to be shown. Screenshots are compared with the
// browser-made references in references/ (text masked, a tolerance for the rest).
//   node design-session.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, launchBrowser, openGame, tapOn, paintNail, captureAndSave, galleryPictures, firstStartToHandScene, waitForScene, savedRecord, waitForStorage,
       compareWithReference, assertNoPageErrors} = require('./game-page');

// The top bar's coin count and titles are text: kept out of the comparisons.
const TOP_BAR = {x: 0, y: 0, w: 1, h: 0.12};

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    await firstStartToHandScene(page);
    assert.ok(await page.evaluate(() => Module.nivettaReadyFor('GamePlay')), 'the hand scene starts only with its packages');
    await pause(1500);

    await paintNail(page);
    const painted = await page.screenshot({path: path.join(out, 'painted-nail.png')});
    console.log(`  painted nail: ${(100 * await compareWithReference(browser, painted, 'painted-nail', out, {masks: [TOP_BAR]})).toFixed(2)} % of pixels differ`);

    const {before, after: saved} = await captureAndSave(page);
    assert.strictEqual(saved.length, before.length + 1, `the capture is saved to the gallery (${JSON.stringify(saved)})`);
    assert.ok(saved.every(f => f.bytes > 1000), 'the saved picture has its pixels');
    const coins = (await savedRecord(page)).totalCoin;
    await waitForStorage(page);
    const inMemory = async () => (await galleryPictures(page)).map(f => f.inMemory);
    assert.deepStrictEqual(await inMemory(), [0], 'the kept picture leaves the page\'s memory');

    await page.reload({waitUntil: 'load'});
    await waitForScene(page, 'Splash', 60000);
    const after = await savedRecord(page);
    assert.strictEqual(after.totalCoin, coins, 'the coins are kept over the reload');
    assert.deepStrictEqual((await galleryPictures(page)).map(f => [path.basename(f.path), f.bytes]),
                           saved.map(f => [path.basename(f.path), f.bytes]), 'the picture is kept over the reload');
    await tapOn(page, 'PlayButtonClick');
    await waitForScene(page, 'MainMenu', 30000);
    await pause(2500);
    await tapOn(page, 'GalleryButtonClick');
    await waitForScene(page, 'Gallery', 60000);
    await pause(2000);
    const gallery = await page.screenshot({path: path.join(out, 'gallery.png')});
    console.log(`  gallery: ${(100 * await compareWithReference(browser, gallery, 'gallery', out, {masks: [TOP_BAR]})).toFixed(2)} % of pixels differ`);
    await tapOn(page, 'SelectImage#0');
    await pause(1500);
    await page.screenshot({path: path.join(out, 'preview.png')});
    assert.deepStrictEqual(await inMemory(), [0], 'the picture read for the grid and the preview leaves memory again');
    assertNoPageErrors(page);
    console.log(`design-session: ok (${saved.length} picture and ${coins} coins kept over a reload)`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('design-session: FAILED:', error && error.stack || error);
  process.exit(1);
});
