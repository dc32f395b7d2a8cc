// The program's runs in this tab. Each run is a fresh instance of the
// module (its own memory and folder), so that Open, Reset and Start again
// start the program again inside the page, without a reload, and with the
// server gone. A run that is replaced stops at its next wait: the calls it
// still makes into the page do nothing, and its waits never end.

// The module's script and its wasm, fetched (after the page is drawn) and
// compiled once for every instance.
let script = null, compiled = null;
function wasm() {
  compiled ??= (async () => {
    const response = await fetch('drawstat.wasm');
    if (!response.ok) throw new Error('drawstat.wasm: ' + response.status);
    // A server that gives the wasm another type: compiled from its bytes.
    if (response.headers.get('content-type') !== 'application/wasm') {
      return WebAssembly.compile(await response.arrayBuffer());
    }
    return WebAssembly.compileStreaming(response);
  })();
  compiled.catch(() => { compiled = null; });
  return compiled;
}

async function instance(options) {
  if (!script) {
    script = import('./drawstat.js');
    script.catch(() => { script = null; });
  }
  const [module, {default: createDrawstat}] = await Promise.all([wasm(), script]);
  return createDrawstat({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    ...options,
  });
}

// The refusal of `lists` (a Map of name to bytes: WINNGNOS.TXT and
// PRETEST.TXT) in the program's own words, '' when it takes them: its
// readers run on them in an instance that runs no program.
export async function refusalOf(lists) {
  const checker = await instance({noInitialRun: true});
  checker.FS.mkdir('/check');
  for (const [name, bytes] of lists) checker.FS.writeFile('/check/' + name, bytes);
  return checker.UTF8ToString(checker._drawstat_check_lists());
}

let current = null;

// The run under way stops at its next wait (or at once, when it waits).
export function stop() {
  if (current) current.stopped = true;
}

// Starts a run with `args`, its folder made by `lay(FS)`, calling `calls`
// (Module.drawstat of web_front_end.cpp); the run before it stops. Resolves
// to the run (its module, and the module's FS) once it has started.
export async function start(args, lay, calls, onAbort) {
  stop();
  const run = {stopped: false, module: null, FS: null};
  current = run;
  const never = new Promise(() => {});
  const guarded = {};
  for (const [name, call] of Object.entries(calls)) {
    const waits = name === 'wait' || name === 'yield';
    guarded[name] = (...args) => (run.stopped ? (waits ? never : undefined) : call(...args));
  }
  await instance({
    arguments: args,
    preRun: [(m) => {
      lay(m.FS);
      [run.module, run.FS] = [m, m.FS];
    }],
    // A tab has no users to keep files from: the permission bits stop
    // nobody (and the web build's libc, whose umask is always 0777, leaves
    // none on what the program writes).
    onRuntimeInitialized: () => { run.FS.ignorePermissions = true; },
    onAbort: (what) => { if (!run.stopped) onAbort(what); },
    drawstat: guarded,
  });
  return run;
}

// The run under way, or null.
export const running = () => current;
