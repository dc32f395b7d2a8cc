// The web build in headless Chromium, held against the native program: the
// canvas against --png of the same keys and clock, keys typed into the page,
// lists opened in the page and kept across reloads, Reset, a printout as a
// download and in the print dialog, the speaker's tune as Web Audio
// oscillators, and the CPU of an idle tab; and (input_cases.mjs) phones,
// small windows, the keyboard alone and screen readers.
//
//   node web_test.mjs SITE DRAWSTAT DATA [CASE...]
//
// SITE is build-web/site, DRAWSTAT the native program, DATA the folder of
// the installation files. Exit status 0 when every case passed, 1 otherwise.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {inputCases} from './input_cases.mjs';
import {serve} from './static_server.mjs';

const [site, drawstat, data, ...only] = process.argv.slice(2);
const CLOCK = 43200;
const TIMEOUT = 20000;

// ---- The native program, in a folder of its own with the installation files.
function installed(replace = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'drawstat-web-'));
  for (const name of fs.readdirSync(data)) fs.copyFileSync(path.join(data, name), path.join(dir, name));
  for (const [name, bytes] of Object.entries(replace)) fs.writeFileSync(path.join(dir, name), bytes);
  return dir;
}
function native(keys, {replace = {}, printer = false} = {}) {
  const dir = installed(replace);
  const args = ['--display=headless', `--clock=${CLOCK}`, `--keys=${keys}`, '--png=screen.png'];
  if (printer) args.push('--printer=printout.txt');
  try {
    execFileSync(drawstat, args, {cwd: dir, stdio: 'ignore'});
  } catch (e) {
    if (e.status !== 3) throw new Error(`drawstat ${args.join(' ')}: status ${e.status}`);
  }
  const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : null);
  const result = {png: read('screen.png'), printout: read('printout.txt')};
  fs.rmSync(dir, {recursive: true});
  return result;
}

// ---- The page.
const address = (query) => `${server.url}/?` + new URLSearchParams({clock: String(CLOCK), ...query});
async function open(context, query = {}, viewport = null) {
  const page = await context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  page.on("pageerror", (e) => console.log(`  page error: ${e} ${e.stack}`));
  await page.goto(address(query));
  await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout: TIMEOUT});
  return page;
}
// The canvas shows the picture (within the time the program may still need,
// and in the half of the blink cycle the picture shows); else the last difference.
async function shows(page, png, timeout = TIMEOUT) {
  return page.evaluate(async ([base64, timeout]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
      {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    expected.drawImage(bitmap, 0, 0);
    const want = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.getElementById('screen');
    let last = '';
    for (const until = performance.now() + timeout; performance.now() < until;) {
      if (canvas.width !== bitmap.width || canvas.height !== bitmap.height) {
        last = `canvas ${canvas.width}x${canvas.height}, picture ${bitmap.width}x${bitmap.height}`;
      } else {
        const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const at = got.findIndex((v, i) => v !== want[i]);
        if (at < 0) return '';
        const p = at >> 2;
        last = `pixel ${p % canvas.width},${Math.floor(p / canvas.width)}: ${got.slice(p * 4, p * 4 + 3)} for ${want.slice(p * 4, p * 4 + 3)}`;
      }
      await new Promise((r) => setTimeout(r, 30));
    }
    return last;
  }, [png.toString('base64'), timeout]);
}
const settles = (page) => page.evaluate(() => window.drawstatPage.settles);
// Types the keys (as playwright names them), each once the program waits again.
async function type(page, keys) {
  for (const key of keys) {
    const before = await settles(page);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.drawstatPage.settles > n, before, {timeout: TIMEOUT});
  }
}

// ---- The cases.
const failures = [];
function check(what, condition, detail = '') {
  if (!condition) failures.push(`${what}${detail ? ': ' + detail : ''}`);
}
const SCREENS = [
  ['the logo', ''],
  ['the main menu', '{Enter}'],
  ['a chart', '{Enter}51'],
  ['the grid', '{Enter}1'],
  ['the overdue bars', '{Enter}7'],
  ['a text window', '{Enter}3'],
];
const cases = {
  async pixels(context) {
    for (const [name, keys] of SCREENS) {
      const page = await open(context, {keys}, {width: 1400, height: 1000});  // room for twice the text screen
      const png = native(keys).png;
      check(`${name} (${keys}) equals --png`, '' === (await shows(page, png)), await shows(page, png, 0));
      // Shown as the monitor shows it (320x200 doubled both ways, 640x200
      // doubled in height), by one whole factor, pixels kept sharp.
      const shown = await page.evaluate(() => {
        const c = document.getElementById('screen'), box = c.getBoundingClientRect(), dpr = devicePixelRatio;
        return [c.width, c.height, box.width * dpr, box.height * dpr, getComputedStyle(c).imageRendering];
      });
      const [w, h, cw, ch, rendering] = shown;
      const kx = cw / (w * (w <= 320 ? 2 : 1)), ky = ch / (h * (h <= 200 ? 2 : 1));
      check(`${name} is shown twice its size`, kx === 2 && ky === 2 && rendering === 'pixelated',
        JSON.stringify(shown));
      await page.close();
    }
  },

  async typing(context) {
    const page = await open(context);
    await type(page, ['Enter']);
    check('the main menu after Enter', '' === (await shows(page, native('{Enter}').png)));
    await type(page, ['5', '1']);
    check('a chart after 5 1', '' === (await shows(page, native('{Enter}51').png)));
    await type(page, ['Escape']);
    check('the main menu again after Esc', '' === (await shows(page, native('{Enter}51{Esc}').png)));
    await type(page, ['F1']);
    check('the help after F1', '' === (await shows(page, native('{Enter}{F1}').png)));
    await type(page, ['Escape', '8', 'Escape', 'Enter']);
    await page.waitForFunction(() => window.drawstatPage.ended, null, {timeout: TIMEOUT});
    const end = await page.evaluate(() => [window.drawstatPage.status, !document.getElementById('again').hidden]);
    check('the end after the farewell, with a button to start again', end[0] === 0 && end[1], String(end));
  },

  async lists(context) {
    // The list without its latest 100 drawings: every count changes.
    const lines = fs.readFileSync(path.join(data, 'WINNGNOS.TXT'), 'latin1').split(/\r?\n/);
    const shorter = Buffer.from(lines.slice(0, 2).concat(lines.slice(102)).join('\r\n'), 'latin1');
    const theirs = native('{Enter}51', {replace: {'WINNGNOS.TXT': shorter}}).png;
    const ours = native('{Enter}51').png;
    check('the shorter list changes the chart', !theirs.equals(ours));
    const page = await open(context, {keys: '{Enter}51'});
    const reloaded = page.waitForEvent('load');
    await page.setInputFiles('#picker', {name: 'winngnos.txt', mimeType: 'text/plain', buffer: shorter});
    await reloaded;
    await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout: TIMEOUT});
    check('the chart counts the opened list', '' === (await shows(page, theirs)));
    await page.reload();
    await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout: TIMEOUT});
    check('the opened list after a reload', '' === (await shows(page, theirs)));
    await type(page, ['Escape', '1']);
    check('the grid shows the opened list too',
      '' === (await shows(page, native('{Enter}51{Esc}1', {replace: {'WINNGNOS.TXT': shorter}}).png)));
    const zip = await Promise.all([page.waitForEvent('download'), page.click('#download')]).then(([d]) => d.path());
    check('Download files holds the opened list', fs.readFileSync(zip).includes(shorter));
    // A list the program cannot read: it says so, and the list before it comes back.
    await Promise.all([page.waitForEvent('load'),
      page.setInputFiles('#picker', {name: 'WINNGNOS.TXT', mimeType: 'text/plain', buffer: Buffer.from('garbage\r\n')})]);
    await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.ended, null, {timeout: TIMEOUT});
    const said = await page.textContent('#status');
    check('a list the program refuses is said to be refused', /refused.*WINNGNOS.TXT lists no drawing/.test(said), said);
    await Promise.all([page.waitForEvent('load'), page.click('#again')]);
    await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout: TIMEOUT});
    check('the list before the refused one is back', '' === (await shows(page, theirs)));
    await Promise.all([page.waitForEvent('load'), page.click('#reset')]);
    await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout: TIMEOUT});
    check('Reset brings the installation files back', '' === (await shows(page, ours)));
  },

  async printout(context) {
    const keys = '{Enter}34p{Enter}';
    const page = await context.newPage();
    const download = page.waitForEvent('download', {timeout: TIMEOUT});
    await page.goto(address({keys}));
    const got = fs.readFileSync(await (await download).path());
    const hlp = fs.readFileSync(path.join(data, 'Drawstat.hlp'), 'latin1').replace(/\r?\n/g, '\r\n');
    check('the printout equals the native one', got.equals(native(keys, {printer: true}).printout));
    check('the printout is the help document', got.toString('latin1') === hlp);
    check('it is called printout.txt', (await download).suggestedFilename() === 'printout.txt');
  },

  async printDialog(context) {
    // The print dialog itself cannot be seen headless: what it is given is.
    await context.addInitScript(() => {
      window.print = () => { window.top.printed = document.querySelector('pre').textContent; };
    });
    const page = await open(context);
    await page.selectOption('#printouts', 'print');
    await type(page, ['Enter', '3', '4', 'p']);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.printed !== undefined, null, {timeout: TIMEOUT});
    const hlp = fs.readFileSync(path.join(data, 'Drawstat.hlp'), 'latin1').replace(/\r\n?/g, '\n');
    check('the print dialog gets the help document', (await page.evaluate(() => window.printed)) === hlp);
  },

  async tune(context) {
    await context.addInitScript(() => {
      window.oscillators = [];
      const start = OscillatorNode.prototype.start;
      OscillatorNode.prototype.start = function (...args) {
        window.oscillators.push([this.type, this.frequency.value]);
        return start.apply(this, args);
      };
    });
    const page = await open(context);
    await type(page, ['Enter', 'F1', ...Array(18).fill('PageDown')]);
    const played = await page.evaluate(() => window.oscillators);
    const want = [329.63, 392.0, 329.63];
    const found = played.some((_, i) => want.every((hz, j) => played[i + j] && played[i + j][0] === 'square' &&
      Math.abs(played[i + j][1] - hz) < hz * 0.005));
    check('the end of the help plays E G E as square waves', found, JSON.stringify(played));
  },

  async idle(context) {
    const page = await open(context, {keys: '{Enter}'});
    await page.waitForTimeout(1000);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const [t0, b0] = [Date.now(), await busy()];
    await page.waitForTimeout(4000);
    const share = (await busy() - b0) / ((Date.now() - t0) / 1000);
    console.log(`  idle tab on the main menu: ${(share * 100).toFixed(2)} % of a core`);
    check('an idle tab uses next to no CPU', share < 0.05, `${(share * 100).toFixed(2)} %`);
  },
};

Object.assign(cases, inputCases({open, shows, native, check, drawstat, data, clock: CLOCK, timeout: TIMEOUT}));

const server = await serve(site);
const browser = await chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox']});
let failed = false;
try {
  for (const [name, run] of Object.entries(cases)) {
    if (only.length && !only.includes(name)) continue;
    const context = await browser.newContext({acceptDownloads: true});
    const before = failures.length;
    try {
      await run(context, browser);
    } catch (e) {
      failures.push(`${name}: ${e.stack || e}`);
    }
    await context.close();
    console.log(`${failures.length === before ? 'ok' : 'FAILED'}  ${name}`);
    for (const f of failures.slice(before)) console.log(`  ${f}`);
  }
  failed = failures.length > 0;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
