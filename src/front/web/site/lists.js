// Lists opened in the page (the button, or dropped on it): read, checked by
// the program's own readers (WINNGNOS.TXT by the import, PRETEST.TXT by the
// data load, on the records of the new WINNGNOS.TXT or of the one in use),
// and only then kept, all in one step, in place of the lists before them.
// A list the program refuses replaces nothing, whatever happens to the tab.

import {LISTS} from './folder.js';
import {refusalOf} from './program.js';

// The largest list taken: the browser's storage refuses far larger values,
// and a list of this size already holds some million drawings.
export const LARGEST = 64 * 1024 * 1024;

const both = (names) => names.join(' and ');

// Opens `files` (File objects) on `folder`. Resolves to {opened, message}:
// opened true when the lists were kept and the program should start again
// on them; the message says what was done, or which list was refused and why.
export async function openLists(files, folder) {
  const opened = new Map();
  for (const f of files) {
    const name = f.name.toUpperCase();
    if (!LISTS.includes(name)) {
      return {opened: false, message: f.name + ' is not one of the lists (' + both(LISTS) + '): nothing was opened.'};
    }
    if (f.size > LARGEST) {
      return {opened: false, message: f.name + ' is ' + Math.round(f.size / 1048576) + ' MB, larger than the ' +
        LARGEST / 1048576 + ' MB of a list the page can keep: nothing was opened.'};
    }
    opened.set(name, new Uint8Array(await f.arrayBuffer()));
  }
  if (!opened.size) return {opened: false, message: ''};
  const names = [...opened.keys()];

  // The lists as the program would start on them.
  const contents = await folder.contents();
  const lists = new Map(LISTS.filter((n) => contents.has(n)).map((n) => [n, contents.get(n)]));
  for (const [name, bytes] of opened) lists.set(name, bytes);
  let refusal;
  try {
    refusal = await refusalOf(lists);
  } catch (e) {
    refusal = 'the program could not read it (' + e + ')';
  }
  if (refusal) {
    const refused = names.filter((n) => refusal.includes(n));
    return {opened: false, message: 'The program refused ' + both(refused.length ? refused : names) + ': ' + refusal +
      (names.length > 1 ? '. Neither list was opened' : '') + '. The program goes on with the lists it had.'};
  }
  const problem = await folder.keep([...opened]);
  const kept = problem ? ' ' + (names.length > 1 ? 'They are' : 'It is') + ' kept until this tab is closed: ' + problem + '.'
    : '';
  return {opened: true, message: 'Opened ' + both(names) + '.' + kept};
}

// Lists that an earlier version of the page kept were taken without this
// check: those the program refuses give way to the installation's, so that
// they lock nothing. Resolves to what the page should say, or ''.
export async function checkTakenOver(folder) {
  const contents = await folder.contents();
  const kept = await folder.keptNames();
  const lists = new Map(LISTS.filter((n) => contents.has(n)).map((n) => [n, contents.get(n)]));
  let refusal;
  try {
    refusal = await refusalOf(lists);
  } catch (e) {
    return '';
  }
  if (!refusal) return '';
  const ours = LISTS.filter((n) => kept.includes(n));
  const refused = ours.filter((n) => refusal.includes(n));
  const dropped = refused.length ? refused : ours;
  await folder.forget(dropped);
  return 'The program refused the ' + both(dropped) + ' kept by an earlier version of this page: ' + refusal +
    '. The installation\'s ' + (dropped.length > 1 ? 'lists are' : 'list is') + ' used instead.';
}
