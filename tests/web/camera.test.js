// The photo mode's camera in the browser: with a camera the browser allows (Chromium's stand-in
// device, its prompt answered yes) the preview takes its frames through getUserMedia; with none
// the sample photo stands in and the photo mode still works.
//   node camera.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, launchBrowser, openGame, firstStartToHandScene, assertNoPageErrors} = require('./game-page');

const cases = [
  {name: 'a camera the browser allows', args: ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream'],
   check: async page => {
     await page.waitForFunction(() => Module.nivettaCamera && Module.nivettaCamera.state === 'playing' &&
                                      Module.nivettaCamera.lastTime > 0, {timeout: 20000, polling: 200});
   }},
  {name: 'no camera', args: [],
   check: async page => {
     await page.waitForFunction(() => !Module.nivettaCamera, {timeout: 20000, polling: 200});
     const deadline = Date.now() + 10000;
     while (!page.messages.some(m => m.includes('camera: the device stopped; showing the image')) && Date.now() < deadline)
       await pause(200);
     assert.ok(page.messages.some(m => m.includes('showing the image')), 'the sample photo stands in');
   }},
];

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  for (const c of cases) {
    const browser = await launchBrowser(c.args);
    try {
      const page = await openGame(browser, url);
      await firstStartToHandScene(page, 'CameraButtonClick');
      await c.check(page);
      await pause(1000);
      await page.screenshot({path: path.join(out, c.name.replace(/ /g, '-') + '.png')});
      assertNoPageErrors(page);
      console.log(`camera: ${c.name}: ok`);
    } finally {
      await browser.close();
    }
  }
}

main().catch(error => {
  console.error('camera: FAILED:', error && error.stack || error);
  process.exit(1);
});
