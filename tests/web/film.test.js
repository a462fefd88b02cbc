// The film of a design in the browser build: a painted nail, a capture, the film button; the film
// is encoded on the background slices and lands in the gallery folder as an animated WebP, which
// the browser itself opens and plays (two moments of it differ).
//   node film.test.js URL OUT_FOLDER
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {pause, launchBrowser, openGame, tapOn, dragThrough, canvasPoint, firstStartToHandScene, filesUnder,
       assertNoPageErrors} = require('./game-page');

async function galleryFilms(page) {
  return (await filesUnder(page, '/data')).filter(f => /nivettaGallery\/[^/]+\.webp$/.test(f.path));
}

async function main() {
  const [url, out] = process.argv.slice(2);
  fs.mkdirSync(out, {recursive: true});
  const browser = await launchBrowser();
  try {
    const page = await openGame(browser, url);
    await firstStartToHandScene(page);
    await pause(1500);
    await page.mouse.click(...await canvasPoint(page, 527, 769));
    await pause(1600);
    await dragThrough(page, [[470, 300], [520, 380], [600, 470]]);
    await pause(500);
    await tapOn(page, 'HandButtonClick');
    await pause(1600);
    await tapOn(page, 'OpenScreenShortPannel');
    await pause(7000);
    await tapOn(page, 'FilmButtonClick');
    await pause(2000);
    await page.screenshot({path: path.join(out, 'film-playing.png')});
    let films = [];
    for (let waited = 0; waited < 30000 && films.length === 0; waited += 500) {
      await pause(500);
      films = await galleryFilms(page);
    }
    assert.strictEqual(films.length, 1, 'the film is saved to the gallery');

    // The browser opens the file itself and plays it: two moments a second apart differ.
    const moments = await page.evaluate(async file => {
      const bytes = FS.readFile(file);
      const image = new Image();
      image.src = URL.createObjectURL(new Blob([bytes], {type: 'image/webp'}));
      await image.decode();
      document.body.appendChild(image);  // on the page, so it animates
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      const grab = () => {
        context.clearRect(0, 0, canvas.width, canvas.height);
        context.drawImage(image, 0, 0);
        return Array.from(context.getImageData(0, 0, canvas.width, canvas.height).data);
      };
      const seen = [grab()];
      for (let i = 0; i < 8; ++i) {
        await new Promise(done => setTimeout(done, 500));
        seen.push(grab());
      }
      const differ = seen.some(s => s.some((v, k) => v !== seen[0][k]));
      image.remove();
      return {width: image.naturalWidth, height: image.naturalHeight, differ};
    }, films[0].path);
    assert.ok(moments.width > 100 && moments.height > 100, `the film opens (${JSON.stringify(moments)})`);
    assert.ok(moments.differ, 'the film plays');
    assertNoPageErrors(page);
    console.log(`film: ok (${films[0].bytes} bytes, ${moments.width} x ${moments.height})`);
  } finally {
    await browser.close();
  }
}

main().catch(error => {
  console.error('film: FAILED:', error && error.stack || error);
  process.exit(1);
});
