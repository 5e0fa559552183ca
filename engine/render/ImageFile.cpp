/*
 * Finds an image's pixel size from the first 24 bytes when they carry the PNG signature, else by a
 * full SDL2_image decode whose surface is dropped at once. A file with the signature never reaches
 * the decoder, and the two outputs are written only on success.
 */
#include "engine/render/ImageFile.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The cast comes before the shift because a byte promoted to int would overflow at << 24 from 0x80
// up. Bytes 00 00 03 20 give 800.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t)p[0] << 24 | (std::uint32_t)p[1] << 16 | (std::uint32_t)p[2] << 8 | (std::uint32_t)p[3];
}

}  // namespace

bool ReadImageSize(const std::string& file, int& width, int& height, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A short file just gives a smaller count; under 8 bytes it goes on to the decoder.
  const std::streamsize got = in.gcount();
  if (got >= 8 && std::memcmp(head, kPngSignature, 8) == 0) {
    // Signature, then the first chunk, which must be IHDR: length 13, type, width, height.
    if (got < 24) {
      error = "truncated PNG header";
      return false;
    }
    if (BigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) {
      error = "damaged PNG header (no IHDR chunk first)";
      return false;
    }
    std::uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
    // The format allows 1 .. 2^31 - 1 on each side.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
      error = "damaged PNG header (size " + std::to_string(w) + "x" + std::to_string(h) + ")";
      return false;
    }
    width = (int)w;
    height = (int)h;
    return true;
  }
  // Not a PNG: let SDL2_image decode it once.
  in.close();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    error = IMG_GetError();
    return false;
  }
  width = s->w;
  height = s->h;
  SDL_FreeSurface(s);
  return true;
}

}  // namespace engine
