// A tap or click on the picture: the key of the program's choice there
// (a menu item, a key a prompt names), typed as if pressed. The program
// itself only reads keys.

// The key of the smallest choice holding the cell (1-based) under the point.
export function choiceAt(screen, rect, x, y) {
  if (!screen || !rect.width || !rect.height) return null;
  const col = Math.floor(((x - rect.left) / rect.width) * screen.columns) + 1;
  const row = Math.floor(((y - rect.top) / rect.height) * screen.rows) + 1;
  let best = null;
  for (const c of screen.choices) {
    if (row < c.top || row > c.bottom || col < c.left || col > c.right) continue;
    const area = (c.bottom - c.top + 1) * (c.right - c.left + 1);
    if (!best || area < best.area) best = {area, key: c.key};
  }
  return best && best.key;
}

// `screen()` is the screen as last told; `type(key)` types a keydown's key;
// `typing()` is called for a tap while the program reads a typed line.
export function attachPointer(canvas, {screen, type, typing}) {
  canvas.addEventListener('click', (e) => {
    const now = screen();
    if (now && now.typing) return typing();
    const key = choiceAt(now, canvas.getBoundingClientRect(), e.clientX, e.clientY);
    if (key) type(key);
  });
  // Over a choice the pointer shows that it is one.
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerType !== 'mouse') return;
    const key = choiceAt(screen(), canvas.getBoundingClientRect(), e.clientX, e.clientY);
    canvas.style.cursor = key ? 'pointer' : '';
  });
}
