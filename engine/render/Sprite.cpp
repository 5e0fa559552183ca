/*
 * Builds sprite handles from image paths, from code or from authored JSON, and writes them back.
 * Images go through a cache keyed by resolved file, so repeated loads share one SpriteData; shapes
 * and glyphs get a fresh one each time. FromJson tells the forms apart, fills in defaults and
 * rejects malformed values with a message, which the field codec passes to its read context. Each
 * sprite keeps the JSON it stands for and a key string by which textures can be shared.
 */
#include "engine/render/Sprite.h"


#include <map>
#include <mutex>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

// A function-local static is created on first use, so the cache does not depend on the order in
// which files initialise their globals.
std::map<std::string, std::shared_ptr<const SpriteData>>& ImageCache() {
  static std::map<std::string, std::shared_ptr<const SpriteData>> c;
  return c;
}
// The variable exists only so that its initialiser registers the hook at program start. Clearing
// the cache drops the map's share; sprites still held elsewhere keep their data alive.
const bool g_resetCache = [] {
  Engine::AddResetHook([] { ImageCache().clear(); });
  return true;
}();

// A missing key counts as success and leaves the caller's default in place; ReadNumber follows the
// same rule. Strings that are not a hex colour fall through to the error at the end.
bool ReadColor(const json& j, const char* key, Color& c, std::string& error) {
  if (!j.contains(key)) return true;
  const json& v = j[key];
  if (v.is_string() && Color::FromHex(v.get<std::string>(), c)) return true;
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Starting from ones makes a three-element array opaque: [1, 0, 0] becomes (1, 0, 0, 1).
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) { error = std::string(key) + ": expected a colour"; return false; }
      f[i] = v[i].get<float>();
    }
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  error = std::string(key) + ": expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
  return false;
}

bool ReadNumber(const json& j, const char* key, float& out, std::string& error) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) { error = std::string(key) + ": expected a number"; return false; }
  out = j[key].get<float>();
  return true;
}

// Sets no message, so each caller words its own; out is untouched on failure.
bool ReadVec2(const json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool ReadCommon(const json& j, SpriteData& d, std::string& error) {
  if (!ReadNumber(j, "pixelsPerUnit", d.pixelsPerUnit, error)) return false;
  // worldSize() divides by this value, so zero must not get through.
  if (d.pixelsPerUnit <= 0) { error = "pixelsPerUnit: must be positive"; return false; }
  if (j.contains("pivot") && !ReadVec2(j["pivot"], d.pivot)) { error = "pivot: expected [x, y]"; return false; }
  if (j.contains("border")) {
    auto& b = j["border"];
    if (!b.is_array() || b.size() != 4) { error = "border: expected [left, bottom, right, top]"; return false; }
    for (int i = 0; i < 4; ++i) {
      if (!b[i].is_number()) { error = "border: expected numbers"; return false; }
      d.border[i] = b[i].get<float>();
    }
  }
  return true;
}

}  // namespace

const std::string& Sprite::name() const {
  static const std::string empty;
  return d_ ? d_->path : empty;
}

// With 200 x 100 pixels at 100 per unit and a centred pivot, the rectangle starts at (-1, -0.5)
// and measures 2 x 1. An empty sprite gives a rectangle of zero size.
Rect Sprite::localRect() const {
  Vector2 s = worldSize();
  Vector2 p = pivot();
  return {-s.x * p.x, -s.y * p.y, s.x, s.y};
}

Sprite Sprite::Load(const std::string& path) {
  // Authored paths name the art folder "Images/..."; the folder on disk is content/images/.
  std::string rest = path;
  // "Images/ButtonBg/Riddle" becomes "ButtonBg/Riddle", which the first pattern turns into
  // images/ButtonBg/Riddle.png. The length test keeps a bare "Images/" from being cut to nothing.
  if (rest.size() > 7 && (rest.compare(0, 7, "Images/") == 0 || rest.compare(0, 7, "images/") == 0)) rest = rest.substr(7);
  auto file = Resources::Resolve(rest, {"images/%s.png", "images/%s"});
  // The second attempt uses the path as given, prefix included, and so also finds images outside
  // the art folder.
  if (!file) file = Resources::Resolve(path, {"%s.png", "images/%s.png", "%s"});
  if (!file) {
    Debug::LogError("Sprite: no image \"" + path + "\"");
    return {};
  }
  // operator[] inserts an empty entry for a new file. It is filled below or erased on failure, so
  // a later Load tries the file again; slot must not be touched after that erase.
  auto& slot = ImageCache()[*file];
  if (!slot) {
    // Only the size is needed here (bounds, layout, picking): it comes from the file's header.
    int w = 0, h = 0;
    std::string error;
    if (!ReadImageSize(*file, w, h, error)) {
      Debug::LogError("Sprite: cannot read \"" + *file + "\": " + error);
      ImageCache().erase(*file);
      return {};
    }
    auto d = std::make_shared<SpriteData>();
    d->kind = SpriteKind::Image;
    d->path = path;
    d->file = *file;
    d->size = {(float)w, (float)h};
    d->source = json{{"sprite", path}};
    d->key = "img:" + *file;
    slot = d;
  }
  return Sprite(slot);
}

Sprite Sprite::Shape(ShapeType t, Vector2 size, Color fill, float radius) {
  auto d = std::make_shared<SpriteData>();
  d->kind = SpriteKind::Shape;
  d->shape = t;
  d->size = size;
  d->fill = fill;
  d->radius = radius;
  // Indexed by the enum's value, so the names must stay in the order in which ShapeType declares
  // them.
  static const char* names[] = {"rect", "roundrect", "circle", "ellipse", "polygon"};
  d->source = json{{"shape", names[(int)t]}, {"size", {size.x, size.y}}, {"fill", fill.ToHex()}};
  if (radius > 0) d->source["radius"] = radius;
  // Two calls with equal arguments get equal keys, though the handles compare unequal because
  // operator== compares pointers.
  d->key = d->source.dump();
  return Sprite(d);
}

// The tests run in a fixed order, so "sprite" wins over "shape" and "shape" over "glyph" when an
// object has several. Null is valid and yields an empty handle.
bool Sprite::FromJson(const json& j, Sprite& out, std::string& error) {
  if (j.is_null()) { out = {}; return true; }
  if (j.is_string()) { out = Load(j.get<std::string>()); if (!out) error = "no image \"" + j.get<std::string>() + "\""; return (bool)out; }
  if (!j.is_object()) { error = "expected {\"sprite\": path}, {\"shape\": ...} or {\"glyph\": ...}"; return false; }
  if (j.contains("sprite")) {
    if (!j["sprite"].is_string()) { error = "sprite: expected a path"; return false; }
    Sprite img = Load(j["sprite"].get<std::string>());
    if (!img) { error = "no image \"" + j["sprite"].get<std::string>() + "\""; return false; }
    // With no other key there is nothing to override, and the cached data is shared as it is.
    if (j.size() == 1) { out = img; return true; }
    // Overrides such as pivot or border go into a copy, because the cached data is shared by every
    // other user of the image. The key stays that of the file, as the pixels are the same.
    auto d = std::make_shared<SpriteData>(*img.data());
    if (!ReadCommon(j, *d, error)) return false;
    d->source = j;
    d->key = "img:" + d->file;
    out = Sprite(d);
    return true;
  }
  auto d = std::make_shared<SpriteData>();
  d->source = j;
  d->key = j.dump();
  if (!ReadCommon(j, *d, error)) return false;
  if (j.contains("shape")) {
    d->kind = SpriteKind::Shape;
    std::string s = j["shape"].is_string() ? j["shape"].get<std::string>() : "";
    static const std::pair<const char*, ShapeType> kinds[] = {{"rect", ShapeType::Rect},     {"roundrect", ShapeType::RoundRect},
                                                             {"circle", ShapeType::Circle}, {"ellipse", ShapeType::Ellipse},
                                                             {"polygon", ShapeType::Polygon}};
    bool found = false;
    for (auto& [n, t] : kinds)
      if (s == n) { d->shape = t; found = true; }
    if (!found) { error = "shape: expected rect, roundrect, circle, ellipse or polygon"; return false; }
    if (!ReadNumber(j, "radius", d->radius, error) || !ReadColor(j, "fill", d->fill, error) ||
        !ReadColor(j, "outline", d->outline, error) || !ReadNumber(j, "outlineWidth", d->outlineWidth, error))
      return false;
    // An outline colour alone would be invisible at the default width of 0, so it gets 2 pixels;
    // an authored width of 0 is kept.
    if (j.contains("outline") && !j.contains("outlineWidth")) d->outlineWidth = 2;
    if (d->radius < 0 || d->outlineWidth < 0) { error = "radius and outlineWidth must not be negative"; return false; }
    bool hasSize = j.contains("size");
    if (hasSize && !ReadVec2(j["size"], d->size)) { error = "size: expected [w, h]"; return false; }
    // A circle given only a radius of 24 becomes 48 x 48. An authored size takes precedence, and
    // with neither the default 100 x 100 stays.
    if (d->shape == ShapeType::Circle && !hasSize && d->radius > 0) d->size = {d->radius * 2, d->radius * 2};
    if (d->shape == ShapeType::Polygon) {
      if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3) {
        error = "points: a polygon needs at least three [x, y] points";
        return false;
      }
      Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
      for (auto& p : j["points"]) {
        Vector2 v;
        if (!ReadVec2(p, v)) { error = "points: expected [x, y] pairs"; return false; }
        d->points.push_back(v);
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
      }
      // Points are measured from the origin, so the largest coordinates give the size: (0, 0),
      // (60, 0), (30, 40) make 60 x 40. The minimum of 1 keeps a flat polygon from failing the
      // check below.
      if (!hasSize) d->size = {std::max(hi.x, 1.f), std::max(hi.y, 1.f)};
    }
    // Checked last, so that it covers authored and derived sizes alike.
    if (d->size.x <= 0 || d->size.y <= 0) { error = "size: must be positive"; return false; }
    out = Sprite(d);
    return true;
  }
  if (j.contains("glyph")) {
    d->kind = SpriteKind::Glyph;
    if (!j["glyph"].is_string() || j["glyph"].get<std::string>().empty()) { error = "glyph: expected a non-empty string"; return false; }
    d->glyph = j["glyph"];
    if (j.contains("font")) {
      if (!j["font"].is_string()) { error = "font: expected \"emoji\" or \"text\""; return false; }
      d->font = j["font"];
    }
    // Here "size" is a single number for a square, unlike the [w, h] pair of a shape. Values above
    // 2048 are refused, not clamped.
    float size = 128;
    if (!ReadNumber(j, "size", size, error) || !ReadColor(j, "fill", d->fill, error)) return false;
    if (size <= 0 || size > 2048) { error = "size: expected 1..2048 pixels"; return false; }
    d->size = {size, size};
    out = Sprite(d);
    return true;
  }
  error = "expected {\"sprite\": path}, {\"shape\": ...} or {\"glyph\": ...}";
  return false;
}

bool FieldCodec<Sprite>::Read(const json& j, Sprite& s, ReadContext& ctx) {
  std::string error;
  if (Sprite::FromJson(j, s, error)) return true;
  ctx.Error(error);
  return false;
}

// Writes the stored source instead of rebuilding it from the fields, so defaults filled in while
// reading do not leak into content. An empty sprite becomes null, which FromJson reads back as
// empty.
json FieldCodec<Sprite>::Write(const Sprite& s) { return s ? s.data()->source : json(nullptr); }

}  // namespace engine
