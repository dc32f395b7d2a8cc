// The page around drawstat's canvas: the program's options from the
// address, its files in the browser's storage, the keys, the speaker, the
// picture on the canvas, printouts, and the buttons beside it. The program's
// side of each call is src/front/web/web_front_end.cpp.
'use strict';
(() => {
  const FOLDER = '/drawstat';
  const PRINTER = '/print/printout.txt';
  const DATA_FILES = ['WINNGNOS.TXT', 'PRETEST.TXT', 'WINUMS.DTA', 'BALL_SET.DTA'];
  const LISTS = ['WINNGNOS.TXT', 'PRETEST.TXT'];
  // Lists just opened are on trial until the program has read them: their
  // predecessors are kept under this prefix, and come back if it refuses them.
  const BEFORE = 'before:';
  const ON_TRIAL = 'drawstat-lists-on-trial';
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const statusLine = document.getElementById('status');
  const say = (text) => { statusLine.textContent = text; };

  // What the page has done, for its tests and measurements.
  // (Times in milliseconds since the page began to load.)
  const state = window.drawstatPage = {frames: 0, settles: 0, ended: false, status: null, message: '', firstFrameAt: 0,
    lastFrameAt: 0, firstSettleAt: 0, keyAt: 0, keyFrameAt: 0, printouts: 0};

  // ---- The files: the installation files of the site, then what the
  // browser keeps (IndexedDB), written whole in one transaction each time.
  let db = null;
  let known = new Map();  // name -> "mtime size" as last kept
  function openDb() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open('drawstat', 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
    });
  }
  function kept() {
    return new Promise((resolve, reject) => {
      const files = new Map();
      const cursor = db.transaction('files').objectStore('files').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return resolve(files);
        files.set(c.key, c.value);
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
  }
  // Puts each [name, bytes] (null: the file is gone); done once stored.
  function keep(changes, clear = false) {
    if (!db) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const tx = db.transaction('files', 'readwrite');
      const store = tx.objectStore('files');
      if (clear) store.clear();
      for (const [name, bytes] of changes) store.put(bytes, name);
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }
  function stamp(FS, path) {
    const st = FS.stat(path);
    return FS.isFile(st.mode) ? st.mtime.getTime() + ' ' + st.size : null;
  }
  function folderStamps(FS) {
    const stamps = new Map();
    for (const name of FS.readdir(FOLDER)) {
      const s = name === '.' || name === '..' ? null : stamp(FS, FOLDER + '/' + name);
      if (s) stamps.set(name, s);
    }
    return stamps;
  }
  async function prepareFiles(FS) {
    FS.mkdir(FOLDER);
    FS.mkdir('/print');
    const names = await (await fetch('files/index.json')).json();
    await Promise.all(names.map(async (name) => {
      const response = await fetch('files/' + encodeURIComponent(name));
      if (!response.ok) throw new Error('files/' + name + ': ' + response.status);
      FS.writeFile(FOLDER + '/' + name, new Uint8Array(await response.arrayBuffer()));
    }));
    db = await openDb();
    if (!db) say('This browser keeps no files: what the program writes is gone after a reload.');
    else {
      for (const [name, bytes] of await kept()) {
        if (name.startsWith(BEFORE)) continue;
        if (bytes) FS.writeFile(FOLDER + '/' + name, bytes);
        else if (FS.analyzePath(FOLDER + '/' + name).exists) FS.unlink(FOLDER + '/' + name);
      }
    }
    known = folderStamps(FS);
  }
  // The program waits: what it has written since is kept.
  function keepWritten(FS) {
    const now = folderStamps(FS);
    const changes = [];
    for (const [name, s] of now) if (known.get(name) !== s) changes.push([name, FS.readFile(FOLDER + '/' + name)]);
    for (const name of known.keys()) if (!now.has(name)) changes.push([name, null]);
    known = now;
    // WINUMS.DTA is made whole only from lists the program could read.
    if (changes.some(([name]) => name === 'WINUMS.DTA')) sessionStorage.removeItem(ON_TRIAL);
    if (changes.length) keep(changes).catch((e) => say('The files could not be kept: ' + e));
  }

  // ---- Printouts: what the program printed since, as a download or the
  // browser's print dialog.
  const CP437_UPPER = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';
  const cp437 = (bytes) => Array.from(bytes, (b) => (b < 128 ? String.fromCharCode(b) : CP437_UPPER[b - 128])).join('');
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
    if (!FS.analyzePath(PRINTER).exists) return;
    const bytes = FS.readFile(PRINTER);
    FS.unlink(PRINTER);
    if (!bytes.length) return;
    state.printouts++;
    if (document.getElementById('printouts').value === 'print') {
      const frame = document.createElement('iframe');
      frame.style.display = 'none';
      frame.srcdoc = '<pre style="font: 10pt monospace"></pre>';
      frame.onload = () => {
        frame.contentDocument.querySelector('pre').textContent = cp437(bytes).replace(/\r\n/g, '\n');
        frame.contentWindow.print();
        setTimeout(() => frame.remove(), 1000);
      };
      document.body.append(frame);
    } else {
      saveAs('printout.txt', new Blob([bytes], {type: 'text/plain'}));
    }
  }

  // ---- Download files: one ZIP (stored, no compression) of the data files.
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc32 = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  function zip(entries) {
    const parts = [], central = [];
    let offset = 0;
    const header = (size) => new DataView(new ArrayBuffer(size));
    for (const [name, bytes] of entries) {
      const nameBytes = new TextEncoder().encode(name), crc = crc32(bytes);
      const local = header(30);
      [[0, 0x04034b50, 4], [4, 10, 2], [14, crc, 4], [18, bytes.length, 4], [22, bytes.length, 4],
        [26, nameBytes.length, 2]].forEach(([at, v, n]) => (n === 4 ? local.setUint32(at, v, true) : local.setUint16(at, v, true)));
      const entry = header(46);
      [[0, 0x02014b50, 4], [4, 20, 2], [6, 10, 2], [16, crc, 4], [20, bytes.length, 4], [24, bytes.length, 4],
        [28, nameBytes.length, 2], [42, offset, 4]].forEach(([at, v, n]) => (n === 4 ? entry.setUint32(at, v, true) : entry.setUint16(at, v, true)));
      parts.push(local, nameBytes, bytes);
      central.push(entry, nameBytes);
      offset += 30 + nameBytes.length + bytes.length;
    }
    const size = central.reduce((n, p) => n + p.byteLength, 0);
    const end = header(22);
    [[0, 0x06054b50, 4], [8, entries.length, 2], [10, entries.length, 2], [12, size, 4], [16, offset, 4]]
      .forEach(([at, v, n]) => (n === 4 ? end.setUint32(at, v, true) : end.setUint16(at, v, true)));
    return new Blob([...parts, ...central, end], {type: 'application/zip'});
  }

  // ---- Keys: the page keeps F1, Tab, the arrows and the rest from the
  // browser; Ctrl and Meta with other keys stay the browser's.
  const keys = [];
  let wake = null;
  const wakeUp = () => { if (wake) wake(); };
  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLSelectElement || e.target instanceof HTMLInputElement) return;
    const functionKey = /^F\d+$/.test(e.key);
    if ((e.ctrlKey || e.metaKey) && !functionKey) return;
    if (['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock'].includes(e.key)) return;
    e.preventDefault();
    startAudio();
    if (e.key === 'Enter' && e.altKey) {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.getElementById('stage').requestFullscreen().catch(() => {});
      return;
    }
    [state.keyAt, state.keyFrameAt] = [performance.now(), 0];
    keys.push({key: e.key, code: e.code,
      modifiers: (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0)});
    wakeUp();
  });

  // ---- The speaker: square waves through Web Audio, the audio context
  // made at the first key (as browsers ask) and suspended while quiet.
  let audio = null, volume = null, soundEnd = 0, sounding = [], quiet = null;
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    volume = audio.createGain();
    volume.gain.value = 0.08;
    volume.connect(audio.destination);
    audio.suspend();
  }
  function sound(pairs) {
    if (!audio) return;
    audio.resume();
    const now = audio.currentTime;
    // More than a moment behind the program: what lags is cut off.
    if (soundEnd - now > 0.5) {
      for (const o of sounding) o.stop();
      soundEnd = now;
    }
    let t = Math.max(now, soundEnd);
    sounding = sounding.filter((o) => o.endsAt > now);
    for (let i = 0; i < pairs.length; i += 2) {
      const [hertz, seconds] = [pairs[i], pairs[i + 1]];
      if (hertz > 0 && hertz < audio.sampleRate / 2) {
        const o = audio.createOscillator();
        o.type = 'square';
        o.frequency.value = hertz;
        o.connect(volume);
        o.start(t);
        o.stop(t + seconds);
        o.endsAt = t + seconds;
        sounding.push(o);
      }
      t += seconds;
    }
    soundEnd = t;
    clearTimeout(quiet);
    quiet = setTimeout(() => audio.suspend(), (soundEnd - now) * 1000 + 200);
  }

  // ---- The picture: the canvas is the picture's own size, shown by the
  // largest whole factor of device pixels that fits, as the monitor shows it
  // (320x200 doubled both ways, 640x200 doubled in height).
  function fit() {
    const w = canvas.width, h = canvas.height;
    const sx = w <= 320 ? 2 : 1, sy = h <= 200 ? 2 : 1;
    const stage = document.getElementById('stage'), dpr = window.devicePixelRatio || 1;
    const k = Math.max(1, Math.floor(Math.min((stage.clientWidth * dpr) / (w * sx), (stage.clientHeight * dpr) / (h * sy))));
    canvas.style.width = (w * sx * k) / dpr + 'px';
    canvas.style.height = (h * sy * k) / dpr + 'px';
  }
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

  async function ended(status, message) {
    Object.assign(state, {ended: true, status, message});
    if (status !== 0 && sessionStorage.getItem(ON_TRIAL)) {
      sessionStorage.removeItem(ON_TRIAL);
      const before = [...(await kept())].filter(([name]) => name.startsWith(BEFORE));
      await keep(before.map(([name, bytes]) => [name.slice(BEFORE.length), bytes]));
      say('The program refused the lists you opened' + (message ? ': ' + message : '') +
        '. The lists before them are back.');
      state.refused = true;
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
  }

  // A yield that lets the page draw and take events, without the wait of a
  // timer at its shortest.
  const channel = new MessageChannel(), yielded = [];
  channel.port1.onmessage = () => yielded.shift()();

  const args = ['--folder=' + FOLDER, '--printer=' + PRINTER];
  if (params.has('keys')) args.push('--keys=' + params.get('keys'));
  if (params.has('clock')) args.push('--clock=' + params.get('clock'));
  window.Module = {
    arguments: args,
    preRun: [() => {
      Module.addRunDependency('files');
      prepareFiles(Module.FS).then(() => Module.removeRunDependency('files'),
        (e) => say('The installation files could not be loaded: ' + e));
    }],
    // A tab has no users to keep files from: the permission bits (which the
    // program's libc, having no umask, leaves at none on what it writes)
    // stop nobody.
    onRuntimeInitialized: () => { Module.FS.ignorePermissions = true; },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => say('The program failed: ' + what),
    drawstat: {
      show,
      showKept,
      takeKey: () => keys.shift(),
      wait: (ms) => new Promise((resolve) => {
        if (keys.length) return resolve();
        const timer = ms >= 0 ? setTimeout(() => wake(), ms) : null;
        wake = () => { wake = null; clearTimeout(timer); resolve(); };
      }),
      yield: () => new Promise((resolve) => { yielded.push(resolve); channel.port2.postMessage(0); }),
      sound,
      settle: () => {
        if (!state.settles++) state.firstSettleAt = performance.now();
        takePrintout(Module.FS);
        keepWritten(Module.FS);
      },
      ended,
    },
  };

  // ---- The buttons.
  async function openLists(files) {
    const lists = [];
    for (const f of files) {
      const name = f.name.toUpperCase();
      if (!LISTS.includes(name)) {
        say(f.name + ' is not one of the lists (' + LISTS.join(', ') + ')');
        return;
      }
      lists.push([name, new Uint8Array(await f.arrayBuffer())]);
    }
    if (!lists.length) return;
    if (!db) return say('This browser keeps no files: the lists cannot be opened.');
    const FS = Module.FS;
    const before = LISTS.map((n) => [BEFORE + n, FS.analyzePath(FOLDER + '/' + n).exists ? FS.readFile(FOLDER + '/' + n) : null]);
    await keep(before.concat(lists));
    sessionStorage.setItem(ON_TRIAL, '1');
    location.reload();  // the program starts again on them, and reads them itself
  }
  const picker = document.getElementById('picker');
  document.getElementById('open').onclick = () => picker.click();
  picker.onchange = () => openLists(picker.files);
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    openLists(e.dataTransfer.files);
  });
  document.getElementById('download').onclick = () => {
    const FS = Module.FS;
    const entries = DATA_FILES.filter((n) => FS.analyzePath(FOLDER + '/' + n).exists).map((n) => [n, FS.readFile(FOLDER + '/' + n)]);
    saveAs('drawstat-files.zip', zip(entries));
  };
  document.getElementById('reset').onclick = async () => {
    await keep([], true);
    location.reload();
  };
  document.getElementById('again').onclick = () => location.reload();
  for (const b of document.querySelectorAll('button')) b.addEventListener('click', () => { b.blur(); canvas.focus(); });
  fit();
})();
