// The keys the program's screens take, as buttons: for touch screens,
// where there is no keyboard (shown there from the start), and by the
// "Keys" button elsewhere. While the program reads a typed line (the test
// number), the device's own keyboard is raised as well.

const KEYS = [
  ['1'], ['2'], ['3'], ['4'], ['5'], ['6'], ['7'], ['8'], ['9'], ['0'], ['-'],
  [' ', 'Space'], ['Backspace', '⌫', 'Backspace'], ['Enter', 'Enter'], ['Escape', 'Esc'],
  ['ArrowUp', '↑', 'Up'], ['ArrowDown', '↓', 'Down'], ['PageUp', 'PgUp', 'PgUp, page up'], ['PageDown', 'PgDn', 'PgDn, page down'],
  ['Home'], ['End'], ['F1', 'F1', 'F1, help'],
];

export function buildKeyBar({bar, toggle, field, type, done}) {
  for (const [key, label = key, name = label] of KEYS) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (name !== label) b.setAttribute('aria-label', name);
    // A press keeps the focus where it is (and a raised keyboard up).
    b.addEventListener('pointerdown', (e) => e.preventDefault());
    b.addEventListener('click', (e) => {
      type(key);
      // Used by the keyboard, the key bar gives the focus back to the screen.
      if (e.detail === 0) done();
    });
    bar.append(b);
  }
  const shown = () => getComputedStyle(bar).display !== 'none';
  toggle.addEventListener('click', () => {
    const show = !shown();
    bar.classList.toggle('on', show);
    bar.classList.toggle('off', !show);
    toggle.setAttribute('aria-expanded', String(show));
    done();
  });
  toggle.setAttribute('aria-expanded', String(shown()));

  // The typed line: what the device's keyboard types goes to the program.
  field.addEventListener('input', () => {
    for (const ch of field.value) type(ch);
    field.value = '';
  });
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === 'Backspace' || e.key === 'Escape') {
      e.preventDefault();
      type(e.key);
    }
  });
  const touch = window.matchMedia('(pointer: coarse)');
  return {
    // The program reads a typed line, or no longer does.
    typing(on) {
      if (on && touch.matches) field.focus({preventScroll: true});
      else if (!on && document.activeElement === field) done();
    },
    raise() { field.focus({preventScroll: true}); },
  };
}
