// The files the browser keeps for the program (IndexedDB): one entry per
// file, its whole bytes (null: the program removed it), each change made in
// one transaction, so that a closed tab leaves every file as it was before
// or after, never half written.

export async function openStore() {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open('drawstat', 1);
    } catch (e) {
      resolve(null);  // no storage here (a private window of some browsers)
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => resolve(new StoredFiles(request.result));
    request.onerror = () => resolve(null);
  });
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

  // Puts each [name, bytes] (after removing every entry, with `clear`);
  // resolved once stored.
  put(changes, clear = false) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction('files', 'readwrite');
      const store = tx.objectStore('files');
      if (clear) store.clear();
      for (const [name, bytes] of changes) store.put(bytes, name);
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  remove(names) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction('files', 'readwrite');
      for (const name of names) tx.objectStore('files').delete(name);
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }
}
