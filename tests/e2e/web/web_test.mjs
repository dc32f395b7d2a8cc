// The web build in headless Chromium, held against the native program: the
// canvas against --png of the same keys and clock, keys typed into the page,
// lists opened in the page (checked by the program before they replace
// anything, in one tab or two, whatever happens to the tab) and kept across
// reloads, Reset and Start again, full or missing storage, the site with its
// server gone and a new build of it, the page from a file, its console,
// layout, manifest and axe-core's and Lighthouse's findings, a printout as a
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
import {CATEGORIES, scores} from './lighthouse_scores.mjs';
import {serve} from './static_server.mjs';

const [site, drawstat, data, ...only] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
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

// Until `predicate` (a function of the page, which may be async) holds.
async function until(page, predicate, arg, timeout = TIMEOUT) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(predicate, arg))) {
    if (Date.now() > end) throw new Error(`still not ${predicate}`);
    await page.waitForTimeout(50);
  }
}
// The run `runs` of the page has started and waits for a key.
const started = (page, runs) => page.waitForFunction((n) => window.drawstatPage && window.drawstatPage.runs >= n &&
  window.drawstatPage.settles > 0, runs, {timeout: TIMEOUT});
async function reload(page) {
  await page.reload();
  await started(page, 1);
}
// Opens lists in the page (a name and its bytes, or arrays of both); gives
// what the page said. When it took them, its program has started again.
async function openList(page, names, buffers) {
  [names, buffers] = [[names].flat(), [buffers].flat()];
  const [runs, openings] = await page.evaluate(() => [window.drawstatPage.runs, window.drawstatPage.openings]);
  // A path names a file on disk (for lists too big to pass as bytes).
  await page.setInputFiles('#picker', names.map((name, i) => (typeof buffers[i] === 'string' ? buffers[i]
    : {name, mimeType: 'text/plain', buffer: buffers[i]})));
  await page.waitForFunction((n) => window.drawstatPage.openings > n, openings, {timeout: TIMEOUT});
  const said = await page.textContent('#status');
  if (said.startsWith('Opened')) await started(page, runs + 1);
  return said;
}
// WINNGNOS.TXT without its latest 100 drawings (every count changes), and
// the chart of 5 1 with it and with the installation files.
function shorterList() {
  const lines = fs.readFileSync(path.join(data, 'WINNGNOS.TXT'), 'latin1').split(/\r?\n/);
  const shorter = Buffer.from(lines.slice(0, 2).concat(lines.slice(102)).join('\r\n'), 'latin1');
  const theirs = native('{Enter}51', {replace: {'WINNGNOS.TXT': shorter}}).png;
  return {shorter, theirs, ours: native('{Enter}51').png};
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
    const {shorter, theirs, ours} = shorterList();
    check('the shorter list changes the chart', !theirs.equals(ours));
    const page = await open(context, {keys: '{Enter}51'});
    await page.evaluate(() => { window.notReloaded = true; });
    const said = await openList(page, 'winngnos.txt', shorter);
    check('an opened list is said to be opened', /^Opened WINNGNOS.TXT/.test(said), said);
    check('the chart counts the opened list', '' === (await shows(page, theirs)));
    check('the program started again inside the page', await page.evaluate(() => window.notReloaded === true));
    await reload(page);
    check('the opened list after a reload', '' === (await shows(page, theirs)));
    await type(page, ['Escape', '1']);
    const grid = native('{Enter}51{Esc}1', {replace: {'WINNGNOS.TXT': shorter}}).png;
    check('the grid shows the opened list too', '' === (await shows(page, grid)));
    const zip = await Promise.all([page.waitForEvent('download'), page.click('#download')]).then(([d]) => d.path());
    check('Download files holds the opened list', fs.readFileSync(zip).includes(shorter));
    // Reset asks first, says what it removes, and offers the download.
    await page.click('#reset');
    await page.waitForSelector('#reset-dialog[open]');
    const asked = await page.textContent('#reset-dialog');
    check('Reset asks first and names what it removes',
      await page.isVisible('#reset-dialog') && /WINNGNOS\.TXT/.test(asked) && /Download files/.test(asked), asked);
    // Its keys are its own: Enter on Cancel (where the focus starts), Escape.
    await page.keyboard.press('Enter');
    check('Enter on Cancel closes the dialog', !(await page.isVisible('#reset-dialog')));
    await page.click('#reset');
    await page.waitForSelector('#reset-dialog[open]');
    const kept = await Promise.all([page.waitForEvent('download'), page.click('#reset-download')])
      .then(([d]) => d.path());
    check('the dialog\'s Download files holds the opened list', fs.readFileSync(kept).includes(shorter));
    await page.keyboard.press('Escape');
    check('Escape closes the dialog', !(await page.isVisible('#reset-dialog')));
    await page.click('#reset');
    await page.waitForSelector('#reset-dialog[open]');
    await page.click('#reset-cancel');
    check('Cancel keeps the opened list', '' === (await shows(page, grid)) && !(await page.isVisible('#reset-dialog')));
    const runs = await page.evaluate(() => {
      window.notReloaded = true;
      return window.drawstatPage.runs;
    });
    await page.click('#reset');
    await page.click('#reset-confirm');
    await started(page, runs + 1);
    check('Reset brings the installation files back', '' === (await shows(page, ours)), await shows(page, ours, 0));
    check('Reset starts the program again without a reload', await page.evaluate(() => window.notReloaded === true));
  },

  // The sequence that once locked the page: the user's own list, then a
  // list the program cannot read, the tab closed while the page says so.
  async lockOut(context) {
    const {shorter, theirs} = shorterList();
    const first = await open(context);
    await openList(first, 'WINNGNOS.TXT', shorter);
    const said = await openList(first, 'WINNGNOS.TXT', Buffer.from('garbage\r\n'));
    check('a list the program refuses is named, with the program\'s words',
      /refused WINNGNOS.TXT: WINNGNOS.TXT lists no drawing/.test(said), said);
    check('the program goes on after a refusal', !(await first.evaluate(() => window.drawstatPage.ended)));
    await first.close();
    const page = await open(context, {keys: '{Enter}51'});
    check('a new tab starts on the last list the program took', '' === (await shows(page, theirs)));
    // Start again, after the end, on the same list and without the key script.
    await type(page, ['Escape', '8', 'Escape']);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.drawstatPage.ended, null, {timeout: TIMEOUT});
    const runs = await page.evaluate(() => window.drawstatPage.runs);
    await page.click('#again');
    await started(page, runs + 1);
    check('Start again starts without the address\'s keys', '' === (await shows(page, native('').png)));
    await type(page, ['Enter', '5', '1']);
    check('Start again keeps the last list the program took', '' === (await shows(page, theirs)));
  },

  // The store an earlier version of the page left locked (the refused list
  // in place, the good one under "before:") is taken over with the good one;
  // pre-tests it took that the program refuses give way to the installation's.
  async lockedStore(context) {
    const {shorter, theirs} = shorterList();
    const setup = await context.newPage();
    await setup.goto(`${server.url}/files/index.json`);  // the site's origin, without the page
    await setup.evaluate(([garbage, good]) => new Promise((resolve, reject) => {
      const request = indexedDB.open('drawstat', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => {
        const tx = request.result.transaction('files', 'readwrite');
        tx.objectStore('files').put(new TextEncoder().encode(garbage), 'WINNGNOS.TXT');
        tx.objectStore('files').put(new TextEncoder().encode(good), 'before:WINNGNOS.TXT');
        tx.objectStore('files').put(new TextEncoder().encode(garbage), 'PRETEST.TXT');
        tx.oncomplete = () => { request.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }), ['garbage\r\n', shorter.toString('latin1')]);
    await setup.close();
    const page = await open(context, {keys: '{Enter}51'});
    check('a store left locked starts on the list before the refused one', '' === (await shows(page, theirs)));
    const said = await page.textContent('#status');
    check('the refused pre-tests it held are named', /refused the PRETEST.TXT kept by an earlier version/.test(said),
      said);
  },

  // PRETEST.TXT is checked by the data load before it replaces anything:
  // one without a block, one with a line too long for the load.
  async pretests(context) {
    const lines = fs.readFileSync(path.join(data, 'PRETEST.TXT'), 'latin1').split(/\r?\n/);
    const half = lines.findIndex((l, i) => i > lines.length / 2 && /^[A-Z]+DAY, /.test(l));
    const shorter = Buffer.from(lines.slice(0, 4).concat(lines.slice(half)).join('\r\n'), 'latin1');
    const theirs = native('{Enter}51', {replace: {'PRETEST.TXT': shorter}}).png;
    check('the shorter pre-tests change the chart', !theirs.equals(native('{Enter}51').png));
    const page = await open(context);
    await openList(page, 'PRETEST.TXT', shorter);
    const refusals = [
      [Buffer.from('garbage\r\n'), /refused PRETEST.TXT: PRETEST.TXT holds no block of pre-test drawings/],
      [Buffer.concat([shorter, Buffer.from('\r\n' + '1'.repeat(40000) + '\r\n')]),
        /refused PRETEST.TXT: PRETEST.TXT, line \d+: a line longer than 32767 characters/],
    ];
    for (const [bytes, says] of refusals) {
      const said = await openList(page, 'PRETEST.TXT', bytes);
      check('pre-tests the data load refuses are refused', says.test(said), said);
    }
    // Both lists at once: the refusal of one opens neither.
    const said = await openList(page, ['WINNGNOS.TXT', 'PRETEST.TXT'],
      [fs.readFileSync(path.join(data, 'WINNGNOS.TXT')), Buffer.from('garbage\r\n')]);
    check('a refusal of one of two lists opens neither', /Neither list was opened/.test(said), said);
    await page.close();
    const again = await open(context, {keys: '{Enter}51'});
    check('the pre-tests the program took are kept', '' === (await shows(again, theirs)));
  },

  // Two tabs open lists at the same moment: each is checked on its own, and
  // the next start is on a list the program took, whole.
  async twoTabs(context) {
    const {shorter, theirs} = shorterList();
    const [a, b] = [await open(context), await open(context)];
    const [saidA, saidB] = await Promise.all([openList(a, 'WINNGNOS.TXT', shorter),
      openList(b, 'WINNGNOS.TXT', Buffer.from('garbage\r\n'))]);
    check('one tab opens its list while the other is refused', /^Opened/.test(saidA) && /refused/.test(saidB),
      `${saidA} / ${saidB}`);
    const page = await open(context, {keys: '{Enter}51'});
    check('a third tab starts on the list the program took', '' === (await shows(page, theirs)));
  },

  // Storage that is full, missing or too small for a list: the page says so,
  // nothing kept is lost, and the program runs on the opened list in this tab.
  async storage(context) {
    const {shorter, theirs, ours} = shorterList();
    const page = await open(context);
    const cdp = await context.newCDPSession(page);
    const origin = new URL(server.url).origin;
    await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
    const said = await openList(page, 'WINNGNOS.TXT', shorter);
    check('a full storage is said in words', /kept until this tab is closed: the browser has no more room/.test(said),
      said);
    await type(page, ['Enter', '5', '1']);
    check('the program runs on the list in this tab', '' === (await shows(page, theirs)));
    await cdp.send('Storage.overrideQuotaForOrigin', {origin});
    await page.close();
    const again = await open(context, {keys: '{Enter}51'});
    check('what was kept before is still there', '' === (await shows(again, ours)));
    const big = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'drawstat-big-')), 'WINNGNOS.TXT');
    fs.writeFileSync(big, Buffer.alloc(65 * 1024 * 1024, 0x20));
    const tooBig = await openList(again, 'WINNGNOS.TXT', big);
    fs.rmSync(path.dirname(big), {recursive: true});
    check('a list too big to keep is refused in words', /65 MB, larger than the 64 MB/.test(tooBig), tooBig);

    const none = await context.browser().newContext();
    await none.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {get: () => { throw new DOMException('blocked', 'SecurityError'); }});
    });
    const blocked = await open(none);
    const warned = await blocked.textContent('#status');
    check('a browser that keeps no files is said so', /cannot be kept/.test(warned), warned);
    const opened = await openList(blocked, 'WINNGNOS.TXT', shorter);
    await type(blocked, ['Enter', '5', '1']);
    check('without storage a list still opens for the tab',
      /^Opened/.test(opened) && '' === (await shows(blocked, theirs)), opened);
    await none.close();
  },

  // After one visit the site is kept: with the server gone the page starts,
  // opens a list and resets; a new build replaces it at the next start.
  async offline(context) {
    const {shorter, theirs} = shorterList();
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'drawstat-site-'));
    fs.cpSync(site, copy, {recursive: true});
    let own = await serve(copy);
    const at = (query = {}) => `${own.url}/?` + new URLSearchParams({clock: String(CLOCK), ...query});
    const page = await context.newPage();
    await page.goto(at());
    await started(page, 1);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: TIMEOUT});
    const port = new URL(own.url).port;
    await new Promise((resolve) => own.close(resolve));
    await page.goto(at({keys: '{Enter}51'}));
    await started(page, 1);
    check('with the server gone the page starts', '' === (await shows(page, native('{Enter}51').png)));
    await openList(page, 'WINNGNOS.TXT', shorter);
    check('with the server gone a list opens', '' === (await shows(page, theirs)));
    await page.click('#reset');
    await page.click('#reset-confirm');
    await started(page, 3);
    check('with the server gone Reset works', '' === (await shows(page, native('{Enter}51').png)));

    // A new build: a page file changed, and the worker stamped again as the build stamps it.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Drawstat</title>',
      '<title>Drawstat next</title>'));
    const version = () => /const VERSION = '([^']*)'/.exec(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1];
    const before = version();
    const offline = path.join(here, '../../../src/front/web/offline');
    execFileSync('cmake', [`-DSITE=${copy}`, `-DCODE=${offline}/sw.js`, '-P', `${offline}/stamp_worker.cmake`]);
    const next = version();
    check('a changed file is a new version of the worker', next !== before, next);
    own = await serve(copy, Number(port));
    await page.goto(at());
    // The new worker is found at this start, and has taken over once the
    // old version's files are gone.
    await until(page, async (next) => {
      const kept = await caches.keys();
      return kept.length === 1 && kept[0].endsWith(' ' + next);
    }, next);
    await page.goto(at());
    await started(page, 1);
    check('a new build replaces the old site at the next start', (await page.title()) === 'Drawstat next');
    await page.close();
    own.close();
    fs.rmSync(copy, {recursive: true});
  },

  // Two copies of the site on one server keep a store each.
  async copies(context) {
    const {shorter, theirs, ours} = shorterList();
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'drawstat-copies-'));
    fs.cpSync(site, root, {recursive: true});
    fs.cpSync(site, path.join(root, 'sub'), {recursive: true});
    const both = await serve(root);
    const at = (where) => `${both.url}${where}?` + new URLSearchParams({clock: String(CLOCK), keys: '{Enter}51'});
    const sub = await context.newPage();
    await sub.goto(at('/sub/'));
    await started(sub, 1);
    await openList(sub, 'WINNGNOS.TXT', shorter);
    check('the copy at /sub/ counts its opened list', '' === (await shows(sub, theirs)));
    const top = await context.newPage();
    await top.goto(at('/'));
    await started(top, 1);
    check('the copy at / keeps its own files', '' === (await shows(top, ours)));
    both.close();
    fs.rmSync(root, {recursive: true});
  },

  async fromFile(context) {
    const page = await context.newPage();
    await page.goto('file://' + path.resolve(site, 'index.html'));
    const shown = await page.isVisible('#from-file');
    const text = await page.textContent('#from-file');
    check('from a file the page says to serve the folder',
      shown && text.includes('cmake --build build-web --target serve'), text);
  },

  // The page's own quality: no console error, no layout shift, installable,
  // no violation axe-core finds.
  async page(context) {
    const errors = [];
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('requestfailed', (r) => errors.push(`${r.url()}: ${r.failure().errorText}`));
    page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.url()}: ${r.status()}`); });
    await page.addInitScript(() => {
      window.shifted = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) if (!e.hadRecentInput) window.shifted += e.value;
      }).observe({type: 'layout-shift', buffered: true});
    });
    await page.goto(address({}));
    await started(page, 1);
    await page.waitForTimeout(1000);
    check('no console error and no failed request', errors.length === 0, errors.join('; '));
    const shifted = await page.evaluate(() => window.shifted);
    check('no layout shift', shifted < 0.001, String(shifted));
    check('one h1', (await page.locator('h1').count()) === 1);
    const description = await page.getAttribute('meta[name=description]', 'content');
    check('a description', description && description.length > 50, description);
    // Installable: asked of a profile of its own (a browser context counts as incognito).
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drawstat-profile-'));
    const persistent = await chromium.launchPersistentContext(profile, launchOptions);
    const installed = await persistent.newPage();
    await installed.goto(address({}));
    await started(installed, 1);
    const cdp = await persistent.newCDPSession(installed);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check('installable', installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
    const {url, errors: manifestErrors} = await cdp.send('Page.getAppManifest');
    check('a manifest without errors', url.endsWith('manifest.webmanifest') && manifestErrors.length === 0,
      JSON.stringify(manifestErrors));
    await persistent.close();
    fs.rmSync(profile, {recursive: true});
    await page.addScriptTag({path: path.join(here, 'node_modules/axe-core/axe.min.js')});
    for (const keys of ['', '{Enter}', '{Enter}51']) {
      if (keys) {
        await page.goto(address({keys}));
        await started(page, 1);
        await page.addScriptTag({path: path.join(here, 'node_modules/axe-core/axe.min.js')});
      }
      const violations = await page.evaluate(async () => (await axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      check(`axe-core finds no violation (${keys || 'the logo'})`, violations.length === 0, violations.join('; '));
    }
    await page.click('#reset');
    await page.waitForSelector('#reset-dialog[open]');
    const inDialog = await page.evaluate(async () => (await axe.run(document)).violations.map((v) => v.id));
    check('axe-core finds no violation in the Reset dialog', inDialog.length === 0, inDialog.join('; '));
  },

  // Lighthouse on the served site, as a phone and as a desktop: its
  // findings in full; its performance, a measure of time, is the benchmark's
  // (bench/web_site.mjs) and only shown here.
  async lighthouse() {
    for (const formFactor of ['mobile', 'desktop']) {
      const {scores: got, failed} = await scores(`${server.url}/`, launchOptions.executablePath, formFactor);
      console.log(`  Lighthouse ${formFactor}: ${CATEGORIES.map((c) => `${c} ${got[c]}`).join(', ')}`);
      for (const c of CATEGORIES.filter((c) => c !== 'performance')) {
        check(`Lighthouse ${formFactor}: ${c} 100`, got[c] === 100,
          `${got[c]}: ${failed.filter((f) => f.startsWith(c + '/')).join('; ')}`);
      }
    }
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
const launchOptions = {executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox']};
const browser = await chromium.launch(launchOptions);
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
