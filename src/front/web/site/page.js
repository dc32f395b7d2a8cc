// The page around drawstat's canvas: the program's options from the
// address, its folder (the installation files of the site, then what the
// browser keeps), the keys, the picture on the canvas, the speaker,
// printouts, and the buttons beside it. The program's side of each call is
// src/front/web/web_front_end.cpp.

import {cp437} from './cp437.js';
import {buildKeyBar} from './key_bar.js';
import {forProgram} from './keys.js';
import {attachPointer} from './pointer.js';
import {fitPicture} from './scale.js';
import {ScreenText} from './screen_text.js';
import {Speaker} from './speaker.js';
import {openStore} from './stored_files.js';
import {zip} from './zip.js';

const FOLDER = '/drawstat';
const PRINTER = '/print/printout.txt';
const DATA_FILES = ['WINNGNOS.TXT', 'PRETEST.TXT', 'WINUMS.DTA', 'BALL_SET.DTA'];
const LISTS = ['WINNGNOS.TXT', 'PRETEST.TXT'];
// Lists just opened are on trial until the program has read them: the lists
// before them are kept under this prefix, and come back if it refuses them.
const BEFORE = 'before:';
const ON_TRIAL = 'drawstat-lists-on-trial';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const say = (text) => { document.getElementById('status').textContent = text; };
const speaker = new Speaker();

// What the page has done, for its tests and measurements (times in
// milliseconds since the page began to load).
const state = window.drawstatPage = {frames: 0, settles: 0, ended: false, status: null, message: '', firstFrameAt: 0,
  lastFrameAt: 0, firstSettleAt: 0, keyAt: 0, keyFrameAt: 0, printouts: 0};

// ---- The program's folder.
let store = null;
let known = new Map();  // name -> "mtime size" of each file as last kept
const path = (name) => FOLDER + '/' + name;
const exists = (FS, file) => FS.analyzePath(file).exists;

function folderStamps(FS) {
  const stamps = new Map();
  for (const name of FS.readdir(FOLDER)) {
    if (name === '.' || name === '..') continue;
    const st = FS.stat(path(name));
    if (FS.isFile(st.mode)) stamps.set(name, st.mtime.getTime() + ' ' + st.size);
  }
  return stamps;
}

async function prepareFolder(FS) {
  FS.mkdir(FOLDER);
  FS.mkdir('/print');
  const names = await (await fetch('files/index.json')).json();
  await Promise.all(names.map(async (name) => {
    const response = await fetch('files/' + encodeURIComponent(name));
    if (!response.ok) throw new Error('files/' + name + ': ' + response.status);
    FS.writeFile(path(name), new Uint8Array(await response.arrayBuffer()));
  }));
  store = await openStore();
  if (!store) say('This browser keeps no files: what the program writes is gone after a reload.');
  for (const [name, bytes] of store ? await store.all() : []) {
    if (name.startsWith(BEFORE)) continue;
    if (bytes) FS.writeFile(path(name), bytes);
    else if (exists(FS, path(name))) FS.unlink(path(name));
  }
  known = folderStamps(FS);
}

// The program waits for a key: what it has written since is kept.
function keepWritten(FS) {
  const now = folderStamps(FS);
  const changes = [];
  for (const [name, s] of now) if (known.get(name) !== s) changes.push([name, FS.readFile(path(name))]);
  for (const name of known.keys()) if (!now.has(name)) changes.push([name, null]);
  known = now;
  if (!store || !changes.length) return;
  // WINUMS.DTA is made (whole) only from a list the program could read.
  if (sessionStorage.getItem(ON_TRIAL) && changes.some(([name]) => name === 'WINUMS.DTA')) {
    sessionStorage.removeItem(ON_TRIAL);
    store.remove(LISTS.map((n) => BEFORE + n));
  }
  store.put(changes).catch((e) => say('The files could not be kept: ' + e));
}

// ---- Printouts: what the program printed since it last waited, as a
// download or through the browser's print dialog.
function saveAs(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

function takePrintout(FS) {
  if (!exists(FS, PRINTER)) return;
  const bytes = FS.readFile(PRINTER);
  FS.unlink(PRINTER);
  if (!bytes.length) return;
  state.printouts++;
  if (document.getElementById('printouts').value !== 'print') {
    saveAs('printout.txt', new Blob([bytes], {type: 'text/plain'}));
    return;
  }
  const frame = document.createElement('iframe');
  frame.style.display = 'none';
  frame.srcdoc = '<pre style="font: 10pt monospace"></pre>';
  frame.onload = () => {
    frame.contentDocument.querySelector('pre').textContent = cp437(bytes).replace(/\r\n/g, '\n');
    frame.contentWindow.print();
    setTimeout(() => frame.remove(), 1000);
  };
  document.body.append(frame);
}

// ---- Keys: while the screen has the focus, the keys the program uses
// (keys.js) go to it, and Alt+Enter is the full screen; the rest stay the
// browser's, and the page's controls keep theirs.
const keys = [];
let wake = null;
function typeKey(key, code = '', modifiers = 0) {
  if (state.ended) return;
  speaker.start();
  [state.keyAt, state.keyFrameAt] = [performance.now(), 0];
  keys.push({key, code, modifiers});
  if (wake) wake();
}
const focusScreen = () => canvas.focus({preventScroll: true});
document.addEventListener('keydown', (e) => {
  if (state.ended || e.target !== canvas) return;
  if (e.key === 'Enter' && e.altKey) {
    e.preventDefault();
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById('stage').requestFullscreen().catch(() => {});
    return;
  }
  if (!forProgram(e)) return;
  e.preventDefault();
  typeKey(e.key, e.code, e.shiftKey ? 1 : 0);
});

// ---- The screen as text, its choices under the pointer, the key bar.
let screen = null;
const screenText = new ScreenText(document.getElementById('screen-text'));
const keyBar = buildKeyBar({bar: document.getElementById('keybar'), toggle: document.getElementById('keys'),
  field: document.getElementById('typed'), type: typeKey, done: focusScreen});
attachPointer(canvas, {screen: () => screen, type: typeKey, typing: () => keyBar.raise()});
function told(now) {
  const typing = screen && screen.typing;
  screen = now;
  state.screen = now;
  screenText.show(now);
  if (now.typing !== typing) keyBar.typing(now.typing);
}
document.getElementById('printouts').addEventListener('change', focusScreen);

// Waits for a key, or `ms` (none when negative).
function wait(ms) {
  return new Promise((resolve) => {
    if (keys.length) return resolve();
    const timer = ms >= 0 ? setTimeout(() => wake(), ms) : null;
    wake = () => {
      wake = null;
      clearTimeout(timer);
      resolve();
    };
  });
}

// A yield that lets the page draw and take events, without the wait of the
// shortest timer.
const channel = new MessageChannel(), yielded = [];
channel.port1.onmessage = () => yielded.shift()();
const yieldToPage = () => new Promise((resolve) => {
  yielded.push(resolve);
  channel.port2.postMessage(0);
});

// ---- The picture: the canvas is the picture's own size, shown as large as
// fits (scale.js).
const fit = () => fitPicture(canvas, document.getElementById('stage'));
window.addEventListener('resize', fit);

const pictures = [];  // the screen's picture in each half of the blink cycles, as drawn
function showKept(slot) {
  const image = pictures[slot];
  if (canvas.width !== image.width || canvas.height !== image.height) {
    canvas.width = image.width;
    canvas.height = image.height;
    fit();
  }
  context.putImageData(image, 0, 0);
  state.lastFrameAt = performance.now();
  if (!state.frames++) state.firstFrameAt = state.lastFrameAt;
  if (state.keyAt && !state.keyFrameAt) state.keyFrameAt = state.lastFrameAt;
}
function show(bytes, width, height, slot) {
  pictures[slot] = new ImageData(new Uint8ClampedArray(bytes.buffer), width, height);
  showKept(slot);
}

// ---- The end.
async function ended(status, message) {
  Object.assign(state, {status, message});
  if (status !== 0 && store && sessionStorage.getItem(ON_TRIAL)) {
    sessionStorage.removeItem(ON_TRIAL);
    const before = [...(await store.all())].filter(([name]) => name.startsWith(BEFORE));
    await store.put(before.map(([name, bytes]) => [name.slice(BEFORE.length), bytes]));
    say('The program refused the lists you opened' + (message ? ': ' + message : '') +
      '. The lists before them are back.');
  }
  context.fillStyle = 'rgba(0, 0, 0, 0.8)';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = '#fff';
  context.textAlign = 'center';
  context.font = Math.round(canvas.height / 16) + 'px sans-serif';
  context.fillText('Drawstat has ended', canvas.width / 2, canvas.height * 0.4);
  if (message) {
    context.font = Math.round(canvas.height / 32) + 'px sans-serif';
    context.fillText(message, canvas.width / 2, canvas.height * 0.5, canvas.width * 0.95);
  }
  const again = document.getElementById('again');
  again.hidden = false;
  again.focus();
  state.ended = true;
}

// ---- The buttons.
async function openLists(files) {
  const lists = [];
  for (const f of files) {
    const name = f.name.toUpperCase();
    if (!LISTS.includes(name)) return say(f.name + ' is not one of the lists (' + LISTS.join(', ') + ')');
    lists.push([name, new Uint8Array(await f.arrayBuffer())]);
  }
  if (!lists.length) return;
  if (!store) return say('This browser keeps no files: the lists cannot be opened.');
  const FS = Module.FS;
  const before = LISTS.map((n) => [BEFORE + n, exists(FS, path(n)) ? FS.readFile(path(n)) : null]);
  await store.put(before.concat(lists));
  sessionStorage.setItem(ON_TRIAL, '1');
  location.reload();  // the program starts again on them, and reads them itself
}
const picker = document.getElementById('picker');
document.getElementById('open').onclick = () => picker.click();
picker.onchange = () => openLists(picker.files);
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  openLists(e.dataTransfer.files);
});
document.getElementById('download').onclick = () => {
  const FS = Module.FS;
  saveAs('drawstat-files.zip', zip(DATA_FILES.filter((n) => exists(FS, path(n))).map((n) => [n, FS.readFile(path(n))])));
};
document.getElementById('reset').onclick = async () => {
  if (store) await store.put([], true);
  location.reload();
};
document.getElementById('again').onclick = () => location.reload();
for (const b of document.querySelectorAll('header button')) b.addEventListener('click', () => {
  b.blur();
  canvas.focus();
});
fit();
focusScreen();

// ---- The program.
const params = new URLSearchParams(location.search);
const args = ['--folder=' + FOLDER, '--printer=' + PRINTER];
if (params.has('keys')) args.push('--keys=' + params.get('keys'));
if (params.has('clock')) args.push('--clock=' + params.get('clock'));
window.Module = {
  arguments: args,
  preRun: [() => {
    Module.addRunDependency('folder');
    prepareFolder(Module.FS).then(() => Module.removeRunDependency('folder'),
      (e) => say('The installation files could not be loaded: ' + e));
  }],
  // A tab has no users to keep files from: the permission bits stop nobody
  // (and the web build's libc, whose umask is always 0777, leaves none on
  // what the program writes).
  onRuntimeInitialized: () => { Module.FS.ignorePermissions = true; },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: (what) => say('The program failed: ' + what),
  drawstat: {
    show,
    showKept,
    takeKey: () => keys.shift(),
    wait,
    yield: yieldToPage,
    sound: (pairs) => speaker.play(pairs),
    settle: () => {
      if (!state.settles++) state.firstSettleAt = performance.now();
      takePrintout(Module.FS);
      keepWritten(Module.FS);
    },
    ended,
    screen: told,
  },
};
const program = document.createElement('script');
program.src = 'drawstat.js';
document.body.append(program);
