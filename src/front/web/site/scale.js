// How large the picture is shown. As the monitor shows it (320x200 doubled
// both ways, 640x200 doubled in height), by the largest whole factor of
// device pixels that fits, every pixel a sharp square; where not even one
// fits, at the largest size that shows all of it, smoothed.

export function fitPicture(canvas, stage) {
  const w = canvas.width, h = canvas.height;
  const sx = w <= 320 ? 2 : 1, sy = h <= 200 ? 2 : 1;
  const dpr = window.devicePixelRatio || 1;
  const room = Math.min((stage.clientWidth * dpr) / (w * sx), (stage.clientHeight * dpr) / (h * sy));
  const k = room >= 1 ? Math.floor(room) : Math.max(room, 0.05);
  canvas.style.width = (w * sx * k) / dpr + 'px';
  canvas.style.height = (h * sy * k) / dpr + 'px';
  canvas.classList.toggle('shrunk', k < 1);
  // Shown from its first size on: no shift of the layout when it grows.
  canvas.style.visibility = 'visible';
  return k;
}
