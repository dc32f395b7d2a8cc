// The screen as text beside the canvas, for screen readers: one line per
// row of the program's screen, as the program's own front end tells it
// (the cells' characters, the figures of its pictures in words). Only the
// lines that change are replaced, so that a polite live region reads out
// what changed and not the whole screen again.

export class ScreenText {
  constructor(element) {
    this.element = element;
    this.lines = [];
  }

  show(screen) {
    const lines = screen.lines;
    while (this.lines.length < lines.length) {
      const div = document.createElement('div');
      this.element.append(div);
      this.lines.push(div);
    }
    while (this.lines.length > lines.length) this.lines.pop().remove();
    lines.forEach((text, i) => {
      if (this.lines[i].textContent !== text) this.lines[i].textContent = text;
    });
  }
}
