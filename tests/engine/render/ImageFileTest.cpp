// Image sizes come from the file's header, not from decoding it: a PNG's IHDR chunk, or one decode
// for another format. A damaged header is an error that says what is wrong, and a sprite of such a
// file is not made (logged), while the rest of the content goes on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Files {
  fs::path dir = fs::temp_directory_path() / ("gamebox_imagefile_" + std::to_string(::getpid()));
  std::string png;
  Files() {
    fs::create_directories(dir / "images");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 19, 32, SDL_PIXELFORMAT_RGBA32);
    png = (dir / "images" / "good.png").string();
    IMG_SavePNG(s, png.c_str());
    SDL_SaveBMP(s, (dir / "images" / "good.bmp").string().c_str());
    SDL_FreeSurface(s);
  }
  ~Files() { fs::remove_all(dir); }
  std::string bytes() const {
    std::ifstream in(png, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Write(const std::string& name, const std::string& data) const {
    std::string p = (dir / "images" / name).string();
    std::ofstream(p, std::ios::binary) << data;
    return p;
  }
};

TEST(ImageFile, SizeFromTheHeaderOrAnErrorThatNamesTheFault) {
  Files f;
  const std::string good = f.bytes();
  auto patched = [&](size_t at, std::string with) {
    std::string b = good;
    b.replace(at, with.size(), with);
    return b;
  };
  // The pixel data after the header is not read: a PNG cut after its header still gives its size.
  struct Case {
    const char* name;
    std::string file;
    bool ok;
    int w, h;
    const char* error;
  };
  const Case cases[] = {
      {"a PNG", f.png, true, 37, 19, ""},
      {"another format, decoded once", (f.dir / "images" / "good.bmp").string(), true, 37, 19, ""},
      {"a PNG whose pixels are cut off", f.Write("cut.png", good.substr(0, 40)), true, 37, 19, ""},
      {"a PNG cut inside its header", f.Write("short.png", good.substr(0, 20)), false, 0, 0, "truncated PNG header"},
      {"a first chunk that is not IHDR", f.Write("chunk.png", patched(12, "IDAT")), false, 0, 0, "no IHDR chunk first"},
      {"a width of 0", f.Write("zero.png", patched(16, std::string(4, '\0'))), false, 0, 0, "size 0x19"},
      {"a height past the format's limit", f.Write("huge.png", patched(20, "\xff\xff\xff\xff")), false, 0, 0, "size 37x4294967295"},
      {"a text file", f.Write("text.png", "not an image at all, just words"), false, 0, 0, ""},
      {"no file", (f.dir / "images" / "missing.png").string(), false, 0, 0, "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = -1, h = -1;
    std::string error;
    ASSERT_EQ(ReadImageSize(c.file, w, h, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(ImageFile, ASpriteOfADamagedPngIsLoggedAndNotMade) {
  Files f;
  f.Write("damaged.png", f.bytes().substr(0, 12));
  EngineConfig cfg;
  cfg.contentDir = f.dir.string();
  Engine e(cfg);
  LogCapture log;
  EXPECT_FALSE(Sprite::Load("Images/damaged"));
  EXPECT_TRUE(log.Contains("Sprite: cannot read")) << log.Text();
  EXPECT_TRUE(log.Contains("truncated PNG header")) << log.Text();
  Sprite good = Sprite::Load("Images/good");
  ASSERT_TRUE(good);
  EXPECT_FLOAT_EQ(good.pixelSize().x, 37);
}

}  // namespace
