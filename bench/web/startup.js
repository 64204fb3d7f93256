// Two builds of the page side by side on loopback, alternating, each visit fresh (an empty cache, no
// worker, no progress): the time from the page's request to the title's first frame, and the bytes
// the server was asked for (by the page and its worker) before the title and before the first play
// frame (a touch on the door 1.5 s after the title came in).
// Prints min / median / max of each. Usage: node startup.js RUNS NAME=DIR NAME=DIR ...
const puppeteer = require('puppeteer-core');
const { execSync } = require('child_process');
const { serve } = require('./serve');

const runs = Number(process.argv[2]);
const builds = process.argv.slice(3).map(a => ({ name: a.split('=')[0], dir: a.split('=')[1], title: [], toTitle: [], toPlay: [] }));
const VIEW = { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Notes, in the page, the first animation frame at the title and at play (epoch milliseconds).
const WATCH = `(function () {
  function seen(s) {
    if (s && s.scene === 'MenuScreen' && !window.titleSeenAt) window.titleSeenAt = Date.now();
    if (s && s.scene === 'Play' && s.resHp > 0 && !window.playSeenAt) window.playSeenAt = Date.now();
  }
  (function watch() {
    requestAnimationFrame(function () {
      try { seen(window.icerub && window.icerub.snapshot()); } catch (e) {}
      if (!window.playSeenAt) watch();
    });
  })();
})();`;
// When the page started on what comes after the title, and after the first play frame: a build
// that fetches in packs says so itself; otherwise the frames the watch saw.
const moments = page => page.evaluate(() => {
  const packs = window.Module && Module.icerubPacks;
  return { origin: performance.timeOrigin, titleSeenAt: window.titleSeenAt, playSeenAt: window.playSeenAt,
           titleAt: Math.min(window.titleSeenAt || Infinity, (packs && packs.titleAt) || Infinity),
           playAt: Math.min(window.playSeenAt || Infinity, (packs && packs.restAt) || Infinity) };
});
const sleep = ms => new Promise(r => setTimeout(r, ms));
const snapshotOf = page => page.evaluate(() => window.icerub && window.icerub.snapshot()).catch(() => null);
async function until(page, predicate, timeoutMs) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(20)) {
    const s = await snapshotOf(page);
    if (s && predicate(s)) return Date.now();
  }
  throw new Error('timed out');
}
const stats = (values, unit) => {
  const v = values.slice().sort((a, b) => a - b);
  const f = x => unit === 'MB' ? (x / 1e6).toFixed(2) : String(x);
  return `${f(v[0])} / ${f(v[Math.floor(v.length / 2)])} / ${f(v[v.length - 1])} ${unit}`;
};

(async () => {
  const browser = await puppeteer.launch({
    executablePath: execSync('command -v chromium').toString().trim(), headless: 'new',
    args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking']
      .concat(process.getuid() === 0 ? ['--no-sandbox'] : []),
  });
  try {
    for (const build of builds) build.server = await serve(build.dir);
    for (let run = 0; run < runs; ++run) {
      for (const build of builds) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(VIEW);
        await page.evaluateOnNewDocument(WATCH);
        await page.goto(`http://127.0.0.1:${build.server.address().port}/index.html`);
        await until(page, s => s.scene === 'MenuScreen', 30000);
        await sleep(1500);  // the title's entrance, as a player would see it
        await page.touchscreen.touchStart(VIEW.width / 2, VIEW.height * 0.6);
        await sleep(100);
        await page.touchscreen.touchEnd();
        await until(page, s => s.scene === 'Play' && s.resHp > 0, 60000);
        await page.waitForFunction(() => window.playSeenAt);
        const m = await moments(page);
        build.title.push(Math.round(m.titleSeenAt - m.origin));
        build.toTitle.push(build.server.askedBefore(m.titleAt));
        build.toPlay.push(build.server.askedBefore(m.playAt));
        await context.close();
        build.server.sent = [];
      }
    }
    for (const b of builds) {
      console.log(`${b.name}: page to title ${stats(b.title, 'ms')}; asked for before the title ${stats(b.toTitle, 'MB')}, ` +
                  `before the first play frame ${stats(b.toPlay, 'MB')}`);
    }
  } finally {
    await browser.close();
    for (const b of builds) if (b.server) b.server.close();
  }
})();
