// The program's folder: the installation files of the site, then what the
// browser keeps for this copy of it (stored_files.js), then what this tab
// alone keeps where the browser keeps nothing or has no room. Each run of
// the program starts on a fresh folder made from these; what it writes is
// kept each time it waits for a key.

import {openStore, storageProblem} from './stored_files.js';

export const FOLDER = '/drawstat';
export const LISTS = ['WINNGNOS.TXT', 'PRETEST.TXT'];
const path = (name) => FOLDER + '/' + name;

// Fetched once: every later run, and every run offline, starts from them.
let installation = null;
function installationFiles() {
  installation ??= (async () => {
    const names = await (await fetch('files/index.json')).json();
    return new Map(await Promise.all(names.map(async (name) => {
      const response = await fetch('files/' + encodeURIComponent(name));
      if (!response.ok) throw new Error('files/' + name + ': ' + response.status);
      return [name, new Uint8Array(await response.arrayBuffer())];
    })));
  })();
  installation.catch(() => { installation = null; });  // tried again at the next run
  return installation;
}

function stamps(FS) {
  const found = new Map();
  for (const name of FS.readdir(FOLDER)) {
    if (name === '.' || name === '..') continue;
    const st = FS.stat(path(name));
    if (FS.isFile(st.mode)) found.set(name, st.mtime.getTime() + ' ' + st.size);
  }
  return found;
}

export class Folder {
  // `say` puts a message in the page.
  static async open(say) {
    const {store, problem, takenOver} = await openStore();
    if (problem) {
      say('Your files cannot be kept: ' + problem +
        '. What you open or the program writes is kept until this tab is closed.');
    }
    const folder = new Folder(store, say);
    folder.takenOver = takenOver;
    return folder;
  }

  constructor(store, say) {
    this.store = store;
    this.say = say;
    this.tab = new Map();  // name -> bytes (null: removed) kept by this tab alone
    this.known = new Map();  // name -> "mtime size" of each file of the run's folder as last kept
    this.problem = '';  // the browser's, last said of what the program wrote
  }

  // The files a run starts on, as a Map of name to bytes.
  async contents() {
    const files = new Map(await installationFiles());
    let kept = new Map();
    if (this.store) {
      try {
        kept = await this.store.all();
      } catch (e) {
        this.say('The files kept for this site cannot be read: ' + storageProblem(e) + '.');
      }
    }
    for (const [name, bytes] of [...kept, ...this.tab]) {
      if (name.startsWith('before:')) continue;  // left by earlier versions of the page
      if (bytes) files.set(name, bytes);
      else files.delete(name);
    }
    return files;
  }

  // Puts `files` in a run's folder (before it starts).
  lay(FS, files) {
    FS.mkdir(FOLDER);
    for (const [name, bytes] of files) FS.writeFile(path(name), bytes);
    this.known = stamps(FS);
  }

  // The program waits for a key: what it has written since is kept.
  keepWritten(FS) {
    const now = stamps(FS);
    const changes = [];
    for (const [name, s] of now) if (this.known.get(name) !== s) changes.push([name, FS.readFile(path(name))]);
    for (const name of this.known.keys()) if (!now.has(name)) changes.push([name, null]);
    this.known = now;
    if (changes.length) this.keep(changes).then((problem) => {
      // Said once, not at every wait.
      if (problem && problem !== this.problem) {
        this.say('What the program wrote is kept until this tab is closed: ' + problem + '.');
      }
      this.problem = problem;
    });
  }

  // Keeps each [name, bytes] in one step; where the browser will not, this
  // tab keeps them. Gives the browser's problem, or '' when it kept them.
  async keep(changes) {
    if (this.store) {
      try {
        await this.store.put(changes);
        for (const [name] of changes) this.tab.delete(name);
        return '';
      } catch (e) {
        for (const [name, bytes] of changes) this.tab.set(name, bytes);
        return storageProblem(e);
      }
    }
    for (const [name, bytes] of changes) this.tab.set(name, bytes);
    return 'this browser keeps no files here';
  }

  // The names of what the browser (or this tab) keeps for the program.
  async keptNames() {
    let kept = new Map();
    try {
      if (this.store) kept = await this.store.all();
    } catch (e) {
      // Nothing to name: Reset clears it all the same.
    }
    return [...new Set([...kept.keys(), ...this.tab.keys()])].filter((name) => !name.startsWith('before:')).sort();
  }

  // The installation's files in place of the kept `names`.
  async forget(names) {
    for (const name of names) this.tab.delete(name);
    if (this.store) await this.store.remove(names).catch(() => {});
  }

  // Back to the installation files; gives the browser's problem, or ''.
  async reset() {
    this.tab.clear();
    if (!this.store) return '';
    try {
      await this.store.put([], true);
      return '';
    } catch (e) {
      return storageProblem(e);
    }
  }
}
