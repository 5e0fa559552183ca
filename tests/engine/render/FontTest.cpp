// Text layout: line breaks for Chinese and Latin text, explicit newlines, fonts from settings,
// and a missing font: a clear error once, estimated sizes, and the program goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

std::vector<std::string> Lines(const TextBlock& b) {
  std::vector<std::string> v;
  for (auto& l : b.lines) v.push_back(l.text);
  return v;
}

TEST(TextLayout, BreaksChineseBetweenCharactersAndLatinAtSpaces) {
  Engine e;
  Fonts::Get().SetSearchPaths({"/nonexistent"});  // estimated metrics: CJK 1 em, Latin 0.55 em, space 0.3 em
  LogCapture log;
  TextStyle st;
  st.size = 100;
  struct Case {
    const char* text;
    float wrap;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"游戏盒子开始", 350, {"游戏盒", "子开始"}},
      {"aaa bbb ccc", 400, {"aaa bbb", "ccc"}},  // 165 + 30 + 165 fits in 400
      {"aaa bbb ccc", 300, {"aaa", "bbb", "ccc"}},
      {"aaaaaaaaaa", 300, {"aaaaa", "aaaaa"}},       // a word longer than the line is split
      {"关卡 12\n第二行", 0, {"关卡 12", "第二行"}},  // newlines without wrapping
      {"", 100, {""}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextBlock b = LayoutText(c.text, st, c.wrap);
    EXPECT_EQ(Lines(b), c.lines);
    for (auto& l : b.lines)
      if (c.wrap > 0) EXPECT_LE(l.width, c.wrap + 0.01f);
    EXPECT_FLOAT_EQ(b.height, b.lines.size() * b.lineHeight);
  }
  EXPECT_EQ(log.Count("no CJK text font found"), 1);  // said once, not per layout
}

TEST(TextLayout, MalformedUtf8IsReplacedNotOverrun) {
  Engine e;
  std::string bad = "ok\xE4\xBD";  // a character cut short at the end
  size_t i = 2;
  EXPECT_EQ(NextCodepoint(bad, i), 0xFFFDu);
  EXPECT_EQ(i, bad.size());
  std::string stray = "\x80x";
  i = 0;
  EXPECT_EQ(NextCodepoint(stray, i), 0xFFFDu);
  EXPECT_EQ(NextCodepoint(stray, i), (char32_t)'x');
  TextStyle st;
  TextBlock b = LayoutText(bad, st, 50);
  EXPECT_FALSE(b.lines.empty());
}

TEST(Fonts, SettingFontPathAndAMissingFile) {
  bool haveSystemFont = false;
  {
    Engine probe;
    haveSystemFont = !Fonts::Get().textFontPath().empty();
  }
  if (!haveSystemFont) GTEST_SKIP() << "no CJK system font installed";
  Engine e;
  LogCapture log;
  e.settings.Set("fontPath", "/nonexistent/font.ttf");
  std::string path = Fonts::Get().textFontPath();
  EXPECT_TRUE(log.Contains("fontPath \"/nonexistent/font.ttf\" is not a readable file"));
  EXPECT_FALSE(path.empty());  // the system folders are searched instead
  // Measured with the real font, Chinese characters are about one em wide.
  TextStyle st;
  st.size = 40;
  TextBlock b = LayoutText("游戏", st, 0);
  EXPECT_NEAR(b.width, 80, 8);
  EXPECT_GT(b.lineHeight, 40);
  // An unknown font name in a Text falls back to the default font, logged once.
  EXPECT_EQ(Fonts::Get().Resolve("NoSuchFont"), path);
  EXPECT_EQ(Fonts::Get().Resolve("NoSuchFont"), path);
  EXPECT_EQ(log.Count("no font \"NoSuchFont\""), 1);
}

// The font chain: bold text uses the font's own bold face, a symbol the CJK font lacks comes
// from the fallback, and a character no font has is an error named once (the content check
// fails on it).
TEST(Fonts, BoldFaceFallbackAndMissingGlyphs) {
  const std::string noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(noto) || !std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-noto-cjk or DejaVu missing";
  Engine e;
  e.settings.Set("fontPath", noto);
  LogCapture log;
  Fonts& f = Fonts::Get();
  EXPECT_EQ(f.BoldOf(noto), "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
  EXPECT_EQ(f.BoldOf(dejavu), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  EXPECT_EQ(f.BoldOf("/nonexistent/Plain.ttf"), "/nonexistent/Plain.ttf") << "no bold face: the font itself";
  struct Case {
    const char* text;
    const std::string& font;
  };
  for (const Case& c : {Case{"重", noto}, Case{"返", noto}, Case{"A", noto}, Case{"⟵", dejavu}}) {
    SCOPED_TRACE(c.text);
    size_t i = 0;
    EXPECT_EQ(f.FaceFor(noto, NextCodepoint(c.text, i)), c.font);
  }
  EXPECT_EQ(log.Count("fonts: no glyph"), 0) << log.Text();
  // A private-use character: in no font of the chain.
  TextStyle st;
  LayoutText("\uE123\uE123 返回", st, 0);
  LayoutText("\uE123", st, 0);
  EXPECT_EQ(log.Count("fonts: no glyph U+E123"), 1) << log.Text();
  // Bold is measured with the bold face, never padded by hand: Chinese characters are one em wide
  // in both weights.
  st.size = 64;
  float regular = LayoutText("重重重重", st, 0).width;
  st.bold = true;
  float bold = LayoutText("重重重重", st, 0).width;
  EXPECT_NEAR(regular, 4 * 64, 1);
  EXPECT_NEAR(bold, regular, 0.01f);
}

// A file is opened once for drawing and switched between sizes; a size asked for again draws at
// that size, and switching the drawing font leaves the measuring font (and so layout) alone.
TEST(Fonts, OneFileDrawsAtEverySizeAskedFor) {
  Engine e;
  Fonts& f = Fonts::Get();
  const std::string path = f.textFontPath();
  if (path.empty()) GTEST_SKIP() << "no CJK system font installed";
  TextStyle st;
  st.size = 64;
  const float measured = LayoutText("游戏盒子 Box", st, 0).width;
  TTF_Font* small = f.Open(path, 20);
  ASSERT_NE(small, nullptr);
  const int h20 = TTF_FontHeight(small);
  TTF_Font* big = f.Open(path, 80);
  ASSERT_NE(big, nullptr);
  const int h80 = TTF_FontHeight(big);
  EXPECT_GT(h80, 3 * h20);
  struct Case {
    int px, height;
  };
  for (const Case& c : {Case{20, h20}, Case{80, h80}, Case{20, h20}}) {
    SCOPED_TRACE(c.px);
    EXPECT_EQ(TTF_FontHeight(f.Open(path, c.px)), c.height);
    EXPECT_EQ(f.FontHeight(path, c.px), c.height);
  }
  EXPECT_EQ(LayoutText("游戏盒子 Box", st, 0).width, measured);
  LogCapture log;
  EXPECT_EQ(f.Open("/nonexistent/font.ttf", 20), nullptr);
  EXPECT_EQ(f.Open("/nonexistent/font.ttf", 30), nullptr);
  EXPECT_EQ(f.FontHeight("/nonexistent/font.ttf", 30), 0);
  EXPECT_EQ(log.Count("cannot open \"/nonexistent/font.ttf\""), 1);
}

// The text faces a window opens ahead on a thread of their own measure and draw as the faces the
// fonts open themselves, at the reference size and after a size switch; a reset while they are
// still opening waits for them.
TEST(Fonts, FacesOpenedAheadMeasureAndDrawAsOpenedOnes) {
  Engine e;
  Fonts& f = Fonts::Get();
  const std::string path = f.textFontPath();
  if (path.empty()) GTEST_SKIP() << "no CJK system font installed";
  struct Seen {
    float regular, bold;
    int height;
    int w, h;
    std::vector<uint8_t> pixels;
  };
  auto look = [&] {
    Seen s;
    TextStyle st;
    st.size = 64;
    s.regular = LayoutText("游戏盒子 Box", st, 0).width;
    st.bold = true;
    s.bold = LayoutText("游戏盒子 Box", st, 0).width;
    s.height = f.FontHeight(f.BoldOf(path), 22);
    SDL_Surface* run = TTF_RenderUTF8_Blended(f.Open(path, 22), "开始游戏", SDL_Color{255, 255, 255, 255});
    if (!run) return s;
    s.w = run->w;
    s.h = run->h;
    for (int y = 0; y < run->h; ++y)
      s.pixels.insert(s.pixels.end(), (uint8_t*)run->pixels + y * run->pitch, (uint8_t*)run->pixels + y * run->pitch + run->w * 4);
    SDL_FreeSurface(run);
    return s;
  };
  const Seen opened = look();
  ASSERT_FALSE(opened.pixels.empty());
  f.Reset();
  f.PrefetchTextFaces();
  f.Reset();  // while they open
  f.PrefetchTextFaces();
  const Seen ahead = look();
  EXPECT_EQ(ahead.regular, opened.regular);
  EXPECT_EQ(ahead.bold, opened.bold);
  EXPECT_EQ(ahead.height, opened.height);
  EXPECT_EQ(ahead.w, opened.w);
  EXPECT_EQ(ahead.h, opened.h);
  EXPECT_TRUE(ahead.pixels == opened.pixels) << "the run drawn with a face opened ahead differs";
}

// Fonts are read through a mapping of their file; a file replaced at the same path (an update
// installing a new version) is read anew, not through the old mapping.
TEST(Fonts, AFontFileReplacedAtItsPathIsReadAnew) {
  const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(regular) || !std::filesystem::exists(bold)) GTEST_SKIP() << "DejaVu missing";
  const auto dir = std::filesystem::temp_directory_path() / "gamebox_font_replaced";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Face.ttf").string();
  auto measure = [&](const std::string& file) {
    Engine e;
    e.settings.Set("fontPath", file);
    TextStyle st;
    st.size = 64;
    return LayoutText("WWWW", st, 0).width;
  };
  const float regularWidth = measure(regular), boldWidth = measure(bold);
  ASSERT_NE(regularWidth, boldWidth);
  std::filesystem::copy_file(regular, path, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(measure(path), regularWidth);
  const std::string next = (dir / "Face.ttf.new").string();
  std::filesystem::copy_file(bold, next, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::rename(next, path);
  EXPECT_EQ(measure(path), boldWidth);
  std::filesystem::remove_all(dir);
}

}  // namespace
