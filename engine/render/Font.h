#pragma once
// Fonts and text layout through SDL2_ttf. The text font is the setting "fontPath" when set,
// else the first CJK-capable system font found (Noto Sans CJK, WenQuanYi Micro Hei, ...), so
// Chinese labels read. Bold text uses the font's bold face (the setting "boldFontPath", or the
// "-Bold" file beside a "-Regular" one); without one it is drawn regular, never thickened.
// A character the text font lacks comes from a fallback font (DejaVu Sans); one that no font
// of the chain has is logged once as an error ("fonts: no glyph ..."), which the content check
// fails on. Emoji come from the setting "emojiFontPath" or Noto Color Emoji. A missing font is
// logged once with the places searched; layout then estimates sizes and the text is not drawn,
// and the program runs on.
//
// Layout (line breaks, widths) is measured on one reference size and scaled, so it is the same
// at every size and headless; drawing renders at the real pixel size.
#include <SDL_ttf.h>

#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct TextStyle {
  std::string font;  // empty: the default text font
  float size = 40;   // pixels (canvas units)
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1;
};

struct TextLine {
  std::string text;
  float width = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float lineHeight = 0;  // distance between baselines
  float width = 0;       // widest line
  float height = 0;      // lines * lineHeight
};

// Decodes one UTF-8 character at `i`, advancing `i`; malformed bytes read as U+FFFD.
char32_t NextCodepoint(const std::string& s, size_t& i);
bool IsCjk(char32_t c);
bool IsEmoji(char32_t c);

// Opens a face of a font file at a pixel size, from any thread; close it with CloseFontFace.
// Faces of one file share one read-only mapping of it, so glyphs load from memory. Null when the
// file cannot be opened, with SDL_ttf's reason in `error`.
TTF_Font* OpenFontFace(const std::string& path, int pixelSize, std::string* error = nullptr);
void CloseFontFace(TTF_Font* font);

class Fonts {
 public:
  static Fonts& Get();
  // The text font file in use (empty when none was found).
  const std::string& textFontPath();
  const std::string& emojiFontPath();
  // A font resolved from a Text's `font` field: a content path, an absolute path, or empty.
  std::string Resolve(const std::string& font);
  // The font of a file set to a pixel size; null when the file cannot be opened. A file is
  // opened once for measuring (at the layout's reference size) and once for drawing, whose size
  // is switched on demand (opening a large CJK collection costs milliseconds, a switch
  // microseconds); so the pointer draws at `pixelSize` until the next Open of that file at
  // another size.
  TTF_Font* Open(const std::string& path, int pixelSize);
  // Starts opening the text font and its bold face, for measuring and for drawing, on a thread
  // of their own; Open then takes them over, waiting if it must. A window calls it before it
  // makes its context, so the faces its first frame needs open meanwhile.
  void PrefetchTextFaces();
  // TTF_FontHeight of a file at a pixel size, remembered (no size switch once known).
  int FontHeight(const std::string& path, int pixelSize);
  // The bold face of a font file (the file itself when it has none).
  const std::string& BoldOf(const std::string& path);
  // The font of the chain that draws `c` for text in `path`: the font itself, else the first
  // fallback that has it; `path` again (logged once) when none has it.
  const std::string& FaceFor(const std::string& path, char32_t c);
  TTF_Font* Emoji();  // at its native size (colour bitmap fonts have one)
  int emojiNativeSize() const { return emojiSize_; }
  // Advance width of a character at `size` pixels.
  float Advance(const std::string& path, char32_t c, float size);
  float LineHeight(const std::string& path, float size);
  // Forgets the resolved paths (settings changed) and closes every font.
  void Reset();
  // Replaces the system folders searched for the text font (tests); reset with each engine.
  void SetSearchPaths(std::vector<std::string> paths) { search_ = std::move(paths); searchedText_ = false; }

 private:
  Fonts() = default;
  ~Fonts();
  bool Init();
  bool Provides(const std::string& path, char32_t c);
  bool inited_ = false;
  bool searchedFallbacks_ = false;
  std::vector<std::string> fallbacks_;
  std::map<std::string, std::string> bold_;
  std::map<std::pair<std::string, char32_t>, std::string> provider_;
  std::set<char32_t> missing_;
  bool searchedText_ = false, searchedEmoji_ = false;
  std::string text_, emoji_;
  int emojiSize_ = 109;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is set to
  };
  // By file and use (false: measuring at the reference size, true: drawing); a null font
  // cannot be opened.
  std::map<std::pair<std::string, bool>, OpenFont> open_;
  // Faces being opened by PrefetchTextFaces, by the same keys.
  struct OpenedFace {
    TTF_Font* font = nullptr;
    int px = 0;
    std::string error;
  };
  std::map<std::pair<std::string, bool>, std::future<OpenedFace>> opening_;
  std::map<std::pair<std::string, int>, int> height_;
  std::map<std::pair<std::string, char32_t>, float> advance_;  // at the reference size
  std::map<std::string, float> lineHeight_;
  std::vector<std::string> failed_;
  std::vector<std::string> search_;  // empty: the built-in list
};

// Breaks `text` into lines at explicit newlines and, when wrapWidth > 0, where a line would
// pass wrapWidth: after spaces, or between CJK characters; a word longer than a line is split.
TextBlock LayoutText(const std::string& text, const TextStyle& style, float wrapWidth);

}  // namespace engine
