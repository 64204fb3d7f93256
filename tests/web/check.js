// The browser build in headless Chromium, by hand (tests/web/check.sh): the title shows, a touch
// opens the door and the play scene comes, touch drags rub the ice until the level clears, and a
// reload shows the stored level. Prints what it saw and how long each step took; exits 1 on a
// failed step. Usage: node check.js URL OUT_DIR
const puppeteer = require('puppeteer-core');
const { execSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const url = process.argv[2];
const out = process.argv[3];
const WIDTH = 540, HEIGHT = 960, RATIO = 2;  // a phone's portrait viewport (CSS pixels) and pixel ratio
const started = Date.now();
const seconds = () => ((Date.now() - started) / 1000).toFixed(1) + ' s';
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what} (${seconds()})`);
  if (!ok) failures.push(what);
  return ok;
}

async function snapshot(page) { return page.evaluate(() => window.icerub && window.icerub.snapshot()); }

async function waitFor(page, what, predicate, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await snapshot(page).catch(() => null);
    if (last && predicate(last)) return last;
    await new Promise(r => setTimeout(r, 100));
  }
  check(false, `${what}: timed out; last snapshot ${JSON.stringify(last && { scene: last.scene, level: last.level, resHp: last.resHp })}`);
  return null;
}

// The store has nothing waiting for IndexedDB.
async function storeSettled(page) {
  await page.waitForFunction(() => {
    const s = Module.icerubStore;
    return s && s.loaded && !s.dirty && !s.writing;
  }, { timeout: 10000 });
}

// A finger rubbing back and forth across the middle of the screen (where the ice is).
async function rub(page, strokes) {
  const y = HEIGHT * 0.5;
  await page.touchscreen.touchStart(WIDTH * 0.3, y);
  for (let i = 0; i < strokes; ++i) {
    const x = i % 2 ? WIDTH * 0.3 : WIDTH * 0.7;
    await page.touchscreen.touchMove(x, y + (i % 3) * 10);
    await new Promise(r => setTimeout(r, 16));
  }
  await page.touchscreen.touchEnd();
}

// A finger held for a few frames, as a person taps.
async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await new Promise(r => setTimeout(r, 100));
  await page.touchscreen.touchEnd();
}

// From a fresh page: the title, a screenshot of it, then a touch on the door and the play scene.
async function openPlay(page, titleShot) {
  const title = await waitFor(page, 'the title', s => s.scene === 'MenuScreen', 30000);
  check(!!title, 'the title shows');
  if (!title) return null;
  await new Promise(r => setTimeout(r, 1500));  // the title's entrance
  await page.screenshot({ path: path.join(out, titleShot) });
  await tap(page, WIDTH / 2, HEIGHT * 0.6);
  const play = await waitFor(page, 'the play scene after a touch', s => s.scene === 'Play' && s.resHp > 0, 15000);
  check(!!play, 'a touch opens the door and the play scene comes');
  return play;
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'icerub-chromium-'));
  const asRoot = process.getuid && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: execSync('command -v chromium').toString().trim(),
    headless: 'new',
    userDataDir: profile,
    args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--window-size=${WIDTH},${HEIGHT}`].concat(asRoot ? ['--no-sandbox'] : []),
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true });
    const verbose = !!process.env.ICERUB_CHECK_VERBOSE;
    page.on('console', m => { if (verbose || m.type() === 'error') console.log('  page: ' + m.text()); });
    page.on('pageerror', e => console.log('  page error: ' + e.message));

    await page.goto(url, { waitUntil: 'load' });
    const play = await openPlay(page, 'title.png');
    if (!play) throw new Error('no play scene');
    await new Promise(r => setTimeout(r, 1000));
    await page.screenshot({ path: path.join(out, 'play.png') });

    // The first level opens with its how-to-play popup; Enter agrees to it, as on the desktop.
    if ((await snapshot(page)).popup !== null) {
      await page.keyboard.press('Enter');
      await waitFor(page, 'the popup to close', s => s.popup === null, 5000);
    }
    const before = (await snapshot(page)).resHp;
    await rub(page, 12);
    const after = (await snapshot(page)).resHp;
    check(after < before, `a drag lowers the hit points (${before} -> ${after})`);

    // The developer key D leaves the block one hit point; the next rub clears the level.
    const level = play.level;
    await page.keyboard.press('KeyD');
    await waitFor(page, 'one hit point left', s => s.resHp === 1, 5000);
    await rub(page, 6);
    const next = await waitFor(page, 'the next level', s => s.level > level && s.stored.level > level, 15000);
    check(!!next, `rubbing clears level ${level}`);
    await page.screenshot({ path: path.join(out, 'cleared.png') });
    await storeSettled(page);
    const stored = (await snapshot(page)).stored.level;

    await page.reload({ waitUntil: 'load' });
    const again = await openPlay(page, 'title-again.png');
    check(!!again && again.stored.level === stored && again.level === stored,
          `a reload keeps the stored level (${stored} -> ${again && again.level})`);
    await page.screenshot({ path: path.join(out, 'reloaded.png') });
  } catch (e) {
    check(false, 'the check ran to its end: ' + e.message);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures.length ? `${failures.length} step(s) failed` : `all steps passed in ${seconds()}`);
  process.exit(failures.length ? 1 : 0);
})();
