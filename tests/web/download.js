// The page's downloads, for check.js: what a first visit fetches before the title and before the
// first play frame (held to budgets), how long the page takes to the title (reported, not held:
// times vary with the machine), that a level whose pictures have not come waits for them and then
// plays, and that one full visit leaves every file of the build in the offline store.
// Each visit runs in a browser context of its own: an empty cache, no worker, no stored progress.
const fs = require('fs');
const path = require('path');

const MB = 1e6;
const TITLE_BUDGET = 5 * MB;   // bytes fetched before the title shows
const PLAY_BUDGET = 15 * MB;   // ... and before the first play frame
const TITLE_RUNS = 5;

const sleep = ms => new Promise(r => setTimeout(r, ms));
const snapshotOf = page => page.evaluate(() => window.icerub && window.icerub.snapshot()).catch(() => null);
const isTitle = s => s && s.scene === 'MenuScreen';
const isPlaying = s => s && s.scene === 'Play' && s.resHp > 0;

async function until(page, predicate, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const s = await snapshotOf(page);
    if (predicate(s)) return s;
    await sleep(20);
  }
  return null;
}

async function freshPage(browser, view) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(view);
  const problems = [];
  page.on('console', m => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', e => problems.push(e.message));
  return { context, page, problems };
}

async function tapDoor(page, view) {
  await page.touchscreen.touchStart(view.width / 2, view.height * 0.6);
  await sleep(100);
  await page.touchscreen.touchEnd();
}

const stats = values => {
  const sorted = values.slice().sort((a, b) => a - b);
  return `${sorted[0]} / ${sorted[Math.floor(sorted.length / 2)]} / ${sorted[sorted.length - 1]}`;
};
const mb = bytes => (bytes / MB).toFixed(2) + ' MB';

// Resolves once every pack has come and the page's offline store holds each file of the build.
function wholeBuildStored(page) {
  return page.waitForFunction(async () => {
    if (!Module.icerubPacks || !Module.icerubPacks.allArrived()) return false;
    const names = (await caches.keys()).filter(n => n.startsWith('icerub-'));
    if (names.length !== 1) return false;
    const stored = (await (await caches.open(names[0])).keys()).map(r => new URL(r.url).pathname);
    const listed = Module.icerubPacks.list.map(p => p.url).concat(['icerub.wasm', 'icerub.js', 'index.html']);
    return listed.every(f => stored.includes(new URL(f, location.href).pathname));
  }, { timeout: 180000, polling: 500 });
}

// The bytes of the requests the server had been asked for before the moment (whole, even those
// still coming then).
const askedBefore = (server, at) => server.sent.filter(r => r.at < at).reduce((sum, r) => sum + r.bytes, 0);

// One first visit: what the browser asked for before the title showed, and before the play scene's
// first frame (which then shows the level: what it needs had come). Then every pack comes, and the
// worker holds the whole build.
async function firstVisit(browser, url, view, server, check, out) {
  const { context, page, problems } = await freshPage(browser, view);
  try {
    const start = Date.now();
    await page.goto(url);
    const title = await until(page, isTitle, 30000);
    await sleep(1500);  // the title's entrance
    await tapDoor(page, view);
    const play = await until(page, isPlaying, 60000);
    await page.screenshot({ path: path.join(out, 'first-play.png') });
    const packs = await page.evaluate(() => ({
      titleAt: Module.icerubPacks.titleAt, restAt: Module.icerubPacks.restAt,
      needed: Module.icerubPacks.list.filter(p => p.name === 'title' || p.name === 'play' || p.name === 'band0')
        .map(p => ({ name: p.name, arrivedAt: p.arrivedAt })),
    }));
    const toTitle = askedBefore(server, packs.titleAt), toPlay = askedBefore(server, packs.restAt);
    check(!!title && toTitle <= TITLE_BUDGET, `a first visit fetches ${mb(toTitle)} before the title (at most ${mb(TITLE_BUDGET)})`);
    const late = packs.needed.filter(p => !(p.arrivedAt <= packs.restAt)).map(p => p.name);
    check(!!play && toPlay <= PLAY_BUDGET && late.length === 0,
          `and ${mb(toPlay)} before the first play frame (at most ${mb(PLAY_BUDGET)}), ` +
          `which has what it needs (${late.length ? late.join(', ') + ' came later' : 'the title, play and band 0 packs'})`);
    const whole = await wholeBuildStored(page).then(() => true, () => false);
    check(whole, `after one full visit (${mb(askedBefore(server, Date.now()))} in all, ${((Date.now() - start) / 1000).toFixed(1)} s) ` +
                 'the offline store holds every file of the build');
    check(problems.length === 0, `no picture or sound was asked for before it came (${problems.slice(0, 3).join('; ') || 'no errors'})`);
  } finally {
    await context.close();
  }
}

// Page to title, a fresh visit each time: reported, as times are the machine's, not the page's.
async function timeToTitle(browser, url, view) {
  const times = [];
  for (let run = 0; run < TITLE_RUNS; ++run) {
    const { context, page } = await freshPage(browser, view);
    try {
      const start = Date.now();
      await page.goto(url);
      if (await until(page, isTitle, 30000)) times.push(Date.now() - start);
    } finally {
      await context.close();
    }
  }
  console.log(`     page to title, ${times.length} fresh visits: ${stats(times)} ms (min / median / max)`);
}

// The first level's band held back: the play scene comes, its level waits (nothing to rub, no
// error), and starts once the pack has come.
async function levelWaitsForItsBand(browser, url, view, check, out) {
  const { context, page, problems } = await freshPage(browser, view);
  try {
    await page.setBypassServiceWorker(true);  // every request passes here, none through a worker
    await page.setRequestInterception(true);
    let release;
    const released = new Promise(r => { release = r; });
    page.on('request', request => {
      if (/\/packs\/band0\./.test(request.url())) released.then(() => request.continue());
      else request.continue();
    });
    await page.goto(url);
    if (!check(!!await until(page, isTitle, 30000), 'with the first band held back, the title shows')) return;
    await sleep(1500);
    await tapDoor(page, view);
    const waiting = await until(page, s => s && s.scene === 'Play', 30000);
    await sleep(2000);
    const still = await snapshotOf(page);
    await page.screenshot({ path: path.join(out, 'waiting-for-band.png') });
    check(!!waiting && still && still.scene === 'Play' && still.resHp === 0,
          `a level whose band has not come waits in the play scene (hit points ${still && still.resHp})`);
    release();
    const playing = await until(page, isPlaying, 60000);
    check(!!playing && problems.length === 0,
          `and starts once its band has come (${playing ? 'level ' + (playing.level + 1) : 'it did not'}; ` +
          `${problems.slice(0, 3).join('; ') || 'no errors'})`);
  } finally {
    await context.close();
  }
}

// host: { serve(port) -> server with sentBytes, stop(server), dir }. The visits have a server of
// their own, on an origin of their own: what it sends is theirs alone, their workers' included.
async function checkDownloads(browser, host, check, out, view) {
  const wasm = fs.readFileSync(path.join(host.dir, 'icerub.wasm'));
  const gzipped = require('zlib').gzipSync(wasm, { level: 9 }).length;
  check(gzipped <= 5 * MB, `the wasm file is ${mb(gzipped)} gzipped (${mb(wasm.length)} raw, at most 5 MB gzipped)`);
  const server = await host.serve(0);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  try {
    await firstVisit(browser, url, view, server, check, out);
    await levelWaitsForItsBand(browser, url, view, check, out);
    await timeToTitle(browser, url, view);
  } finally {
    await host.stop(server);
  }
}

module.exports = { checkDownloads, wholeBuildStored };
