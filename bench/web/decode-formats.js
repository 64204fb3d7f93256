// Serves decode-formats.sh's page on loopback, opens it in headless Chromium and prints what the
// page measured: node decode-formats.js PAGE_DIR
const puppeteer = require('puppeteer-core');
const { execSync } = require('child_process');

const { serve } = require('./serve');

const dir = process.argv[2];
serve(dir).then(async server => {
  const browser = await puppeteer.launch({
    executablePath: execSync('command -v chromium').toString().trim(), headless: 'new',
    args: ['--disable-gpu', '--no-first-run'].concat(process.getuid() === 0 ? ['--no-sandbox'] : []),
  });
  try {
    const page = await browser.newPage();
    page.on('console', m => { if (m.type() === 'error') console.log('page: ' + m.text()); });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    await page.waitForFunction(() => window.wasmResult && window.nativeResult, { timeout: 300000 });
    const wasm = await page.evaluate(() => window.wasmResult);
    const native = await page.evaluate(() => window.nativeResult);
    const ms = r => r.ms.map(v => v.toFixed(1)).join(' / ');
    for (const [ext, r] of Object.entries(wasm)) console.log(`wasm SDL_image ${ext}: ${r.files} files, ${ms(r)} ms (min / median / max of 5 rounds)`);
    for (const [ext, r] of Object.entries(native)) console.log(`Chromium native ${ext}: ${r.files} files, ${ms(r)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
});
