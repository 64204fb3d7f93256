// The page's services in headless Chromium, called by check.js: the house video plays, the local
// leaderboard shows in the page, a leaderboard server started here is reached with fetch (CORS for
// the page's origin only), a store IndexedDB refuses shows the play screen's save notice until a
// write goes through again, and a tab closed before IndexedDB took a commit keeps it.
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const pause = ms => new Promise(r => setTimeout(r, ms));

// The leaderboard server of this build, on a free port, allowing the page's origin alone.
function startServer(exe, origin) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'icerub-board-'));
  const child = spawn(exe, ['--port', '0', '--db', path.join(folder, 'board.sqlite3'), '--allow-origin', origin,
                            '--level-seconds', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  child.stderr.on('data', d => { log += d; });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('the leaderboard server did not start: ' + log)), 10000);
    child.stdout.on('data', d => {
      out += d;
      const m = /listening on [^:]+:(\d+)/.exec(out);
      if (!m) return;
      clearTimeout(timer);
      resolve({
        url: `http://127.0.0.1:${m[1]}`,
        log: () => log,
        stop: () => new Promise(done => {
          child.once('exit', () => { fs.rmSync(folder, { recursive: true, force: true }); done(); });
          child.kill('SIGTERM');
        }),
      });
    });
    child.once('exit', code => reject(new Error(`the leaderboard server ended (${code}): ${log}`)));
  });
}

function getJson(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, res => {
      let body = '';
      res.on('data', d => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: JSON.parse(body || 'null') }));
    }).on('error', reject);
  });
}

module.exports = async function services(t) {
  const { page, url, out, check, snapshot, waitFor, openPlay, rub, WIDTH, HEIGHT } = t;
  const text = name => page.evaluate(n => window.icerub.text(n), name);
  // The popups a level opens with, closed as a player would.
  async function closePopups() {
    for (let i = 0; i < 5 && (await snapshot(page)).popup !== null; ++i) {
      await page.keyboard.press('Escape');
      await pause(300);
    }
  }
  async function clearLevel() {
    await closePopups();
    const level = (await snapshot(page)).level;
    await page.keyboard.press('KeyD');
    await waitFor(page, 'one hit point left', s => s.resHp === 1, 5000);
    await rub(page, 6);
    return waitFor(page, 'the level cleared and stored', s => s.level > level && s.stored.level > level, 15000);
  }
  // The leaderboard button at the top of the play screen; the board's own line once its rows show.
  async function openBoard() {
    await closePopups();
    await page.touchscreen.tap(WIDTH * 800 / 1080, HEIGHT * 90 / 1920);
    for (let i = 0; i < 50 && !await text('txPlayer'); ++i) await pause(200);
    await pause(200);
    return text('txLeaderboardOwn');
  }
  const PROBLEM = /no answer|cannot read|answered/;

  // ---- the house video ----
  await page.goto(`${url}?seed=3&script=checks/house-video.script`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.icerub && window.icerub.scriptDone, { timeout: 60000 });
  const lines = (await page.evaluate(() => document.getElementById('snapshots').textContent))
    .split('\n').filter(l => l).map(l => JSON.parse(l));
  const [before, showing, after, again] = lines;
  check(lines.length === 4 && showing.video === 'showing' && after.video !== 'showing' && after.gold > before.gold &&
        again.video === 'showing',
        `the house video plays in the page and pays at its end (${lines.map(l => l.video + ' ' + l.gold).join(' -> ')})`);
  await page.screenshot({ path: path.join(out, 'house-video.png') });

  // ---- the local leaderboard ----
  await page.goto(url, { waitUntil: 'load' });
  if (!await openPlay(page, 'title-board.png')) return;
  const localOwn = await openBoard();
  const localPlayer = await text('txPlayer');
  check(!!localOwn && !PROBLEM.test(localOwn) && !!localPlayer, `the local leaderboard shows in the page ("${localOwn}", first row ${localPlayer})`);
  await page.screenshot({ path: path.join(out, 'board-local.png') });
  await page.keyboard.press('Escape');

  // ---- a leaderboard server, reached with fetch ----
  const origin = new URL(url).origin;
  const server = await startServer(t.serverExe, origin);
  try {
    await page.goto(`${url}?leaderboard=${encodeURIComponent(server.url)}`, { waitUntil: 'load' });
    if (!await openPlay(page, 'title-server.png')) return;
    const cleared = await clearLevel();
    let top = [];
    for (let i = 0; i < 50 && !top.length; ++i) {
      await pause(200);
      top = (await getJson(`${server.url}/leaderboard`)).body.top || [];
    }
    check(top.length === 1 && cleared && top[0].score >= cleared.level,
          `a cleared level reaches the server through fetch (${JSON.stringify(top[0] || null)})`);
    const own = await openBoard();
    const row = await text('txPlayer');
    check(!!top[0] && row === top[0].name && !!own && !PROBLEM.test(own),
          `the page's board is the server's (first row "${row}", own line "${own}")`);
    await page.screenshot({ path: path.join(out, 'board-server.png') });
    await page.keyboard.press('Escape');
    const elsewhere = await getJson(`${server.url}/leaderboard`, { Origin: 'http://elsewhere.example' });
    check(elsewhere.headers['access-control-allow-origin'] === undefined &&
          (await getJson(`${server.url}/leaderboard`, { Origin: origin })).headers['access-control-allow-origin'] === origin,
          'the server answers CORS for the page\'s origin and for no other');
  } finally {
    await server.stop();
  }

  // ---- IndexedDB refusing the store ----
  await page.goto(url, { waitUntil: 'load' });
  if (!await openPlay(page, 'title-notice.png')) return;
  await closePopups();
  await page.evaluate(() => {
    window.icerubRealPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException('the check fills the quota', 'QuotaExceededError'); };
  });
  await clearLevel();
  let notice = '';
  for (let i = 0; i < 50 && !notice; ++i) { await pause(100); notice = await text('txSaveNotice'); }
  check(!!notice, `a store IndexedDB refuses shows the save notice ("${notice}")`);
  await page.screenshot({ path: path.join(out, 'save-notice.png') });
  await page.evaluate(() => { IDBObjectStore.prototype.put = window.icerubRealPut; });
  let gone = false;
  for (let i = 0; i < 50 && !gone; ++i) { await pause(100); gone = !(await text('txSaveNotice')); }
  check(gone, 'the notice goes once IndexedDB takes the store again');

  // ---- a tab closed before IndexedDB took a commit ----
  // IndexedDB's writes take several turns of the page's event loop; here its transactions never
  // end, as on a tab closed at once, so only what the page kept at the commit can bring it back.
  await page.evaluate(() => {
    const never = () => ({});
    const store = { put: never, delete: never, get: never, openCursor: never, openKeyCursor: never,
                    index: () => ({ openCursor: never, openKeyCursor: never }) };
    IDBDatabase.prototype.transaction = function () { return { objectStore: () => store }; };
  });
  const committed = await clearLevel();
  const pending = await page.evaluate(() => Module.icerubStore.writing || Module.icerubStore.dirty);
  await page.close();
  const reopened = await t.browser.newPage();
  await t.preparePage(reopened);
  t.page = reopened;
  await reopened.goto(url, { waitUntil: 'load' });
  const back = await waitFor(reopened, 'the title after the tab was closed', s => s.scene === 'MenuScreen', 30000);
  check(!!committed && pending && !!back && back.stored.level === committed.stored.level &&
        back.stored.gold === committed.stored.gold,
        `a tab closed before IndexedDB took a commit keeps it (level ${committed && committed.stored.level}, gold ` +
        `${committed && committed.stored.gold} -> level ${back && back.stored.level}, gold ${back && back.stored.gold})`);
};
