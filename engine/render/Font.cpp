/*
 * Finds font files, opens and caches their faces, measures characters and breaks text into lines.
 * LayoutText drives it: Resolve turns a font name into a path, BoldOf may swap in the bold file,
 * and Advance and LineHeight supply sizes measured once at kRefSize and scaled. Faces come from
 * Open, which first takes any that PrefetchTextFaces started on a background thread. The caches in
 * Fonts have no lock and belong to the calling thread; only creating and closing faces is guarded,
 * by FaceLock. Reset drops the caches and closes the faces.
 */
#include "engine/render/Font.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define GAMEBOX_MAPPED_FONTS 1
#endif

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
constexpr int kRefSize = 64;  // layout is measured at this size and scaled

// Noto Sans CJK first: it ships a real bold face beside the regular one (fonts-noto-cjk).
const char* kTextFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/system/fonts/NotoSansCJK-Regular.ttc",
    "/system/fonts/DroidSansFallback.ttf",
};
// Symbols the CJK fonts lack (long arrows, some dingbats) come from these, in order.
const char* kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/system/fonts/Roboto-Regular.ttf",
};
const char* kEmojiFonts[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto/NotoColorEmoji.ttf",
    "/system/fonts/NotoColorEmoji.ttf",
};

bool IsFile(const std::string& p) {
  // The error_code overload reports an unreadable path as false instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The Noto CJK collections hold Japanese, Korean, Simplified and Traditional Chinese faces in that
// order; the texts are Simplified Chinese, so those files are opened at face 2.
long FaceIndex(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  bool ttc = file.size() > 4 && file.compare(file.size() - 4, 4, ".ttc") == 0;
  // NotoSansCJK-Bold.ttc gives 2, while wqy-microhei.ttc gives 0, the first face and the only
  // index valid in a single-face file.
  return ttc && file.rfind("Noto", 0) == 0 && file.find("CJK") != std::string::npos ? 2 : 0;
}

// FreeType allows one thread at a time to create or destroy faces of a library; SDL_ttf has one.
// Never destroyed: faces may still be closed by static destructors at exit.
std::mutex& FaceLock() {
  static auto* m = new std::mutex;
  return *m;
}

#ifdef GAMEBOX_MAPPED_FONTS
// A font file mapped read-only for the life of the process; every face of it reads glyphs from
// the mapping instead of seeking and reading through the file. Known by path and identity, so
// a file replaced at the same path is mapped anew.
struct MappedFile {
  std::string path;
  dev_t dev;
  ino_t ino;
  off_t size;
  time_t mtime;
  const void* data;
};

// Under FaceLock.
const MappedFile* MapFile(const std::string& path) {
  // Held by pointer so that a returned MappedFile keeps its address while the vector grows.
  // Entries are never removed, since open faces may still read from an older mapping.
  static std::vector<std::unique_ptr<MappedFile>> mapped;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return nullptr;
  for (auto& m : mapped)
    if (m->path == path && m->dev == st.st_dev && m->ino == st.st_ino && m->size == st.st_size && m->mtime == st.st_mtime) return m.get();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The mapping outlives the descriptor, which can therefore be closed at once whether or not this
  // succeeded.
  void* data = ::mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  mapped.push_back(std::make_unique<MappedFile>(MappedFile{path, st.st_dev, st.st_ino, st.st_size, st.st_mtime, data}));
  return mapped.back().get();
}
#endif

// Empty when no engine is running, which callers treat the same as a setting that is not set.
std::string Setting(const char* key) {
  if (Engine* e = Engine::CurrentOrNull()) return e->settings.GetString(key);
  return {};
}

// Runs during static initialisation. The chosen font paths depend on the engine's settings, so the
// caches must not carry over from one engine to the next.
const bool g_reset = [] {
  Engine::AddResetHook([] { Fonts::Get().Reset(); });
  return true;
}();

}  // namespace

// Decodes one UTF-8 sequence at i and moves i past it; i must be below s.size(). At least one byte
// is consumed, even from bad input, so loops over a string end. Bytes E4 B8 AD: the lead gives n =
// 2 and the bits 4, then (4 << 6) | 0x38 = 0x138, then (0x138 << 6) | 0x2D = 0x4E2D.
char32_t NextCodepoint(const std::string& s, size_t& i) {
  unsigned char c = (unsigned char)s[i];
  // n is the number of continuation bytes to follow; -1 marks a byte that cannot start a sequence.
  int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n < 0) { ++i; return 0xFFFD; }
  if (n == 0) { ++i; return c; }
  // A sequence cut off by the end of the string becomes one replacement character and ends the
  // text.
  if (i + n >= s.size()) { i = s.size(); return 0xFFFD; }
  char32_t cp = c & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    unsigned char d = (unsigned char)s[i + k];
    // Stops on the offending byte without consuming it, because it may start a valid character of
    // its own.
    if ((d & 0xC0) != 0x80) { i += k; return 0xFFFD; }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += n + 1;
  return cp;
}

// Decides where lines may break without a space, and which characters get a full square when no
// glyph can be measured.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters in these ranges are measured with the emoji font, not the text font, and a line may
// break after each.
bool IsEmoji(char32_t c) {
  return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F000 && c <= 0x1F2FF) ||
         c == 0x2B50 || c == 0x2B55 || (c >= 0x2B1B && c <= 0x2B1C) ||
         // Watch, hourglass, keyboard and the media buttons (⏩ ⏫ ⏰ ⏳ ...).
         (c >= 0x231A && c <= 0x231B) || c == 0x2328 || c == 0x23CF || (c >= 0x23E9 && c <= 0x23FA);
}

TTF_Font* OpenFontFace(const std::string& path, int px, std::string* error) {
  std::lock_guard<std::mutex> lock(FaceLock());
  TTF_Font* f = nullptr;
#ifdef GAMEBOX_MAPPED_FONTS
  // SDL takes the memory size as an int, so a larger file is opened by path instead.
  if (const MappedFile* m = MapFile(path); m && m->size <= INT_MAX) {
    // The 1 hands rw to SDL_ttf, which frees it with the font or when opening fails. The mapped
    // bytes are not copied, so they must outlive the face.
    if (SDL_RWops* rw = SDL_RWFromConstMem(m->data, (int)m->size)) f = TTF_OpenFontIndexRW(rw, 1, px, FaceIndex(path));
  } else
#endif
  {
    f = TTF_OpenFontIndex(path.c_str(), px, FaceIndex(path));
  }
  if (!f && error) *error = TTF_GetError();
  return f;
}

void CloseFontFace(TTF_Font* font) {
  if (!font) return;
  std::lock_guard<std::mutex> lock(FaceLock());
  TTF_CloseFont(font);
}

Fonts& Fonts::Get() {
  static Fonts f;
  return f;
}

Fonts::~Fonts() {
  // Fonts are closed at exit only if the library is still up; the process is ending anyway.
  for (auto& [k, p] : opening_) {
    // Waits for the prefetch thread to deliver, so no face is left without an owner.
    OpenedFace f = p.get();
    if (f.font && inited_ && TTF_WasInit()) CloseFontFace(f.font);
  }
  opening_.clear();
  if (inited_ && TTF_WasInit()) {
    for (auto& [k, f] : open_)
      if (f.font) CloseFontFace(f.font);
    open_.clear();
  }
}

bool Fonts::Init() {
  if (inited_) return true;
  // The library may have been started elsewhere. A failed start is not remembered, so the next
  // call tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Debug::LogError(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
    return false;
  }
  inited_ = true;
  return true;
}

// Pending prefetches are waited for and closed too. Every TTF_Font pointer obtained from Open is
// invalid afterwards.
void Fonts::Reset() {
  for (auto& [k, p] : opening_)
    if (TTF_Font* f = p.get().font) CloseFontFace(f);
  opening_.clear();
  if (inited_ && TTF_WasInit())
    for (auto& [k, f] : open_)
      if (f.font) CloseFontFace(f.font);
  open_.clear();
  height_.clear();
  advance_.clear();
  lineHeight_.clear();
  bold_.clear();
  provider_.clear();
  fallbacks_.clear();
  searchedFallbacks_ = false;
  missing_.clear();
  failed_.clear();
  searchedText_ = searchedEmoji_ = false;
  search_.clear();
  text_.clear();
  emoji_.clear();
}

const std::string& Fonts::textFontPath() {
  if (searchedText_) return text_;
  // Set before the search so that a failure is also remembered: the empty path is returned from
  // then on and the error is logged once.
  searchedText_ = true;
  std::string s = Setting("fontPath");
  if (!s.empty()) {
    if (IsFile(s)) { text_ = s; return text_; }
    Debug::LogError("fonts: the setting fontPath \"" + s + "\" is not a readable file; searching the system folders");
  }
  // A list in search_ replaces the built-in candidates entirely rather than adding to them.
  std::vector<std::string> list = search_;
  if (list.empty())
    for (const char* p : kTextFonts) list.push_back(p);
  for (auto& p : list)
    if (IsFile(p)) { text_ = p; return text_; }
  std::string tried;
  for (auto& p : list) tried += " " + p;
  Debug::LogError("fonts: no CJK text font found; texts are not drawn. Install fonts-wqy-microhei or fonts-noto-cjk, or set "
                  "the setting fontPath. Searched:" + tried);
  return text_;
}

const std::string& Fonts::emojiFontPath() {
  if (searchedEmoji_) return emoji_;
  searchedEmoji_ = true;
  std::string s = Setting("emojiFontPath");
  if (IsFile(s)) { emoji_ = s; return emoji_; }
  for (const char* p : kEmojiFonts)
    if (IsFile(p)) { emoji_ = p; return emoji_; }
  Debug::LogWarning("fonts: no colour emoji font found (fonts-noto-color-emoji); emoji fall back to the text font");
  emoji_ = textFontPath();
  return emoji_;
}

// Returns the path itself when no bold file is found, so callers detect a missing bold face by
// comparing the two.
const std::string& Fonts::BoldOf(const std::string& path) {
  auto it = bold_.find(path);
  if (it != bold_.end()) return it->second;
  std::string bold = path;
  std::string s = Setting("boldFontPath");
  // The setting names the bold partner of the default text font only; other fonts look beside
  // their own file.
  if (!s.empty() && path == textFontPath() && IsFile(s)) {
    bold = s;
  } else {
    // "Name-Regular.ext" has "Name-Bold.ext" beside it; a file without a weight, "Name-Bold.ext".
    std::string candidate;
    for (const char* weight : {"-Regular.", "-Medium.", "-Light."}) {
      auto at = path.rfind(weight);
      if (at == std::string::npos) continue;
      // NotoSansCJK-Medium.ttc becomes NotoSansCJK-Bold.ttc, the weight being replaced together
      // with its hyphen and dot.
      candidate = path.substr(0, at) + "-Bold." + path.substr(at + std::strlen(weight));
      break;
    }
    auto dot = path.rfind('.');
    // The dot must lie inside the file name and not start it, so a dot in a folder name is not
    // taken for an extension.
    if (candidate.empty() && dot != std::string::npos && dot > path.rfind('/') + 1)
      candidate = path.substr(0, dot) + "-Bold" + path.substr(dot);
    if (IsFile(candidate)) bold = candidate;
  }
  return bold_[path] = bold;
}

bool Fonts::Provides(const std::string& path, char32_t c) {
  // Uses the measuring face, so asking about a glyph never changes the size of the drawing face.
  TTF_Font* f = Open(path, kRefSize);
  return f && TTF_GlyphIsProvided32(f, (Uint32)c);
}

// Gives the file whose face should show c: the font itself, else the first fallback that has the
// glyph, else the font again. The answer is remembered per path and character, because this search
// would be too slow to repeat for every letter.
const std::string& Fonts::FaceFor(const std::string& path, char32_t c) {
  // Control characters, variation selectors, joiners and replaced bytes need no glyph of their own.
  if (path.empty() || c < 0x20 || c == 0xFE0F || c == 0x200D || c == 0xFFFD) return path;
  auto key = std::make_pair(path, c);
  auto it = provider_.find(key);
  if (it != provider_.end()) return it->second;
  std::string& slot = provider_[key];
  if (!Open(path, kRefSize) || Provides(path, c)) return slot = path;  // an unreadable font is logged by Open
  if (!searchedFallbacks_) {
    searchedFallbacks_ = true;
    for (const char* p : kFallbackFonts)
      if (IsFile(p)) fallbacks_.push_back(p);
  }
  for (auto& fb : fallbacks_)
    if (Provides(fb, c)) return slot = fb;
  // Logged once per character, whichever font lacked it first.
  if (missing_.insert(c).second) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", (unsigned)c);
    std::string ch;
    // Re-encode the character so the log names it as the content wrote it.
    if (c < 0x80) ch = std::string(1, (char)c);
    else if (c < 0x800) ch = {(char)(0xC0 | (c >> 6)), (char)(0x80 | (c & 0x3F))};
    else if (c < 0x10000) ch = {(char)(0xE0 | (c >> 12)), (char)(0x80 | ((c >> 6) & 0x3F)), (char)(0x80 | (c & 0x3F))};
    else ch = {(char)(0xF0 | (c >> 18)), (char)(0x80 | ((c >> 12) & 0x3F)), (char)(0x80 | ((c >> 6) & 0x3F)), (char)(0x80 | (c & 0x3F))};
    Debug::LogError(std::string("fonts: no glyph ") + code + " \"" + ch + "\" in the text font " + path +
                    " or its fallbacks; it shows as a box");
  }
  return slot = path;
}

// An empty name means the default text font and "emoji" the emoji font; then a file path is tried,
// then the content folders. An unknown name falls back to the text font and is logged once.
std::string Fonts::Resolve(const std::string& font) {
  if (font.empty()) return textFontPath();
  if (font == "emoji") return emojiFontPath();
  if (IsFile(font)) return font;
  if (Engine::CurrentOrNull())
    if (auto f = Resources::Resolve(font, {"fonts/%s", "fonts/%s.ttf", "fonts/%s.ttc", "fonts/%s.otf", "%s"})) return *f;
  if (std::find(failed_.begin(), failed_.end(), font) == failed_.end()) {
    failed_.push_back(font);
    Debug::LogError("fonts: no font \"" + font + "\"; using the default text font");
  }
  return textFontPath();
}

// Keeps up to two faces per file: one fixed at kRefSize for measuring and one resized for
// everything else. Measuring thus never disturbs drawing. A pointer to the second face stays
// usable, but its size changes with the next Open of that file at another size.
TTF_Font* Fonts::Open(const std::string& path, int px) {
  if (path.empty() || !Init()) return nullptr;
  px = std::clamp(px, 1, 1024);
  // The size is reduced to a flag: 16 and 48 px share one slot, 64 px has the other.
  auto key = std::make_pair(path, px != kRefSize);
  auto it = open_.find(key);
  if (it != open_.end()) {
    OpenFont& f = it->second;
    if (f.font && f.px != px) {
      if (TTF_SetFontSize(f.font, px) != 0) {
        Debug::LogError("fonts: cannot set \"" + path + "\" to " + std::to_string(px) + " px: " + TTF_GetError());
        return nullptr;
      }
      f.px = px;
    }
    return f.font;
  }
  OpenedFace opened;
  if (auto pending = opening_.find(key); pending != opening_.end()) {
    // Blocks until the background thread has opened this face. A future yields its value once, so
    // the entry is removed straight after.
    opened = pending->second.get();
    opening_.erase(pending);
    // Prefetched faces arrive at kRefSize; the drawing one gets its real size here, on first use.
    if (opened.font && opened.px != px) {
      if (TTF_SetFontSize(opened.font, px) == 0) opened.px = px;
      else {
        CloseFontFace(opened.font);
        opened = {};
      }
    }
  }
  // Reached without a prefetch or after one failed, in which case the file is tried once more on
  // this thread.
  if (!opened.font) opened.font = OpenFontFace(path, px, &opened.error);
  if (!opened.font && std::find(failed_.begin(), failed_.end(), path) == failed_.end()) {
    failed_.push_back(path);
    Debug::LogError("fonts: cannot open \"" + path + "\": " + opened.error);
  }
  // A null font is stored too, so a file that cannot be opened is not tried again until Reset.
  open_[key] = {opened.font, px};
  return opened.font;
}

void Fonts::PrefetchTextFaces() {
  if (!Init()) return;
  const std::string text = textFontPath();
  if (text.empty()) return;
  std::vector<std::string> files = {text};
  if (const std::string& bold = BoldOf(text); bold != text) files.push_back(bold);
  // One thread opens them in turn: FreeType opens one face of a library at a time anyway.
  std::vector<std::pair<std::string, bool>> keys;
  // false is the measuring slot and true the drawing slot, matching the key built in Open. Faces
  // already open or on their way are skipped.
  for (const std::string& f : files)
    for (bool drawing : {false, true})
      if (!open_.count({f, drawing}) && !opening_.count({f, drawing})) keys.emplace_back(f, drawing);
  if (keys.empty()) return;
  // Shared with the detached thread, which may still be running after this function has returned.
  auto promises = std::make_shared<std::vector<std::promise<OpenedFace>>>(keys.size());
  // All futures are in place before the thread starts, so an Open that comes early waits for its
  // face instead of opening a second one.
  for (size_t i = 0; i < keys.size(); ++i) opening_[keys[i]] = (*promises)[i].get_future();
  // The thread works on its own copy of the keys and on the promises, and never touches the maps
  // of Fonts.
  std::thread([keys, promises] {
    for (size_t i = 0; i < keys.size(); ++i) {
      OpenedFace f;
      f.px = kRefSize;
      f.font = OpenFontFace(keys[i].first, kRefSize, &f.error);
      (*promises)[i].set_value(std::move(f));
    }
  }).detach();
}

// Cached per size, since asking the face again could mean resizing it. A font that cannot be
// opened has height 0.
int Fonts::FontHeight(const std::string& path, int px) {
  auto key = std::make_pair(path, px);
  auto it = height_.find(key);
  if (it != height_.end()) return it->second;
  TTF_Font* f = Open(path, px);
  int h = f ? TTF_FontHeight(f) : 0;
  height_[key] = h;
  return h;
}

TTF_Font* Fonts::Emoji() { return Open(emojiFontPath(), emojiSize_); }

// Widths are stored in units of kRefSize and scaled on return: an advance of 40 gives 10 at size
// 16. One entry per path and character therefore serves every size.
float Fonts::Advance(const std::string& path, char32_t c, float size) {
  auto key = std::make_pair(path, c);
  auto it = advance_.find(key);
  float a;
  if (it != advance_.end()) a = it->second;
  else {
    a = -1;
    bool emoji = IsEmoji(c);
    TTF_Font* f = emoji ? Emoji() : Open(FaceFor(path, c), kRefSize);
    if (f) {
      int minx, maxx, miny, maxy, adv;
      // A face reports metrics for its missing-glyph box too, so text characters must also be
      // provided to count as measured.
      if (TTF_GlyphMetrics32(f, (Uint32)c, &minx, &maxx, &miny, &maxy, &adv) == 0 && (emoji || TTF_GlyphIsProvided32(f, (Uint32)c)))
        a = emoji ? (float)adv / emojiSize_ * kRefSize : (float)adv;
    }
    // Estimates when nothing could be measured: a full 64 for CJK and emoji, 19.2 for a space,
    // 35.2 for the rest.
    if (a < 0) a = (IsCjk(c) || emoji) ? kRefSize : c == ' ' ? kRefSize * 0.3f : kRefSize * 0.55f;
    advance_[key] = a;
  }
  return a * size / kRefSize;
}

float Fonts::LineHeight(const std::string& path, float size) {
  auto it = lineHeight_.find(path);
  float h;
  if (it != lineHeight_.end()) h = it->second;
  else {
    TTF_Font* f = Open(path, kRefSize);
    // Without a font the line is 1.2 times the text size, so layout still works: size 20 gives 24.
    h = f ? (float)TTF_FontLineSkip(f) : kRefSize * 1.2f;
    lineHeight_[path] = h;
  }
  return h * size / kRefSize;
}

// ---------------------------------------------------------------------------------------------
TextBlock LayoutText(const std::string& text, const TextStyle& style, float wrapWidth) {
  // Fills lines greedily, one character at a time, remembering the last place a break was allowed.
  // Sizes below 1 are measured as 1, and a line spacing of zero or less counts as 1.
  Fonts& fonts = Fonts::Get();
  std::string path = fonts.Resolve(style.font);
  // Bold text is measured and drawn with the font's own bold face, never thickened.
  if (style.bold && !path.empty()) path = fonts.BoldOf(path);
  float size = std::max(style.size, 1.f);
  TextBlock b;
  b.lineHeight = fonts.LineHeight(path, size) * (style.lineSpacing > 0 ? style.lineSpacing : 1);

  std::string line;
  float width = 0;
  size_t breakAt = std::string::npos;  // byte index in `line` after which a break is allowed
  float widthAtBreak = 0;
  auto push = [&](std::string l, float w) {
    // Trailing spaces do not count towards the width.
    while (!l.empty() && l.back() == ' ') { l.pop_back(); w -= fonts.Advance(path, ' ', size); }
    b.lines.push_back({l, std::max(w, 0.f)});
    b.width = std::max(b.width, std::max(w, 0.f));
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    char32_t c = NextCodepoint(text, i);
    // Dropped so that "\r\n" makes one line break.
    if (c == '\r') continue;
    if (c == '\n') {
      push(line, width);
      line.clear();
      width = 0;
      breakAt = std::string::npos;
      continue;
    }
    std::string ch = text.substr(start, i - start);
    float adv = fonts.Advance(path, c, size);
    // The line must hold something before it can wrap, so a character wider than wrapWidth still
    // gets placed. Spaces never wrap: they hang over the edge and push trims them. A wrapWidth of
    // zero or less turns wrapping off.
    if (wrapWidth > 0 && width + adv > wrapWidth && !line.empty() && c != ' ') {
      // Goes back to the last break so a word moves down whole. At 10 per character and wrapWidth
      // 95, "hello wor" is 90 wide and "l" overflows: "hello " is pushed, trimmed to 50, and "wor"
      // carries on with 90 - 60 = 30. A CJK character may start a line itself, so nothing moves
      // with it.
      if (breakAt != std::string::npos && breakAt > 0 && !IsCjk(c)) {
        std::string rest = line.substr(breakAt);
        push(line.substr(0, breakAt), widthAtBreak);
        line = rest;
        width -= widthAtBreak;
      } else {
        push(line, width);
        line.clear();
        width = 0;
      }
      // The carried-over text comes after the last allowed break, so it contains none.
      breakAt = std::string::npos;
    }
    line += ch;
    width += adv;
    if (c == ' ' || IsCjk(c) || IsEmoji(c)) {
      breakAt = line.size();
      widthAtBreak = width;
    }
  }
  // Empty text still yields one empty line and so one line of height; a newline at the very end
  // adds no further line.
  if (!line.empty() || b.lines.empty()) push(line, width);
  b.height = b.lines.size() * b.lineHeight;
  return b;
}

}  // namespace engine
