// A scene's package arriving late: the main menu plays on the first one; the hand scene asked for
// then waits with the bottle over the game; a failed download is tried again; once the hand's
// package is in, the hand scene starts and the bottle goes. The test holds that download itself.
//   node late-pictures.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, launchBrowser, openGame, firstStartAskForHandScene, waitForScene, assertNoPageErrors} = require('./game-page');

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser();
  try {
    const held = [];
    let refused = 0;
    const page = await openGame(browser, url, async p => {
      await p.setRequestInterception(true);
      p.on('request', request => {
        if (!/\/nivetta-hand\.[0-9a-f]{10}\.data$/.test(request.url())) return request.continue();
        // The first try fails as a busy server would; the next is held until the test lets it go.
        if (refused++ === 0) return request.respond({status: 503, body: 'busy'});
        held.push(request);
      });
    });
    await firstStartAskForHandScene(page);

    const waiting = () => page.evaluate(() => {
      const loading = document.getElementById('loading');
      return loading.classList.contains('over') && getComputedStyle(loading).display !== 'none';
    });
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('over'), {timeout: 20000});
    assert.ok(await waiting(), 'the bottle shows over the game');
    await pause(1500);
    assert.strictEqual(await page.evaluate(() => window.nivettaTest.scene()), 'MainMenu', 'the hand scene waits');
    assert.ok(refused >= 2 && held.length === 1, `the failed download was tried again (${refused} tries)`);
    await page.screenshot({path: path.join(out, 'waiting.png')});

    held[0].continue();
    await waitForScene(page, 'GamePlay', 60000);
    await pause(500);
    assert.ok(!await waiting(), 'the bottle goes once the hand scene is there');
    assertNoPageErrors(page);
    console.log('late-pictures: ok (the hand scene waited for the rest, after one failed download)');
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('late-pictures: FAILED:', error && error.stack || error);
  process.exit(1);
});
