// The files the browser keeps for the program (IndexedDB): one entry per
// file, its whole bytes (null: the program removed it), each change made in
// one transaction, so that a closed tab leaves every file as it was before
// or after, never half written. Each copy of the site (each path on a
// server) has a store of its own.

// A store's failure in plain words: what the browser refused, for a message.
export function storageProblem(e) {
  const name = e && e.name;
  if (name === 'QuotaExceededError') return 'the browser has no more room for this site\'s files';
  if (name === 'DataCloneError' || name === 'UnknownError') return 'the browser could not keep files this large';
  return 'the browser refused to keep the files (' + (name || e) + ')';
}

// The store of this copy of the site, or null with the problem when the
// browser keeps none (a private window of some browsers, storage blocked);
// takenOver: the files of an earlier version of the page were taken over.
export async function openStore() {
  const site = new URL('.', location.href).pathname;
  const opened = await openDatabase('drawstat ' + site, true);
  if (!opened.db) return {store: null, problem: opened.problem};
  const store = new StoredFiles(opened.db);
  return {store, takenOver: opened.created && await takeOver(store)};
}

function openDatabase(name, create) {
  return new Promise((resolve) => {
    let request, created = false;
    try {
      request = indexedDB.open(name, 1);
    } catch (e) {
      resolve({problem: 'this browser keeps no files here'});
      return;
    }
    request.onupgradeneeded = () => {
      if (!create) return request.transaction.abort();
      request.result.createObjectStore('files');
      created = true;
    };
    request.onsuccess = () => resolve({db: request.result, created});
    request.onerror = () => resolve({problem: storageProblem(request.error)});
    request.onblocked = () => resolve({problem: 'another tab of this site holds the browser\'s storage'});
  });
}

// Earlier versions of the page kept the files of every copy of the site in
// one store: a new store starts from what that one holds. Lists still on
// trial there (under "before:", the lists before them) count as not taken.
async function takeOver(store) {
  const old = await openDatabase('drawstat', false);
  if (!old.db) return false;
  try {
    const files = await new StoredFiles(old.db).all();
    const taken = new Map([...files].filter(([name]) => !name.startsWith('before:')));
    for (const [name, bytes] of files) if (name.startsWith('before:')) taken.set(name.slice(7), bytes);
    await store.put([...taken]);
    return taken.size > 0;
  } catch (e) {
    return false;  // what cannot be taken over stays where it is
  } finally {
    old.db.close();
  }
}

class StoredFiles {
  constructor(db) {
    this.db = db;
  }

  // Every entry, as a Map of name to bytes.
  all() {
    return new Promise((resolve, reject) => {
      const files = new Map();
      const cursor = this.db.transaction('files').objectStore('files').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return resolve(files);
        files.set(c.key, c.value);
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
  }

  // Removes the entries of `names`.
  remove(names) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction('files', 'readwrite');
      for (const name of names) tx.objectStore('files').delete(name);
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  // Puts each [name, bytes] (after removing every entry, with `clear`);
  // resolved once stored, rejected (with nothing changed) when the browser
  // refuses any of it.
  put(changes, clear = false) {
    return new Promise((resolve, reject) => {
      let tx;
      try {
        tx = this.db.transaction('files', 'readwrite');
        const store = tx.objectStore('files');
        if (clear) store.clear();
        for (const [name, bytes] of changes) store.put(bytes, name);
      } catch (e) {
        if (tx) tx.abort();
        reject(e);
        return;
      }
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }
}
