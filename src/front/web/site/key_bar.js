// The keys the program's screens take, as buttons: for touch screens,
// where there is no keyboard (shown there from the start), and by the
// "Keys" button elsewhere. While the program reads a typed line (the test
// number), the device's own keyboard is raised as well.

// The bar's buttons are in the page from the start (so that nothing moves
// when the script comes), each with the keydown `key` it types.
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
    // The program reads a typed line, or no longer does.
    typing(on) {
      if (on && touch.matches) field.focus({preventScroll: true});
      else if (!on && document.activeElement === field) done();
    },
    raise() { field.focus({preventScroll: true}); },
  };
}
