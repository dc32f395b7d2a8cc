// How large the picture is shown. As the monitor shows it (320x200 doubled
// both ways, 640x200 doubled in height); where it fits at its own size or
// more, by the largest whole factor of device pixels, every pixel a sharp
// square; where it does not, at the largest size that shows all of it,
// smoothed only where that takes less than a device pixel per pixel.

export function fitPicture(canvas, stage) {
  const w = canvas.width, h = canvas.height;
  const sx = w <= 320 ? 2 : 1, sy = h <= 200 ? 2 : 1;
  const dpr = window.devicePixelRatio || 1;
  // Room is kept around it for the ring that shows the focus.
  const ring = 8;
  const room = Math.max(0.05, Math.min((stage.clientWidth - ring) / (w * sx), (stage.clientHeight - ring) / (h * sy)));
  const k = room >= 1 ? Math.floor(room * dpr) / dpr : room;  // CSS pixels per pixel of the monitor's picture
  canvas.style.width = w * sx * k + 'px';
  canvas.style.height = h * sy * k + 'px';
  canvas.classList.toggle('shrunk', k * dpr < 1);
  return k;
}
