// The page for every screen size, pointer and keyboard, and for screen
// readers: taps alone on a phone, the whole screen in a small window, no
// shift of the layout, keyboard-only use of every control, the keys the page
// leaves to the browser, the screen's text and figures in the accessibility
// tree, and axe-core's rules. Run by web_test.mjs, with its helpers.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);

export function inputCases({open, shows, native, check, drawstat, data, clock, timeout}) {
  // The native program's screen as text (its --dump), row by row.
  function nativeRows(keys) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'drawstat-web-'));
    for (const name of fs.readdirSync(data)) fs.copyFileSync(path.join(data, name), path.join(dir, name));
    try {
      execFileSync(drawstat, ['--display=headless', `--clock=${clock}`, `--keys=${keys}`, '--dump=screen.txt'],
        {cwd: dir, stdio: 'ignore'});
    } catch (e) {
      if (e.status !== 3) throw e;
    }
    const lines = fs.readFileSync(path.join(dir, 'screen.txt'), 'utf8').split('\n');
    fs.rmSync(dir, {recursive: true});
    const rows = Number(/text \d+x(\d+)/.exec(lines[0])[1]);
    return lines.slice(3, 3 + rows);
  }
  const settles = (page) => page.evaluate(() => window.drawstatPage.settles);
  // Taps (or clicks) the middle of a cell of the program's screen, and
  // waits until the program has told the page of its next screen, once
  // that has choices.
  async function tap(page, row, col, how = 'tap') {
    const [x, y] = await page.evaluate(([row, col]) => {
      const s = window.drawstatPage.screen, r = document.getElementById('screen').getBoundingClientRect();
      window.tappedOn = s;
      return [r.left + ((col - 0.5) * r.width) / s.columns, r.top + ((row - 0.5) * r.height) / s.rows];
    }, [row, col]);
    if (how === 'tap') await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
    await page.waitForFunction(() => window.drawstatPage.screen !== window.tappedOn &&
      window.drawstatPage.screen.choices.length > 0, null, {timeout});
  }
  // The keys the key bar shows, and the boxes of the bar and the canvas;
  // `has` and `hasNot` are waited for, as the screen may be told in parts.
  async function bar(page, has, hasNot = []) {
    const now = () => page.evaluate(() => ({
      keys: [...document.querySelectorAll('#keybar button')]
        .filter((b) => getComputedStyle(b).visibility !== 'hidden').map((b) => b.dataset.key),
      boxes: JSON.stringify(['#keybar', '#screen'].map((s) => document.querySelector(s).getBoundingClientRect())),
    }));
    const holds = (keys) => has.every((k) => keys.includes(k)) && !hasNot.some((k) => keys.includes(k));
    for (const until = Date.now() + timeout; ;) {
      const b = await now();
      if (holds(b.keys) || Date.now() > until) return {...b, holds: holds(b.keys)};
      await page.waitForTimeout(30);
    }
  }
  // Taps the bar's button for `key` and waits until the program has told
  // the page of its next screen, once that takes keys.
  async function press(page, key) {
    await page.evaluate(() => { window.tappedOn = window.drawstatPage.screen; });
    await page.tap(`#keybar button[data-key="${key}"]`);
    await page.waitForFunction(() => window.drawstatPage.screen !== window.tappedOn &&
      (window.drawstatPage.screen.choices.length > 0 || window.drawstatPage.screen.typing), null, {timeout});
  }
  // The canvas's box, the viewport's size and the factor it is shown by.
  const placed = (page) => page.evaluate(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect();
    const w = c.width * (c.width <= 320 ? 2 : 1);
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight,
      factor: (r.width * devicePixelRatio) / w, rendering: getComputedStyle(c).imageRendering};
  });
  const inside = (p) => p.left >= 0 && p.top >= 0 && p.right <= p.width + 0.5 && p.bottom <= p.height + 0.5;
  const shown = (page, selector) => page.evaluate((s) => {
    const e = document.querySelector(s);
    return !!e && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().height > 0;
  }, selector);
  // The layout's shifts, summed from the start of each page of the context
  // (a later observer's buffer may miss the first).
  const watchShifts = (context) => context.addInitScript(() => {
    window.shifted = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (!e.hadRecentInput) window.shifted += e.value;
    }).observe({type: 'layout-shift', buffered: true});
  });
  const layoutShift = async (page) => {
    await page.waitForTimeout(300);
    return page.evaluate(() => window.shifted);
  };

  return {
    async phone(_, browser) {
      const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
        isMobile: true, hasTouch: true});
      const page = await open(context);
      const p = await placed(page);
      check('on a phone the whole screen is on the page', inside(p), JSON.stringify(p));
      check('on a phone in portrait the page says landscape shows more', await shown(page, '#rotate'));
      check('on a phone the key bar is there', await shown(page, '#keybar'));
      // Sideways the screen is larger, and the page says no more.
      await page.setViewportSize({width: 844, height: 390});
      await page.waitForTimeout(100);
      const q = await placed(page);
      check('sideways the whole screen is on the page, larger', inside(q) && q.factor > p.factor * 1.3,
        JSON.stringify([p, q]));
      check('sideways the page does not ask to turn the phone', !(await shown(page, '#rotate')));
      // A small phone sideways: every key of the bar on the page, nothing to scroll.
      for (const viewport of [{width: 568, height: 320}, {width: 320, height: 568}]) {
        await page.setViewportSize(viewport);
        await page.waitForTimeout(100);
        const off = await page.evaluate(() => [...document.querySelectorAll('#keybar button')].filter((b) => {
          const r = b.getBoundingClientRect();
          return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight || r.height < 24;
        }).map((b) => b.dataset.key).concat(document.documentElement.scrollHeight > innerHeight ? ['(scrolls)'] : []));
        check(`at ${viewport.width}x${viewport.height} the whole key bar is on the page`, off.length === 0, off.join(' '));
      }
      await page.setViewportSize({width: 390, height: 844});
      await page.waitForTimeout(100);
      // The logo's "<enter> menu", the main menu's item 5, the first item,
      // and any key back: by taps alone.
      await tap(page, 25, 33);
      check('a tap on <enter> menu leaves the logo', '' === (await shows(page, native('{Enter}').png)));
      await tap(page, 15, 20);
      await tap(page, 11, 15);
      check('taps reach the frequency chart', '' === (await shows(page, native('{Enter}51').png)));
      await tap(page, 5, 5);
      check('a tap on the chart goes back to the main menu', '' === (await shows(page, native('{Enter}51{Enter}').png)));
      // A tap beside the items types nothing.
      await page.touchscreen.tap(5, p.top + 5);
      await page.waitForTimeout(200);
      check('a tap beside the choices types nothing', '' === (await shows(page, native('{Enter}51{Enter}').png)));
      // The key bar shows the keys of the screen's choices, and nothing moves.
      const digits = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'];
      const menu = await bar(page, ['1', '2', '3', '4', '5', '6', '7', '8', 'F1'], ['9', 'PageDown', 'Backspace', 'Enter']);
      check("the main menu's key bar holds its items' digits and F1, and no PgDn", menu.holds, menu.keys.join(' '));
      await press(page, '1');
      const grid = await bar(page, ['ArrowUp', 'ArrowDown', 'Escape', 'F1'], [...digits, 'PageDown', 'Enter']);
      check("the grid's key bar holds Up, Down and Esc", grid.holds, grid.keys.join(' '));
      check('the key bar and the canvas keep their places', grid.boxes === menu.boxes, menu.boxes + ' ' + grid.boxes);
      // By the bar's keys alone: the grid left, the frequency chart and back.
      await press(page, 'Escape');
      await press(page, '5');
      await press(page, '1');
      check('taps on the key bar alone reach the frequency chart',
        '' === (await shows(page, native('{Enter}51{Enter}1{Esc}51').png)));
      const chart = await bar(page, ['Enter', 'F1'], digits);
      check("the chart's key bar holds Enter", chart.holds, chart.keys.join(' '));
      await press(page, 'Enter');
      const before = '{Enter}51{Enter}1{Esc}51{Enter}';
      check('a tap on the key bar goes back to the main menu', '' === (await shows(page, native(before).png)));
      // The test number: the line's keys on the bar, and the device's keyboard.
      await page.tap('#keybar button:text-is("2")');
      await page.waitForFunction(() => window.drawstatPage.screen.typing, null, {timeout}).catch(() => {});
      const typing = await page.evaluate(() => [window.drawstatPage.screen.typing, document.activeElement.id,
        document.activeElement.inputMode]);
      check('the test number raises the device keyboard', typing.join() === 'true,typed,numeric', typing.join());
      const line = await bar(page, [...digits, '-', ' ', 'Backspace', 'Enter'], ['Escape', 'ArrowUp', 'PageDown']);
      check("the test number's key bar holds the digits and Backspace", line.holds, line.keys.join(' '));
      check('the key bar keeps its place while a line is typed', line.boxes === menu.boxes,
        menu.boxes + ' ' + line.boxes);
      await page.keyboard.type('1-2-3-4-5-6');
      await page.tap('#keybar button[aria-label="Backspace"]');
      await page.keyboard.type('7');
      const after = await settles(page);
      await page.tap('#keybar button:text-is("Enter")');
      await page.waitForFunction((n) => window.drawstatPage.settles > n, after, {timeout});
      check('what the device keyboard and the key bar type is the test number',
        '' === (await shows(page, native(before + '21-2-3-4-5-7{Enter}').png)));
      await context.close();
    },

    async sizes(_, browser) {
      const context = await browser.newContext({viewport: {width: 500, height: 400}});
      await watchShifts(context);
      const page = await open(context);
      for (const [name, keys] of [['the logo', ''], ['the main menu', '{Enter}'], ['the grid', '{Enter}1'],
        ['the help', '{Enter}{F1}']]) {
        await page.goto((await page.url()).replace(/keys=[^&]*/, '') + '&keys=' + encodeURIComponent(keys));
        await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout});
        const p = await placed(page);
        check(`at 500x400 all of ${name} is on the page`, inside(p) && p.factor < 1 && p.factor > 0.7,
          JSON.stringify(p));
      }
      check('at 500x400 the layout does not shift', (await layoutShift(page)) < 0.01);
      // One whole factor fits: the pixels are those of --png.
      await page.setViewportSize({width: 800, height: 560});
      await page.goto((await page.url()).replace(/keys=[^&]*/, 'keys=%7BEnter%7D'));
      await page.waitForFunction(() => window.drawstatPage && window.drawstatPage.settles > 0, null, {timeout});
      const p = await placed(page);
      check('at 800x560 the screen is shown at its own size, sharp', p.factor === 1 && p.rendering === 'pixelated',
        JSON.stringify(p));
      check('at 800x560 the canvas equals --png', '' === (await shows(page, native('{Enter}').png)));
      check('at 800x560 the layout does not shift', (await layoutShift(page)) < 0.01);
      // A click on a choice, as a tap.
      await tap(page, 17, 10, 'click');
      check('a click on item 7 shows the overdue bars', '' === (await shows(page, native('{Enter}7').png)));
      // The room for the screen shrinks without a change of the window: the
      // key bar shown by its button, a message that takes a second line.
      const inStage = () => page.evaluate(() => {
        const c = document.getElementById('screen').getBoundingClientRect();
        const s = document.getElementById('stage').getBoundingClientRect();
        return c.top >= s.top && c.bottom <= s.bottom && c.left >= s.left && c.right <= s.right;
      });
      await page.setViewportSize({width: 700, height: 460});
      await page.click('#keys');
      await page.waitForTimeout(100);
      check('with the key bar shown the whole screen is on the page', await inStage());
      await page.click('#keys');
      await page.evaluate(() => { document.getElementById('status').textContent = 'A message as long as a refusal. '.repeat(4); });
      await page.waitForTimeout(100);
      check('with a long message the whole screen is on the page', await inStage());
      await context.close();
    },

    async keyboard(_, browser) {
      const context = await browser.newContext({acceptDownloads: true});
      const page = await open(context, {keys: '{Enter}'});
      page.on('filechooser', () => {});  // from now on file choosers are caught, not opened
      const focused = () => page.evaluate(() => document.activeElement.id);
      check('the screen has the focus at the start', (await focused()) === 'screen');
      // Tab reaches every control, and comes back to the screen.
      const order = [];
      for (let i = 0; i < 12 && !(order.length && (await focused()) === 'screen'); ++i) {
        await page.keyboard.press('Tab');
        order.push(await focused());
      }
      for (const id of ['open', 'download', 'reset', 'printouts', 'keys'])
        check(`Tab reaches #${id}`, order.includes(id), order.join(' '));
      check('Tab stops at nothing unseen', !order.includes('typed'), order.join(' '));
      // A button works with Enter and with Space, and gives the focus back.
      await page.focus('#keys');
      await page.keyboard.press('Enter');
      check('Enter on Keys shows the key bar', await shown(page, '#keybar'));
      check('the focus is back on the screen after a control', (await focused()) === 'screen');
      await page.focus('#keys');
      await page.keyboard.press(' ');
      check('Space on Keys hides it again', !(await shown(page, '#keybar')));
      await page.focus('#open');
      const [chooser] = await Promise.all([page.waitForEvent('filechooser', {timeout}), page.keyboard.press('Enter')]);
      check('Enter on Open lists… opens the file chooser', chooser.isMultiple());
      await page.focus('#download');
      const [download] = await Promise.all([page.waitForEvent('download', {timeout}), page.keyboard.press(' ')]);
      check('Space on Download files downloads them', download.suggestedFilename() === 'drawstat-files.zip');
      // The printouts choice: changed by an arrow, then the arrows are the program's again.
      await page.focus('#printouts');
      await page.keyboard.press('ArrowDown');
      const chosen = await page.evaluate(() => [document.getElementById('printouts').value, document.activeElement.id]);
      await page.keyboard.press('ArrowUp');
      const still = await page.evaluate(() => document.getElementById('printouts').value);
      check('the printouts choice gives the focus back once chosen', chosen.join() === 'print,screen' &&
        still === 'print', chosen.join() + ' ' + still);
      // Keys the program uses are its own; the browser keeps the others.
      const taken = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const press = (key, more = {}) => !canvas.dispatchEvent(new KeyboardEvent('keydown',
          {key, bubbles: true, cancelable: true, ...more}));
        return {
          program: ['F1', 'ArrowUp', 'ArrowDown', 'PageDown', 'Home', 'Escape', 'Enter', 'Backspace', '5', 'p', ' ']
            .filter((k) => !press(k)),
          browser: [['F5'], ['F5', {ctrlKey: true}], ['F11'], ['F12'], ['F3'], ['F6'], ['F7'], ['ArrowLeft', {altKey: true}],
            ['d', {altKey: true}], ['f', {altKey: true}], ['Tab'], ['r', {ctrlKey: true}]]
            .filter(([k, m]) => press(k, m)).map(([k, m]) => (m ? Object.keys(m)[0] + '+' : '') + k),
        };
      });
      check('the program gets the keys it uses', taken.program.length === 0, 'not taken: ' + taken.program);
      check('the browser keeps its keys', taken.browser.length === 0, 'taken: ' + taken.browser);
      await context.close();
    },

    async screenReader(_, browser) {
      const context = await browser.newContext();
      const tree = async (page) => {
        const cdp = await context.newCDPSession(page);
        const {nodes} = await cdp.send('Accessibility.getFullAXTree');
        return nodes.filter((n) => !n.ignored).map((n) => (n.name && n.name.value) || '').join('\n');
      };
      // Text screens as text, pictures by their figures.
      for (const [name, keys, want] of [
        ['the main menu', '{Enter}', nativeRows('{Enter}').filter((r) => / \* /.test(r))],
        ['the chart', '{Enter}51', nativeRows('{Enter}51').slice(3, 20).filter((r) => /\d/.test(r))],
        ['the overdue bars', '{Enter}7', ['Drawings since each number last came up: 1: ']],
        ['the grid', '{Enter}1', ['07/15/00: ']],
        ['the logo', '', ['Quick pick: ']],
        ['the end', '{Enter}8{Esc}{Enter}', ['Drawstat has ended']],
      ]) {
        const page = await open(context, {keys});
        if (keys.endsWith('{Esc}{Enter}')) await page.waitForFunction(() => window.drawstatPage.ended, null, {timeout});
        await page.waitForTimeout(100);
        const text = await tree(page);
        const missing = want.map((r) => r.trimEnd()).filter((r) => !text.includes(r));
        check(`the accessibility tree holds ${name}`, want.length > 0 && missing.length === 0,
          'missing: ' + JSON.stringify(missing.slice(0, 3)));
        await page.close();
      }
      // What changes is said politely.
      const page = await open(context, {keys: '{Enter}'});
      const live = await page.evaluate(() => document.getElementById('screen-text').getAttribute('aria-live'));
      check('the screen text is a polite live region', live === 'polite');
      await page.close();
      await context.close();
    },

    // On a phone, with the key bar, and while a line is typed.
    async axe(_, browser) {
      const results = [];
      const desktop = await browser.newContext();
      const phone = await browser.newContext({viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true});
      for (const [context, keys, keyBar] of [[desktop, '{Enter}', false], [desktop, '{Enter}1', true],
        [phone, '', false], [phone, '{Enter}2', false]]) {
        const page = await open(context, {keys});
        if (keyBar) await page.click('#keys');
        await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
        const found = await page.evaluate(async () => (await window.axe.run(document)).violations
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
        results.push(...found.map((f) => `${keys}: ${f}`));
        await page.close();
      }
      check('axe-core finds no violation', results.length === 0, results.join('; '));
      await desktop.close();
      await phone.close();
    },
  };
}
