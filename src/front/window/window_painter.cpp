#include "front/window/window_painter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "front/window/granted_size.h"
#include "front/window/sdl_library.h"
#include "front/window/window_layout.h"

namespace front {

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Wrap(const Picture& p) {
  return SurfacePtr(sdl::CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgb.data()), p.width, p.height, 24,
                                                        p.width * 3, SDL_PIXELFORMAT_RGB24),
                    sdl::FreeSurface);
}

// The smallest box holding every pixel in which the pictures differ; false
// when they are alike. Pictures of different sizes differ everywhere.
bool Differing(const Picture& a, const Picture& b, SDL_Rect& box) {
  if (a.width != b.width || a.height != b.height) {
    box = {0, 0, b.width, b.height};
    return true;
  }
  int x1 = a.width, y1 = a.height, x2 = -1, y2 = -1;
  const size_t row = size_t(a.width) * 3;
  for (int y = 0; y < a.height; ++y) {
    const uint8_t* pa = &a.rgb[y * row];
    const uint8_t* pb = &b.rgb[y * row];
    if (std::memcmp(pa, pb, row) == 0) continue;
    int first = 0, last = a.width - 1;
    while (std::memcmp(pa + first * 3, pb + first * 3, 3) == 0) ++first;
    while (std::memcmp(pa + last * 3, pb + last * 3, 3) == 0) --last;
    x1 = std::min(x1, first), x2 = std::max(x2, last);
    y1 = std::min(y1, y), y2 = y;
  }
  if (x2 < 0) return false;
  box = {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
  return true;
}
}  // namespace

WindowPainter::~WindowPainter() { Close(); }

bool WindowPainter::Open(int scale, std::string& error) {
  // The window's pixels are SDL's own buffer sent to the display, not a
  // texture of a renderer.
  sdl::SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = sdl::CreateWindow("Drawstat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 400 * scale,
                              SDL_WINDOW_RESIZABLE);
  if (!window_ || !sdl::GetWindowSurface(window_)) {
    error = std::string("cannot open a window: ") + sdl::GetError();
    Close();
    return false;
  }
  sdl::SetWindowMinimumSize(window_, 320, 200);
  return true;
}

void WindowPainter::Close() {
  Forget();
  if (window_) sdl::DestroyWindow(window_);
  window_ = nullptr;
}

void WindowPainter::Forget() {
  for (Picture& p : kept_) p = {};
  shown_ = -1;
}

void WindowPainter::Keep(int slot, const Picture& display) {
  if (slot < 0 || slot >= kSlots || display.width <= 0 || display.height <= 0) return;
  kept_[slot] = display;
}

bool WindowPainter::Draw(const SDL_Rect* part) {
  SDL_Surface* surface = window_ ? sdl::GetWindowSurface(window_) : nullptr;
  if (!surface) return false;
  if (!part) sdl::FillRect(surface, nullptr, sdl::MapRGB(surface->format, 0, 0, 0));
  if (shown_ < 0) return true;
  const Picture& picture = kept_[shown_];
  SurfacePtr source = Wrap(picture);
  if (!source) return false;
  const Rect r = Place(picture);
  SDL_Rect from = part ? *part : SDL_Rect{0, 0, picture.width, picture.height};
  // Picture pixels to window pixels; exact for the whole factors.
  auto x = [&](int px) { return r.x + int(int64_t(px) * r.w / picture.width); };
  auto y = [&](int py) { return r.y + int(int64_t(py) * r.h / picture.height); };
  SDL_Rect to{x(from.x), y(from.y), x(from.x + from.w) - x(from.x), y(from.y + from.h) - y(from.y)};
  sdl::UpperBlitScaled(source.get(), &from, surface, &to);
  return true;
}

void WindowPainter::Show(int slot) {
  if (slot < 0 || slot >= kSlots || !Holds(slot)) return;
  const Picture& picture = kept_[slot];
  SDL_Rect part;
  const bool first = shown_ < 0 || onScreen_.width == 0 || Stale();
  if (!first && !Differing(onScreen_, picture, part)) {
    shown_ = slot;
    return;
  }
  shown_ = slot;
  if (first || (part.w == picture.width && part.h == picture.height)) {
    Redraw();
    return;
  }
  if (!Draw(&part)) return;
  const Rect r = Place(picture);
  // Rounded outwards, so that a shrunk picture's partly covered pixels are sent too.
  const int x1 = r.x + int(int64_t(part.x) * r.w / picture.width);
  const int y1 = r.y + int(int64_t(part.y) * r.h / picture.height);
  const int x2 = r.x + int((int64_t(part.x + part.w) * r.w + picture.width - 1) / picture.width);
  const int y2 = r.y + int((int64_t(part.y + part.h) * r.h + picture.height - 1) / picture.height);
  const SDL_Rect sent{x1, y1, x2 - x1, y2 - y1};
  sdl::UpdateWindowSurfaceRects(window_, &sent, 1);
  onScreen_ = picture;
}

Rect WindowPainter::Place(const Picture& picture) const {
  return FitPicture(shownW_, shownH_, picture.width, picture.height);
}

void WindowPainter::Redraw() {
  if (const SDL_Surface* surface = window_ ? sdl::GetWindowSurface(window_) : nullptr) {
    // Only the part of SDL's pixels that the window really has is seen.
    const SDL_Point granted = GrantedSize(window_);
    shownW_ = std::min(surface->w, granted.x), shownH_ = std::min(surface->h, granted.y);
  }
  if (!Draw(nullptr)) return;
  sdl::UpdateWindowSurface(window_);
  onScreen_ = shown_ >= 0 ? kept_[shown_] : Picture{};
  const SDL_Surface* surface = sdl::GetWindowSurface(window_);
  drawnW_ = surface->w, drawnH_ = surface->h;
}

bool WindowPainter::Stale() const {
  // A resized window gets new pixels, blank until drawn.
  const SDL_Surface* surface = window_ ? sdl::GetWindowSurface(window_) : nullptr;
  return surface && (surface->w != drawnW_ || surface->h != drawnH_);
}

Picture WindowPainter::ReadBack() {
  Picture p;
  SDL_Surface* surface = window_ ? sdl::GetWindowSurface(window_) : nullptr;
  if (!surface) return p;
  p.width = surface->w, p.height = surface->h;
  p.rgb.resize(size_t(p.width) * p.height * 3);
  if (sdl::ConvertPixels(p.width, p.height, surface->format->format, surface->pixels, surface->pitch,
                         SDL_PIXELFORMAT_RGB24, p.rgb.data(), p.width * 3) != 0)
    p = {};
  return p;
}

void WindowPainter::ToggleFullScreen() {
  if (!window_) return;
  const bool full = (sdl::GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  sdl::SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // A window manager that grants the switch resizes the window (an event
  // follows); without one the window keeps its size and no event says so.
  Redraw();
}

}  // namespace front
