// The page around drawstat's canvas: the program's options from the
// address, the keys, the picture on the canvas, the speaker, printouts, and
// the buttons beside it; its folder is folder.js's, its runs program.js's.
// The program's side of each call is src/front/web/web_front_end.cpp.

import {cp437} from './cp437.js';
import {Folder, FOLDER} from './folder.js';
import {wireKeyBar} from './key_bar.js';
import {forProgram} from './keys.js';
import {checkTakenOver, openLists} from './lists.js';
import {startOffline} from './offline.js';
import {attachPointer} from './pointer.js';
import {running, start, stop} from './program.js';
import {fitPicture} from './scale.js';
import {ScreenText} from './screen_text.js';
import {Speaker} from './speaker.js';
import {zip} from './zip.js';

const PRINTER = '/print/printout.txt';
const DATA_FILES = ['WINNGNOS.TXT', 'PRETEST.TXT', 'WINUMS.DTA', 'BALL_SET.DTA'];

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const say = (text) => { document.getElementById('status').textContent = text; };
const speaker = new Speaker();

// What the page has done, for its tests and measurements (times in
// milliseconds since the page began to load); `runs` counts the program's
// runs (the counts of the run under way start from 0), `openings` the lists
// opened or refused.
const state = window.drawstatPage = {runs: 0, openings: 0, frames: 0, settles: 0, ended: false, status: null,
  message: '', firstFrameAt: 0, lastFrameAt: 0, firstSettleAt: 0, keyAt: 0, keyFrameAt: 0, printouts: 0};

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
const keyBar = wireKeyBar({bar: document.getElementById('keybar'), toggle: document.getElementById('keys'),
  field: document.getElementById('typed'), type: typeKey, done: focusScreen});
attachPointer(canvas, {screen: () => screen, type: typeKey, typing: () => keyBar.raise()});
function told(now) {
  const typing = screen && screen.typing;
  screen = now;
  state.screen = now;
  screenText.show(now);
  keyBar.show(now);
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
const stage = document.getElementById('stage');
const fit = () => fitPicture(canvas, stage);
window.addEventListener('resize', fit);  // also a new device pixel ratio
// The stage also shrinks with the window unchanged: the key bar shown, a
// message that takes a second line in the header.
new ResizeObserver(fit).observe(stage);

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
function ended(status, message) {
  Object.assign(state, {status, message});
  if (message) say('Drawstat has ended: ' + message);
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
  keyBar.show(null);  // no key reaches an ended run
  screenText.show({lines: ['Drawstat has ended' + (message ? ': ' + message : '.')]});  // what the canvas now says
  const again = document.getElementById('again');
  again.hidden = false;
  again.focus();
  state.ended = true;
}

// ---- The buttons. Open, Reset and Start again start the program again
// inside the page; Start again without the address's key script.
let folder = null;
const exists = (FS, file) => FS.analyzePath(file).exists;
async function openAndStart(files) {
  if (!folder) return;
  say('Reading ' + [...files].map((f) => f.name).join(' and ') + '…');
  const {opened, message} = await openLists(files, folder);
  if (opened) await run();
  say(message);
  state.openings++;
}
const picker = document.getElementById('picker');
document.getElementById('open').onclick = () => picker.click();
picker.onchange = () => {
  openAndStart([...picker.files]);
  picker.value = '';  // the same file may be opened again
};
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  openAndStart([...e.dataTransfer.files]);
});
function downloadFiles() {
  const r = running();
  if (!r || !r.FS) return;
  saveAs('drawstat-files.zip', zip(DATA_FILES.filter((n) => exists(r.FS, FOLDER + '/' + n))
    .map((n) => [n, r.FS.readFile(FOLDER + '/' + n)])));
}
document.getElementById('download').onclick = downloadFiles;

// Reset asks first, saying what it removes, with the download at hand.
const resetDialog = document.getElementById('reset-dialog');
resetDialog.addEventListener('keydown', (e) => e.stopPropagation());  // the dialog's keys are its own
resetDialog.addEventListener('close', () => canvas.focus());
document.getElementById('reset').onclick = async () => {
  if (!folder) return;
  const names = await folder.keptNames();
  document.getElementById('reset-what').textContent = names.length
    ? 'Reset removes what this browser keeps for Drawstat here: ' + names.join(', ') +
      ' (the lists you opened and the files the program wrote), and starts the program again on the installation files.'
    : 'This browser keeps nothing for Drawstat here yet: Reset starts the program again on the installation files.';
  resetDialog.showModal();
};
document.getElementById('reset-download').onclick = downloadFiles;
document.getElementById('reset-cancel').onclick = () => resetDialog.close();
document.getElementById('reset-confirm').onclick = async () => {
  resetDialog.close();
  const problem = await folder.reset();
  await run();
  say(problem ? 'The kept files could not be removed: ' + problem + '.' : 'Back to the installation files.');
};
document.getElementById('again').onclick = () => run(false);
for (const b of document.querySelectorAll('header button')) b.addEventListener('click', () => {
  b.blur();
  canvas.focus();
});
fit();

// ---- The program.
const params = new URLSearchParams(location.search);
const calls = {
  show,
  showKept,
  takeKey: () => keys.shift(),
  wait,
  yield: yieldToPage,
  sound: (pairs) => speaker.play(pairs),
  settle: () => {
    if (!state.settles++) state.firstSettleAt = performance.now();
    const {FS} = running();
    takePrintout(FS);
    folder.keepWritten(FS);
  },
  ended,
  screen: told,
};
// Starts a run on the folder as it is kept now, with the address's key
// script unless `scripted` is false.
async function run(scripted = true) {
  const args = ['--folder=' + FOLDER, '--printer=' + PRINTER];
  if (scripted && params.has('keys')) args.push('--keys=' + params.get('keys'));
  if (params.has('clock')) args.push('--clock=' + params.get('clock'));
  stop();
  keys.length = 0;  // typed for the run before
  if (wake) wake();  // the run before leaves its wait, and ends there
  Object.assign(state, {runs: state.runs + 1, frames: 0, settles: 0, ended: false, status: null, message: ''});
  document.getElementById('again').hidden = true;
  focusScreen();  // each run starts with the keys its own
  try {
    const files = await folder.contents();
    await start(args, (FS) => {
      FS.mkdir('/print');
      folder.lay(FS, files);
    }, calls, (what) => say('The program failed: ' + what));
  } catch (e) {
    say('The program could not be started: ' + e);
  }
}
Folder.open(say).then(async (f) => {
  folder = f;
  if (folder.takenOver) say(await checkTakenOver(folder));
  run();
});
startOffline();
