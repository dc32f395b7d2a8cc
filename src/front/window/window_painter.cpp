#include "front/window/window_painter.h"

#include "front/window/window_layout.h"

namespace front {

WindowPainter::~WindowPainter() { Close(); }

bool WindowPainter::Open(int scale, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Drawing a few small frames a second costs less in SDL's own renderer,
  // straight into the window, than in OpenGL (which may well be drawn in
  // software too); SDL_RENDER_DRIVER in the environment still chooses.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Drawstat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 400 * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) {
    SDL_SetWindowMinimumSize(window_, 320, 200);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  return true;
}

void WindowPainter::Close() {
  Forget();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr, window_ = nullptr;
}

void WindowPainter::Forget() {
  for (SDL_Texture*& t : textures_) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  shown_ = -1;
}

void WindowPainter::Keep(int slot, const Picture& display) {
  if (!renderer_ || slot < 0 || slot >= kSlots || display.width <= 0 || display.height <= 0) return;
  SDL_Texture*& t = textures_[slot];
  if (t) SDL_DestroyTexture(t);
  t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, display.width, display.height);
  if (!t) return;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_UpdateTexture(t, nullptr, display.rgb.data(), display.width * 3);
}

void WindowPainter::Show(int slot) {
  if (slot < 0 || slot >= kSlots || !textures_[slot]) return;
  shown_ = slot;
  Redraw();
}

void WindowPainter::Draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (shown_ < 0) return;
  SDL_Texture* t = textures_[shown_];
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_QueryTexture(t, nullptr, nullptr, &pw, &ph);
  const Rect r = FitPicture(w, h, pw, ph);
  const SDL_Rect to{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, t, nullptr, &to);
}

void WindowPainter::Redraw() {
  if (!renderer_) return;
  Draw();
  SDL_RenderPresent(renderer_);
}

Picture WindowPainter::ReadBack() {
  Picture p;
  if (!renderer_) return p;
  Draw();
  SDL_GetRendererOutputSize(renderer_, &p.width, &p.height);
  p.rgb.resize(size_t(p.width) * p.height * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, p.rgb.data(), p.width * 3) != 0) p = {};
  SDL_RenderPresent(renderer_);
  return p;
}

void WindowPainter::ToggleFullScreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace front
