// The browser build in headless Chromium, by hand (tests/web/check.sh): the title shows, a touch
// opens the door and the play scene comes, Escape and the back gesture close popups, touch drags
// rub the ice until the level clears, a reload shows the stored level, a hidden page stands still,
// the page loads and plays with its server stopped, a script plays as on the desktop, and the
// services work in the page (services.js). Prints
// what it saw and how long each step took; exits 1 on a failed step.
// Usage: node check.js PAGE_DIR SCRIPT_DIR OUT_DIR DESKTOP_ICERUB
const puppeteer = require('puppeteer-core');
const touchAndFrame = require('./touch-and-frame.js');
const { execSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { checkDownloads, wholeBuildStored } = require('./download');

const pageDir = process.argv[2];
const scriptDir = process.argv[3];  // served under checks/, beside the page
const out = process.argv[4];
const desktop = process.argv[5];  // the desktop build, whose headless frames the page's must match
const SCRIPT = 'title-to-play.script';
const WIDTH = 540, HEIGHT = 960, RATIO = 2;  // a phone's portrait viewport (CSS pixels) and pixel ratio
const VIEWPORT = { width: WIDTH, height: HEIGHT, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true };
const started = Date.now();
const seconds = () => ((Date.now() - started) / 1000).toFixed(1) + ' s';
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what} (${seconds()})`);
  if (!ok) failures.push(what);
  return ok;
}

// A plain static host, as any would serve the folder: no special headers. It can be stopped and
// started again on its port, for the offline step.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.script': 'text/plain' };
const overrides = {};  // path -> text served instead of the file: a next build, for the update step
function serve(port) {
  const server = http.createServer((req, res) => {
    const asked = Date.now();
    const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    if (overrides[name] !== undefined) {
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'text/html' });
      res.end(overrides[name]);
      return;
    }
    const file = name.startsWith('/checks/') ? path.join(scriptDir, path.basename(name))
                                             : path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      server.sent.push({ at: asked, bytes: data.length });  // for the download budgets
      res.end(data);
    });
  });
  server.sent = [];
  return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve(server)));
}
const stopServing = server => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); });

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
  let server = await serve(0);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/index.html`;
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
    const steps = { check, snapshot, viewport: VIEWPORT, url, out, desktop, scriptDir, script: SCRIPT, seed: 7 };
    const verbose = !!process.env.ICERUB_CHECK_VERBOSE;
    const preparePage = async p => {
      await p.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true });
      p.on('console', m => { if (verbose || m.type() === 'error') console.log('  page: ' + m.text()); });
      p.on('pageerror', e => console.log('  page error: ' + e.message));
    };
    const page = await browser.newPage();
    await preparePage(page);

    await page.goto(url, { waitUntil: 'load' });
    const play = await openPlay(page, 'title.png');
    if (!play) throw new Error('no play scene');
    await new Promise(r => setTimeout(r, 1000));
    await page.screenshot({ path: path.join(out, 'play.png') });

    // The first level opens with its how-to-play popup; Escape closes it, as on the desktop.
    if (check((await snapshot(page)).popup !== null, 'the first level shows its how-to-play popup')) {
      await page.keyboard.press('Escape');
      check(!!await waitFor(page, 'Escape to close the popup', s => s.popup === null, 5000), 'Escape closes the popup');
    }
    // A hidden page pauses as a window without focus does: its time stands still until it shows.
    const hide = hidden => page.evaluate(h => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => h ? 'hidden' : 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    await new Promise(r => setTimeout(r, 200));
    const clock = () => page.evaluate(() => window.icerub.clock());
    const hiddenAt = await clock();
    await new Promise(r => setTimeout(r, 500));
    const stillAt = await clock();
    await hide(false);
    await new Promise(r => setTimeout(r, 500));
    const shownAt = await clock();
    check(stillAt === hiddenAt && shownAt > stillAt,
          `a hidden page stands still and goes on when shown (${hiddenAt} -> ${stillAt} -> ${shownAt} s)`);
    const before = (await snapshot(page)).resHp;
    await rub(page, 12);
    const after = (await snapshot(page)).resHp;
    check(after < before, `a drag lowers the hit points (${before} -> ${after})`);
    await touchAndFrame.twoFingerRub(page, steps);

    // The developer key D leaves the block one hit point; the next rub clears the level.
    const level = play.level;
    await page.keyboard.press('KeyD');
    await waitFor(page, 'one hit point left', s => s.resHp === 1, 5000);
    await rub(page, 6);
    const next = await waitFor(page, 'the next level', s => s.level > level && s.stored.level > level, 15000);
    check(!!next, `rubbing clears level ${level}`);
    await page.screenshot({ path: path.join(out, 'cleared.png') });
    // The next level opens with the birds' popup; the phone's back gesture closes it.
    if (check(!!await waitFor(page, 'the next level\'s popup', s => s.popup !== null, 5000), 'the next level shows its popup')) {
      await page.evaluate(() => history.back());
      check(!!await waitFor(page, 'back to close the popup', s => s.popup === null, 5000),
            'the back gesture closes the popup');
    }
    await storeSettled(page);
    const stored = (await snapshot(page)).stored.level;

    await page.reload({ waitUntil: 'load' });
    const again = await openPlay(page, 'title-again.png');
    check(!!again && again.stored.level === stored && again.level === stored,
          `a reload keeps the stored level (${stored} -> ${again && again.level})`);
    await page.screenshot({ path: path.join(out, 'reloaded.png') });
    await touchAndFrame.rubbingFrameTimes(page, steps);

    // Offline: the worker has stored the build; with the server gone a reload still plays.
    await page.waitForFunction(async () => !!navigator.serviceWorker.controller, { timeout: 60000 });
    await wholeBuildStored(page);
    await stopServing(server);
    await page.reload({ waitUntil: 'load' });
    const offline = await openPlay(page, 'title-offline.png');
    check(!!offline, 'with the server stopped a reload shows the title and plays');
    server = await serve(port);

    // A next build: another worker, another page. The visit that finds it still plays the stored
    // build whole; the visit after that plays the next one, and the old build's cache is gone.
    const NEXT = '<meta name="icerub-check" content="next build">';
    const read = name => fs.readFileSync(path.join(pageDir, name), 'utf8');
    overrides['/sw.js'] = read('sw.js').replace(/const BUILD = '([^']*)'/, "const BUILD = '$1-next'");
    overrides['/index.html'] = overrides['/'] = read('index.html').replace('<head>', '<head>' + NEXT);
    const isNext = () => page.evaluate(() => !!document.querySelector('meta[name="icerub-check"]')).catch(() => false);
    // The browser may find it while loading the page and switch before the game starts; else the
    // page finds it while the stored build plays, and a later visit takes it.
    await page.goto(url, { waitUntil: 'load' });
    const found = await page.waitForFunction(async () =>
      !!document.querySelector('meta[name="icerub-check"]') || !!(await navigator.serviceWorker.getRegistration()).waiting,
      { timeout: 60000, polling: 200 }).then(() => true, () => false);
    check(found && !!await waitFor(page, 'a whole build', s => s.scene === 'MenuScreen', 30000),
          `the visit that finds a next build plays one build whole (${await isNext() ? 'the next' : 'the stored'})`);
    for (let visit = 0; visit < 3 && !await isNext(); ++visit) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.icerub && window.icerub.snapshot(), { timeout: 30000 });
    }
    const cachesNow = await page.evaluate(() => caches.keys());
    check(await isNext() && cachesNow.length === 1 && cachesNow[0].endsWith('-next') &&
          !!await waitFor(page, 'the next build\'s title', s => s.scene === 'MenuScreen', 30000),
          `a later visit plays the next build, and only its cache is kept (${cachesNow.join(', ')})`);
    for (const name of Object.keys(overrides)) delete overrides[name];

    await page.goto('about:blank');  // its game would take the processor from the timed visits
    await checkDownloads(browser, { serve, stop: stopServing, dir: pageDir }, check, out,
                         { width: WIDTH, height: HEIGHT, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true });

    // A script in the desktop's format, served beside the page, plays before the page's eyes.
    const scriptStarted = Date.now();
    await page.goto(`${url}?seed=7&script=checks/${SCRIPT}`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.icerub && window.icerub.scriptDone, { timeout: 60000 });
    const result = await page.evaluate(() => ({
      error: window.icerub.scriptError,
      lines: document.getElementById('snapshots').textContent.split('\n').filter(l => l),
      now: window.icerub.snapshot(),
    }));
    check(result.error === null, `the script ran to its end (${result.error || 'no error'})`);
    const lines = result.lines.map(l => JSON.parse(l));
    const expected = fs.readFileSync(path.join(scriptDir, SCRIPT), 'utf8').split('\n').filter(l => l.trim() === 'snapshot');
    check(lines.length === expected.length, `each snapshot line printed one line (${lines.length} of ${expected.length})`);
    const last = lines[lines.length - 1] || {};
    check(lines.length > 0 && lines[0].scene === 'MenuScreen' && last.scene === 'Play' && last.frame === result.now.frame,
          `the script went from the title to play (${lines.map(l => l.scene).join(' -> ')}, ` +
          `${((Date.now() - scriptStarted) / 1000).toFixed(1)} s)`);
    await page.screenshot({ path: path.join(out, 'script.png') });
    fs.writeFileSync(path.join(out, 'script-snapshots.txt'), result.lines.join('\n') + '\n');
    await touchAndFrame.scriptedFrameMatchesDesktop(browser, steps);

    await require('./services.js')({ browser, page, preparePage, url, out, check, snapshot, waitFor, openPlay, rub,
                                     WIDTH, HEIGHT, serverExe: process.env.ICERUB_LEADERBOARD_EXE });
  } catch (e) {
    check(false, 'the check ran to its end: ' + e.message);
  } finally {
    await browser.close();
    await stopServing(server);
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures.length ? `${failures.length} step(s) failed` : `all steps passed in ${seconds()}`);
  process.exit(failures.length ? 1 : 0);
})();
