// The browser build in headless Chromium: a first start through the welcome card to the main menu
// (real mouse clicks on the canvas), then a reload that keeps the saved coins and the accepted
// terms. Run by scripts/web-test, which serves the build and passes its address.
//   node first-start.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, launchBrowser, openGame, acceptWelcome, waitForScene, savedRecord, waitForStorage, assertNoPageErrors} = require('./game-page');

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    const started = Date.now();
    await waitForScene(page, 'Splash', 60000);
    console.log(`first screen after ${Date.now() - started} ms`);
    const fresh = await savedRecord(page);
    assert.ok(!fresh || !fresh.age, `a fresh browser has no age picked (${fresh && fresh.age})`);
    const freshCoins = fresh ? fresh.totalCoin : 0;

    await acceptWelcome(page);
    // The first visit of the day pays the daily bonus and saves at once.
    await page.waitForFunction(() => window.nivettaTest.savedRecord() !== '', {timeout: 10000});
    const before = await savedRecord(page);
    assert.strictEqual(before.age, '6-8');
    assert.strictEqual(before.totalCoin, freshCoins + 100, 'the daily bonus is in the coins');
    await page.screenshot({path: path.join(out, 'main-menu.png')});
    await waitForStorage(page);

    await page.reload({waitUntil: 'load'});
    await waitForScene(page, 'Splash', 60000);
    const after = await savedRecord(page);
    assert.ok(after, 'the saved game survives the reload');
    assert.strictEqual(after.totalCoin, before.totalCoin, 'the coins are kept');
    assert.strictEqual(after.age, '6-8');
    await pause(1000);
    assert.strictEqual(await page.evaluate(() => window.nivettaTest.pointOf('AcceptTerms')), null,
                       'the accepted terms are remembered: no welcome card again');
    await page.screenshot({path: path.join(out, 'after-reload.png')});
    assertNoPageErrors(page);
    console.log(`first-start: ok (${before.totalCoin} coins kept over a reload)`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('first-start: FAILED:', error && error.stack || error);
  process.exit(1);
});
