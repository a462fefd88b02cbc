// The engine's web client in the browser (emscripten_fetch) against the loopback server that
// serves the build: each answer kind ends as the desktop client's would.
//   node web-request.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const {launchBrowser, openGame, waitForScene, assertNoPageErrors} = require('./game-page');

const TEXT = 0, BYTES = 1, PICTURE = 2, BUNDLE = 3;

async function main() {
  const [url] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    await waitForScene(page, 'Splash', 60000);
    const served = await page.evaluate(() => nivettaParts.files);
    const cases = [
      {name: 'a page', path: 'index.html', kind: TEXT, result: 'Success', status: 200},
      {name: 'bytes', path: served['nivetta.wasm'], kind: BYTES, result: 'Success', status: 200},
      {name: 'missing', path: 'no-such-file.txt', kind: TEXT, result: 'ProtocolError', status: 404},
      {name: 'over the text limit (1 MB)', path: served['nivetta-design.data'], kind: TEXT, result: 'DataProcessingError', error: /longer than/},
      {name: 'not a picture', path: 'index.html', kind: PICTURE, result: 'DataProcessingError'},
      {name: 'not a bundle', path: 'index.html', kind: BUNDLE, result: 'DataProcessingError'},
      {name: 'nobody listening', address: 'http://127.0.0.1:9/x', kind: TEXT, result: 'ConnectionError', status: 0},
      {name: 'not fetched', address: 'ftp://127.0.0.1/x', kind: TEXT, result: 'ConnectionError', error: /Unsupported address/},
    ];
    for (const c of cases) {
      const address = c.address || new URL(c.path, url).href;
      const got = await page.evaluate(async (address, kind) => {
        const n = Module.ccall('nivetta_web_get', 'number', ['string', 'number'], [address, kind]);
        for (let i = 0; i < 300; ++i) {
          const state = JSON.parse(Module.ccall('nivetta_web_result', 'string', ['number'], [n]));
          if (state.done) return state;
          await new Promise(resolve => setTimeout(resolve, 50));
        }
        return null;
      }, address, c.kind);
      assert.ok(got, `${c.name}: delivered`);
      assert.strictEqual(got.result, c.result, `${c.name}: ${JSON.stringify(got)}`);
      if (c.status !== undefined) assert.strictEqual(got.status, c.status, `${c.name}: status`);
      if (c.error) assert.match(got.error, c.error, c.name);
      if (c.result === 'Success') assert.ok(got.bytes > 0, `${c.name}: a body`);
      if (c.result === 'ConnectionError' || /longer than/.test(got.error))
        assert.strictEqual(got.bytes, 0, `${c.name}: nothing kept`);
    }
    assertNoPageErrors(page);
    console.log(`web-request: ok (${cases.length} cases)`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('web-request: FAILED:', error && error.stack || error);
  process.exit(1);
});
