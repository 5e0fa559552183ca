#pragma once
// What an image file holds, learnt without decoding its pixels: the pixel size from a PNG's
// header (the IHDR chunk, the first 24 bytes). The pixels are decoded only when the image is
// first drawn (by the GL backend, which keeps the texture).
#include <string>

namespace engine {

// The pixel size of the image in `file`. A PNG is read from its header; a file in another
// format SDL2_image knows is decoded once to learn it. False with `error` set when the file
// cannot be read, is not an image, or its header is damaged (a truncated header, a size of 0
// or past the format's limit).
bool ReadImageSize(const std::string& file, int& width, int& height, std::string& error);

}  // namespace engine
