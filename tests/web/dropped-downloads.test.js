// Every download survives a dropped connection: a server that cuts the first answer for the
// program, its loader and each package's data and loader script halfway. The bottle shows that it
// waits, each file is tried again, the first screen comes, every package arrives in the
// background and the hand scene starts; the bottle goes back to its plain look.
//   node dropped-downloads.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {launchBrowser, openGame, firstStartToHandScene, assertNoPageErrors} = require('./game-page');
const {builtParts, startServeWeb} = require('./servers');

async function main() {
  const [, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const server = await startServeWeb(['--drop-first', '^nivetta.*\\.(js|wasm|data)$']);
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, server.url, async p => {
      // Whether the bottle ever showed that it waits for the network.
      await p.evaluateOnNewDocument(() => {
        window.nivettaOfflineSeen = false;
        document.addEventListener('DOMContentLoaded', () => {
          const loading = document.getElementById('loading');
          new MutationObserver(() => { window.nivettaOfflineSeen ||= loading.classList.contains('offline'); })
            .observe(loading, {attributes: true});
        });
      });
    });
    await firstStartToHandScene(page);
    await page.waitForFunction(() => Module.nivettaAllHere(), {timeout: 60000, polling: 200});

    const parts = builtParts();
    const dropped = ['nivetta.js', 'nivetta.wasm', ...parts.packages.flatMap(p => [p.data, p.loader])];
    const warned = page.messages.filter(m => /did not arrive/.test(m));
    for (const name of dropped) {
      assert.ok(warned.some(m => m.includes(`nivetta: ${name} did not arrive`)), `${name} was tried again (${warned.join(' | ')})`);
    }
    assert.ok(await page.evaluate(() => window.nivettaOfflineSeen), 'the bottle showed that it waits');
    assert.ok(!await page.evaluate(() => document.getElementById('loading').classList.contains('offline')),
              'the bottle is back to its plain look');
    await page.screenshot({path: path.join(out, 'hand-scene.png')});
    assertNoPageErrors(page);
    console.log(`dropped-downloads: ok (${dropped.length} files cut once, each tried again)`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch(error => {
  console.error('dropped-downloads: FAILED:', error && error.stack || error);
  process.exit(1);
});
