// A browser without WebGL 2 gets a picture in the game's look that says so, and downloads nothing
// of the game: never a blank page.
//   node no-drawing.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, PHONE, launchBrowser} = require('./game-page');

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser({chromiumArgs: ['--disable-webgl2'], firefoxPrefs: {'webgl.enable-webgl2': false}, headless: true});
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const requested = [];
    page.on('request', request => requested.push(new URL(request.url()).pathname));
    await page.goto(url, {waitUntil: 'load'});
    await pause(1000);
    const shown = await page.evaluate(() => {
      const picture = document.getElementById('no-drawing');
      const box = picture.querySelector('svg').getBoundingClientRect();
      return {visible: !picture.hidden && getComputedStyle(picture).display !== 'none', icon: box.width > 100 && box.height > 80,
              text: document.getElementById('no-drawing-text').textContent,
              loading: getComputedStyle(document.getElementById('loading')).display};
    });
    await page.screenshot({path: path.join(out, 'no-drawing.png')});
    assert.ok(shown.visible && shown.icon, `the picture is shown (${JSON.stringify(shown)})`);
    assert.match(shown.text, /browser/i, 'a line says why');
    assert.strictEqual(shown.loading, 'none', 'no bottle waits for ever');
    const game = requested.filter(p => /nivetta(\.wasm|\.js|-first\.data)/.test(p));
    assert.deepStrictEqual(game, [], 'nothing of the game is downloaded');
    console.log('no-drawing: ok');
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('no-drawing: FAILED:', error && error.stack || error);
  process.exit(1);
});
