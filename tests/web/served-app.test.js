// The build served as a web app: the precompressed copies by Accept-Encoding and the cache
// headers from both scripts/serve-web and Debian's lighttpd (packaging/web/lighttpd.conf); then a
// first start through lighttpd, and a second visit with the server gone that starts from the
// service worker's copy and paints a nail in the hand scene.
//   node served-app.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {pause, launchBrowser, openGame, acceptWelcome, tapOn, waitForScene, waitForStorage, canvasPoint, dragThrough,
       filesUnder, assertNoPageErrors} = require('./game-page');
const {webRoot, builtParts, startLighttpd, get} = require('./servers');

const YEAR = 'public, max-age=31536000, immutable';

async function checkHeaders(server, url) {
  const files = builtParts().files;
  const cases = [
    {path: '', file: 'index.html', type: /^text\/html/, cache: 'no-cache'},
    {path: 'sw.js', type: /^text\/javascript/, cache: 'no-cache'},
    {path: files['nivetta.wasm'], type: /^application\/wasm$/, cache: YEAR},
    {path: files['nivetta.js'], type: /^text\/javascript/, cache: YEAR},
    {path: files['nivetta-gallery.data'], type: /^application\/octet-stream$/, cache: YEAR},
    {path: files['nivetta-gallery.data.js'], type: /^text\/javascript/, cache: YEAR},
    {path: files['nivetta.webmanifest'], type: /^application\/manifest\+json$/, cache: YEAR},
  ];
  const encodings = [
    {accept: 'gzip, deflate, br', sent: 'br', decode: zlib.brotliDecompressSync},
    {accept: 'gzip', sent: 'gzip', decode: zlib.gunzipSync},
    {accept: 'identity', sent: undefined, decode: b => b},
  ];
  for (const c of cases) {
    const expected = fs.readFileSync(path.join(webRoot(), c.file || c.path));
    for (const e of encodings) {
      const what = `${server} ${c.path || '/'} (${e.accept})`;
      const got = await get(url + c.path + (c.path ? '' : '?arg=--seed'), {'Accept-Encoding': e.accept});
      assert.strictEqual(got.status, 200, what);
      assert.strictEqual(got.headers['content-encoding'], e.sent, `${what}: encoding`);
      assert.match(got.headers['content-type'] || '', c.type, `${what}: type`);
      assert.strictEqual(got.headers['cache-control'], c.cache, `${what}: cache`);
      assert.match(got.headers.vary || '', /Accept-Encoding/i, `${what}: vary`);
      assert.ok(e.decode(got.body).equals(expected), `${what}: the body is the file`);
    }
  }
  assert.strictEqual((await get(url + 'no-such-file.js', {'Accept-Encoding': 'br'})).status, 404, `${server}: a missing file`);
}

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const lighttpd = await startLighttpd();
  const browser = await launchBrowser();
  try {
    await checkHeaders('serve-web', url);
    await checkHeaders('lighttpd', lighttpd.url);

    const first = await openGame(browser, lighttpd.url);
    await waitForScene(first, 'Splash', 60000);
    await acceptWelcome(first);
    await waitForStorage(first);
    // Every package in, then the service worker installed with all of them.
    await first.waitForFunction(() => Module.nivettaAllHere(), {timeout: 60000, polling: 200});
    const state = await first.evaluate(() => navigator.serviceWorker.ready.then(r => r.active.state));
    assert.strictEqual(state, 'activated', 'the service worker keeps the game');
    assertNoPageErrors(first);
    await first.close();

    lighttpd.stop();
    const second = await openGame(browser, lighttpd.url);
    const opened = Date.now();
    await waitForScene(second, 'Splash', 30000);
    console.log(`  offline second visit: first screen after ${Date.now() - opened} ms`);
    await tapOn(second, 'PlayButtonClick');
    await waitForScene(second, 'MainMenu', 30000);
    await tapOn(second, 'PlayButtonClick#0');
    await tapOn(second, 'HandButtonClick');
    await waitForScene(second, 'GamePlay', 30000);
    await pause(1500);
    await second.mouse.click(...await canvasPoint(second, 527, 769));
    await pause(1600);
    await dragThrough(second, [[470, 300], [520, 380], [600, 470]]);
    await pause(1500);
    const kept = await filesUnder(second, '/data/nivetta/designs');
    assert.ok(kept.length > 0, `the painted design is kept offline (${JSON.stringify(kept)})`);
    await second.screenshot({path: path.join(out, 'offline-design.png')});
    assertNoPageErrors(second);
    console.log('served-app: ok (encodings and cache headers from both servers, a first start through lighttpd, a design offline)');
  } finally {
    await browser.close();
    lighttpd.stop();
  }
}

main().catch(error => {
  console.error('served-app: FAILED:', error && error.stack || error);
  process.exit(1);
});
