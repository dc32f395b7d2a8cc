// The keys the program's screens take, as buttons: for touch screens,
// where there is no keyboard (shown there from the start), and by the
// "Keys" button elsewhere. While the program reads a typed line (the test
// number), the device's own keyboard is raised as well.

// What a typed line takes: the test number's digits and separators, and
// its editing keys.
const LINE_KEYS = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', ' ', 'Backspace', 'Enter'];

// The keys the screen the program told takes (see ScreenJson): those of its
// choices, or of the line it reads, and F1 while that calls the help.
export function keysTaken(screen) {
  if (!screen) return new Set();
  const taken = new Set(screen.typing ? LINE_KEYS : screen.choices.map((c) => c.key));
  if (screen.help) taken.add('F1');
  return taken;
}

// The bar's buttons are in the page from the start (so that nothing moves
// when the script comes), each with the keydown `key` it types; only those
// of the keys the current screen takes show, the others keep their places.
export function wireKeyBar({bar, toggle, field, type, done}) {
  for (const b of bar.querySelectorAll('button')) {
    // A press keeps the focus where it is (and a raised keyboard up).
    b.addEventListener('pointerdown', (e) => e.preventDefault());
    b.addEventListener('click', (e) => {
      type(b.dataset.key);
      // Used by the keyboard, the key bar gives the focus back to the screen.
      if (e.detail === 0) done();
    });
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
    // The screen as the program told it, or null when there is none.
    show(screen) {
      const taken = keysTaken(screen);
      for (const b of bar.querySelectorAll('button')) b.classList.toggle('taken', taken.has(b.dataset.key));
    },
    // The program reads a typed line, or no longer does.
    typing(on) {
      if (on && touch.matches) field.focus({preventScroll: true});
      else if (!on && document.activeElement === field) done();
    },
    raise() { field.focus({preventScroll: true}); },
  };
}
