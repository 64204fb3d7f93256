// Steps of the browser check (check.js) about touch and drawing: two fingers rub twice as hard as
// one, a scripted frame in the page looks as the desktop's headless build draws it, and how long
// frames take while rubbing on a full-HD canvas (measured and printed, not checked).
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The page draws through WebGL, the desktop's headless build in software: scaled pictures are
// filtered and blended a little differently at their edges, and text anti-aliasing can differ by
// a few levels. A wrong frame (another scene, a missing layer, a popup, a shifted layout) changes
// far more than these bounds, as does any one missing picture of the play scene.
const PIXEL_DIFFERS = 48;         // a channel apart by more than this counts the pixel as differing
const MAX_DIFFERING_SHARE = 0.01; // of all pixels
const MAX_MEAN_DIFFERENCE = 3;    // mean absolute difference over every channel of every pixel

const frames = (page, n) => page.evaluate(count => new Promise(resolve => {
  const step = left => (left ? requestAnimationFrame(() => step(left - 1)) : resolve());
  step(count);
}), n);

// Fingers at the given heights below the middle of the screen (where the ice is) move together
// between two points across, strokes times, each move after `frames` animation frames: with one
// or more frames each move reaches the game as a touch that moved, and none cancels another out.
async function rubWith(page, cdp, viewport, { offsets, from, to, strokes, framesEach }) {
  const y = viewport.height * 0.5;
  const at = x => offsets.map((dy, id) => ({ x: viewport.width * x, y: y + dy, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
  await frames(page, 2);
  for (let i = 0; i < strokes; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i % 2 ? from : to) });
    await frames(page, framesEach);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
}

// On the play scene with no popup: one finger's rub, then the same rub with a second finger beside
// it, which must deal twice the damage (the game counts each finger's moves).
async function twoFingerRub(page, { check, snapshot, viewport }) {
  const cdp = await page.createCDPSession();
  // Short strokes: the first level's block must outlast this and the check's other rubs.
  const stroke = { from: 0.4, to: 0.6, strokes: 4, framesEach: 2 };
  const hp = async () => (await snapshot(page)).resHp;
  const start = await hp();
  await rubWith(page, cdp, viewport, { offsets: [0], ...stroke });
  const afterOne = await hp();
  await rubWith(page, cdp, viewport, { offsets: [0, 60], ...stroke });
  const afterTwo = await hp();
  const one = start - afterOne, two = afterOne - afterTwo;
  check(one > 0 && afterTwo > 0 && Math.abs(two - 2 * one) <= 0.1 * one,
        `two fingers rubbing deal twice one finger's damage (${one} with one, ${two} with two)`);
  await cdp.detach();
}

// How far two PNGs of one size are apart, decoded by the browser itself: the share of pixels with
// a channel apart by more than PIXEL_DIFFERS, and the mean absolute difference of all channels.
async function comparePngs(page, first, second) {
  return page.evaluate(async (a, b, threshold) => {
    const pixels = async data => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { error: `sizes differ: ${x.width}x${x.height} against ${y.width}x${y.height}` };
    let differing = 0, sum = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > threshold) ++differing;
    }
    const count = x.width * x.height;
    return { size: `${x.width}x${x.height}`, differingShare: differing / count, mean: sum / (3 * count) };
  }, first.toString('base64'), second.toString('base64'), PIXEL_DIFFERS);
}

// The desktop's headless build plays a script and saves its last frame; a fresh page (no stored
// progress, as the desktop's fresh data folder) plays the same script with the same seed, and its
// canvas must show the same picture.
async function scriptedFrameMatchesDesktop(browser, { check, url, out, desktop, scriptDir, script, seed, viewport }) {
  if (!check(!!desktop && fs.existsSync(desktop), `the desktop game to compare with is built (${desktop})`)) return;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'icerub-desktop-'));
  const desktopShot = path.join(out, 'frame-desktop.png');
  try {
    execFileSync(desktop, ['--headless', '--seed', String(seed), '--script', path.join(scriptDir, script),
      '--screenshot', desktopShot, '--data-dir', data], { stdio: 'pipe' });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(`${url}?seed=${seed}&script=checks/${script}`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.icerub && window.icerub.scriptDone, { timeout: 60000 });
    await frames(page, 3);  // the last slice's frame is on the canvas
    const error = await page.evaluate(() => window.icerub.scriptError);
    const pageShot = await page.screenshot({ path: path.join(out, 'frame-page.png') });
    const diff = await comparePngs(page, pageShot, fs.readFileSync(desktopShot));
    const close = d => !d.error && d.differingShare <= MAX_DIFFERING_SHARE && d.mean <= MAX_MEAN_DIFFERENCE;
    const told = d => d.error || `${(d.differingShare * 100).toFixed(2)} % of pixels differ, mean difference ${d.mean.toFixed(2)}`;
    check(!error && close(diff), `the page's scripted frame matches the desktop's headless one (${error || told(diff)})`);
    // The same bounds tell another frame of the same game apart: the title the check began with.
    const other = await comparePngs(page, pageShot, fs.readFileSync(path.join(out, 'title.png')));
    check(!close(other), `the comparison tells the title from the play frame (${told(other)})`);
  } finally {
    await context.close();
  }
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

// Frame times while a finger rubs, a move every 16 ms for five seconds, on the page as it stands
// (a play scene whose block outlasts it): the game's own work in each animation frame (emscripten's
// main loop hooks) and the time between frames. Printed only: a shared machine's timings make no test.
async function rubbingFrameTimes(page, { viewport, snapshot }) {
  if ((await snapshot(page)).popup !== null) await page.keyboard.press('Escape');
  await page.evaluate(() => {
    const times = window.icerubFrameTimes = { work: [], between: [] };
    let began = 0, last = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => {
      const now = performance.now();
      times.work.push(now - began);
      if (last) times.between.push(now - last);
      last = now;
    };
  });
  const cdp = await page.createCDPSession();
  const y = viewport.height * 0.5;
  const finger = i => [{ x: viewport.width * (0.45 + 0.02 * (i % 2)), y, id: 0 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger(0) });
  for (let i = 1, end = Date.now() + 5000; Date.now() < end; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger(i) });
    await new Promise(r => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  const { work, between, canvas } = await page.evaluate(() => {
    Module.preMainLoop = Module.postMainLoop = undefined;
    const c = document.getElementById('canvas');
    return { ...window.icerubFrameTimes, canvas: `${c.width}x${c.height}` };
  });
  const line = list => {
    const sorted = [...list].sort((a, b) => a - b);
    return `median ${percentile(sorted, 0.5).toFixed(1)} ms, p95 ${percentile(sorted, 0.95).toFixed(1)} ms, ` +
           `max ${sorted[sorted.length - 1].toFixed(1)} ms`;
  };
  console.log(`info rubbing on a ${canvas} canvas, ${work.length} frames: the game's work ${line(work)}; ` +
              `between frames ${line(between)}`);
}

module.exports = { twoFingerRub, scriptedFrameMatchesDesktop, rubbingFrameTimes };
