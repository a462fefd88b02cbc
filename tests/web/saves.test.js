// Saves in the browser never lost without a word: without IndexedDB the game plays with its saves
// in memory and shows the not-saved notice; with a store too small for the next copy the notice
// shows and what IndexedDB kept before is still there after a reload.
//   node saves.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {launchBrowser, openGame, acceptWelcome, waitForScene, savedRecord, waitForStorage, assertNoPageErrors} = require('./game-page');

// Until the notice's text is on screen (it stays a few seconds, so the poll is quick).
async function waitForNotice(page, timeout) {
  await page.waitForFunction(() => window.nivettaTest.ready() && window.nivettaTest.pointOf('NoticeText') !== null,
                             {timeout, polling: 100});
}

async function withoutIndexedDb(browser, url, out) {
  const page = await openGame(browser, url, async p => {
    await p.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true});
    });
  });
  await waitForNotice(page, 60000);
  await page.screenshot({path: path.join(out, 'no-indexeddb-notice.png')});
  await waitForScene(page, 'Splash', 60000);
  await acceptWelcome(page);
  const record = await savedRecord(page);
  assert.ok(record && record.age === '6-8', 'the record is kept in memory while the page is open');
  assert.ok(page.messages.some(m => m.includes('no IndexedDB')), 'the console says why');
  assertNoPageErrors(page);
  await page.close();
  console.log('  without IndexedDB: plays, notice shown');
}

// Two runs of the browser on one profile: the first keeps a record; the second, its store shrunk to
// 20 KB before the page opens, cannot copy a picture saved to the gallery.
async function storeTooSmall(url, out) {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'nivetta-saves-'));
  try {
    let browser = await launchBrowser([`--user-data-dir=${profile}`]);
    let kept;
    try {
      const first = await openGame(browser, url);
      await waitForScene(first, 'Splash', 60000);
      await acceptWelcome(first);
      await first.waitForFunction(() => window.nivettaTest.savedRecord() !== '', {timeout: 10000});
      await waitForStorage(first);
      kept = await savedRecord(first);
      assert.strictEqual(await first.evaluate(() => window.nivettaTest.pointOf('NoticeText')), null, 'no notice while copies work');
    } finally {
      await browser.close();
    }

    browser = await launchBrowser([`--user-data-dir=${profile}`]);
    try {
      const origin = new URL(url).origin;
      const page = await openGame(browser, url, async p => {
        const client = await p.target().createCDPSession();
        await client.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 20 * 1024});
      });
      await waitForScene(page, 'Splash', 60000);
      assert.strictEqual((await savedRecord(page)).totalCoin, kept.totalCoin, 'read back whole');
      // A picture saved to the gallery (64 KB that do not compress), then the copy every finished
      // write asks for: more than the store has room for.
      await page.evaluate(() => {
        const bytes = new Uint8Array(64 * 1024);
        for (let i = 0; i < bytes.length; i += 65536) crypto.getRandomValues(bytes.subarray(i, i + 65536));
        FS.mkdirTree('/data/nivetta/nivettaGallery');
        FS.writeFile('/data/nivetta/nivettaGallery/01-01-25-10-00-00.png', bytes);
        Module.nivettaPersist();
      });
      await waitForNotice(page, 30000);
      await page.screenshot({path: path.join(out, 'full-store-notice.png')});
      assert.ok(page.messages.some(m => m.includes('saving to the browser failed')), 'the console says why');
      // A failed copy does not stop the next one.
      const copies = await page.evaluate(() => Module.nivettaPersisted);
      await page.evaluate(() => Module.nivettaPersist());
      await page.waitForFunction(n => Module.nivettaPersisted > n, {timeout: 20000, polling: 200}, copies);

      await page.reload({waitUntil: 'load'});
      await waitForScene(page, 'Splash', 60000);
      const after = await savedRecord(page);
      assert.ok(after, 'the kept record is still there');
      assert.strictEqual(after.totalCoin, kept.totalCoin, 'the coins kept before the store filled are there');
      assert.strictEqual(after.age, kept.age);
      assertNoPageErrors(page);
    } finally {
      await browser.close();
    }
    console.log(`  a 20 KB store: notice shown, ${kept.totalCoin} coins kept`);
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser();
  try {
    await withoutIndexedDb(browser, url, out);
  } finally {
    await browser.close();
  }
  await storeTooSmall(url, out);
  console.log('saves: ok');
}

main().catch(error => {
  console.error('saves: FAILED:', error && error.stack || error);
  process.exit(1);
});
