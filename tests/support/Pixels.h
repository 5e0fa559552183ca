#pragma once
// Reading a captured frame in window tests: the colour of one pixel, y counted from the bottom
// as the virtual screen counts it.
#include <SDL.h>

#include <cstring>

namespace testpixels {

struct Pixel {
  int r, g, b;
};

inline Pixel At(SDL_Surface* s, int x, int yFromBottom) {
  int y = s->h - 1 - yFromBottom;
  Uint32 v = 0;
  std::memcpy(&v, (uint8_t*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

}  // namespace testpixels
