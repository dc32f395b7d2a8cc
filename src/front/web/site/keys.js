// Which keydowns on the screen go to the program: the keys it uses and
// nothing else, so that the browser keeps its own (F5, F11, F12, Tab to
// the page's controls, Alt with a letter or an arrow, Ctrl with anything).

const PROGRAM_KEYS = new Set(['F1', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', 'Escape',
  'Enter', 'Backspace']);

export function forProgram(e) {
  if (e.ctrlKey || e.metaKey || e.altKey) return false;
  if (PROGRAM_KEYS.has(e.key)) return true;
  return [...e.key].length === 1;  // a key that types one character
}
