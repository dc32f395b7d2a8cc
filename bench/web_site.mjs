// The web build's costs, measured in headless Chromium on the loopback
// address: the size of the site (its wasm and scripts, raw and gzipped), the
// time from the start of the page's load to the main menu waiting for a key,
// the time from a key to the frame it brings, the CPU of an idle tab, and
// Lighthouse's performance score as a phone (goal: 90) and as a desktop
// (goal: 95); exit status 1 when a score falls short.
//
//   node bench/web_site.mjs [SITE] [RUNS]
//
// SITE is build-web/site by default; it needs `npm ci` in tests/e2e/web
// (playwright-core) and Chromium (CHROMIUM, else /usr/bin/chromium).

import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build-web/site'));
const runs = Number(process.argv[3] || 9);
const tests = path.join(repo, 'tests/e2e/web');
const {chromium} = await import(path.join(tests, 'node_modules/playwright-core/index.mjs'));
const {serve} = await import(path.join(tests, 'static_server.mjs'));
const {scores} = await import(path.join(tests, 'lighthouse_scores.mjs'));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;

// The program (its wasm and emscripten's script) and the page (its own
// scripts, style and document); the installation files come on top.
const sizes = (names) => names.reduce(([raw, gz], name) => {
  const bytes = fs.readFileSync(path.join(site, name));
  return [raw + bytes.length, gz + zlib.gzipSync(bytes, {level: 9}).length];
}, [0, 0]);
const page = fs.readdirSync(site).filter((n) => /\.(js|html|css)$/.test(n) && n !== 'drawstat.js');
for (const [what, names] of [['drawstat.wasm', ['drawstat.wasm']], ['drawstat.js', ['drawstat.js']], ['the page', page]]) {
  const [raw, gz] = sizes(names);
  console.log(`${what.padEnd(14)} ${kb(raw).padStart(8)} raw ${kb(gz).padStart(8)} gzipped`);
}

const server = await serve(site);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const browser = await chromium.launch({executablePath: chromiumPath, args: ['--no-sandbox']});
let short = false;
const ready = (page) => page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null,
  {timeout: 30000});
try {
  // Load to the main menu: a fresh tab each time (no cache, no kept files).
  // The longest task meanwhile says how long the page could not answer.
  const loads = [], longest = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.longestTask = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longestTask = Math.max(window.longestTask, e.duration);
      }).observe({type: 'longtask', buffered: true});
    });
    await page.goto(`${server.url}/?keys=${encodeURIComponent('{Enter}')}`);
    await ready(page);
    loads.push(await page.evaluate(() => window.drawstatPage.firstSettleAt));
    longest.push(await page.evaluate(() => window.longestTask));
    await context.close();
  }
  console.log(`page load to the main menu: ${median(loads).toFixed(0)} ms (median of ${runs}); ` +
    `the longest task meanwhile ${median(longest).toFixed(0)} ms (0: none over 50 ms)`);

  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${server.url}/?keys=${encodeURIComponent('{Enter}')}`);
  await ready(page);
  // Key to frame: the help and back to the menu, again and again.
  const delays = [];
  for (let i = 0; i < 10; i++) {
    for (const key of ['F1', 'Escape']) {
      const before = await page.evaluate(() => window.drawstatPage.settles);
      await page.keyboard.press(key);
      await page.waitForFunction((n) => window.drawstatPage.settles > n, before);
      delays.push(await page.evaluate(() => window.drawstatPage.keyFrameAt - window.drawstatPage.keyAt));
    }
  }
  console.log(`key to frame: ${median(delays).toFixed(1)} ms median, ${Math.max(...delays).toFixed(1)} ms at most`);

  // Idle: the main menu (its cursor blinks) and the grid (nothing blinks).
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  for (const [what, keys] of [['the main menu', []], ['the grid', ['1']]]) {
    for (const key of keys) await page.keyboard.press(key);
    await page.waitForTimeout(1500);
    const [t0, b0] = [Date.now(), await busy()];
    await page.waitForTimeout(5000);
    const share = (await busy() - b0) / ((Date.now() - t0) / 1000);
    console.log(`idle tab on ${what}: ${(share * 100).toFixed(2)} % of a core`);
  }

  for (const [formFactor, goal] of [['mobile', 90], ['desktop', 95]]) {
    const {scores: got, failed} = await scores(`${server.url}/`, chromiumPath, formFactor);
    const below = got.performance < goal;
    short ||= below;
    console.log(`Lighthouse performance, ${formFactor}: ${got.performance} (goal ${goal})` +
      (below ? `: ${failed.filter((f) => f.startsWith('performance/')).join('; ')}` : ''));
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(short ? 1 : 0);
