#pragma once
// A sprite: what a SpriteRenderer or a UI Image shows. One of three kinds of art, all data:
//   a PNG file          {"sprite": "Images/ButtonBg/Riddle"}  (content/images/..., or the path + ".png")
//   a vector shape      {"shape": "roundrect", "size": [w, h], "radius": 24, "fill": "#FFAA00",
//                        "outline": "#FFFFFF", "outlineWidth": 4}   also rect, circle, ellipse, polygon
//                        (polygon: "points": [[x, y], ...] in pixels, origin at the bottom left)
//   a glyph of a font   {"glyph": "🍎", "font": "emoji" | "text", "size": 128, "fill": "#..."}
// Its pixel size and pixels-per-unit are known without a window, so bounds, layout and picking
// work headless. Pixels are decoded by the GL backend only when it draws.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Math.h"

namespace engine {

enum class SpriteKind { None, Image, Shape, Glyph };
enum class ShapeType { Rect, RoundRect, Circle, Ellipse, Polygon };

struct SpriteData {
  SpriteKind kind = SpriteKind::None;
  std::string path;        // content path as authored
  std::string file;        // resolved file (images)
  ShapeType shape = ShapeType::Rect;
  Vector2 size{100, 100};  // pixels
  float radius = 0;
  std::vector<Vector2> points;
  Color fill = Color::white();
  Color outline = Color::clear();
  float outlineWidth = 0;
  std::string glyph;
  std::string font = "emoji";  // "emoji" or "text"
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top) for sliced UI images.
  float border[4] = {0, 0, 0, 0};
  nlohmann::json source;   // the authored value, written back unchanged
  std::string key;         // identity for texture caches
};

// A shared, immutable sprite handle; empty when no sprite is set.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteData> d) : d_(std::move(d)) {}

  // Loads a PNG by content path (cached per engine); an empty handle (logged) when missing.
  static Sprite Load(const std::string& path);
  // Builds a sprite from an authored JSON value; false with `error` set when malformed.
  static bool FromJson(const nlohmann::json& j, Sprite& out, std::string& error);
  static Sprite Shape(ShapeType t, Vector2 size, Color fill, float radius = 0);

  explicit operator bool() const { return d_ != nullptr; }
  bool operator==(const Sprite& o) const { return d_ == o.d_; }
  const SpriteData* data() const { return d_.get(); }
  SpriteKind kind() const { return d_ ? d_->kind : SpriteKind::None; }
  const std::string& name() const;
  // Pixel size (images: the file's size; shapes: "size"; glyphs: "size" square).
  Vector2 pixelSize() const { return d_ ? d_->size : Vector2{}; }
  float pixelsPerUnit() const { return d_ ? d_->pixelsPerUnit : 100.f; }
  Vector2 pivot() const { return d_ ? d_->pivot : Vector2{0.5f, 0.5f}; }
  // Size in world units at scale 1.
  Vector2 worldSize() const { return pixelSize() / pixelsPerUnit(); }
  // The local rectangle in world units, around the pivot.
  Rect localRect() const;

 private:
  std::shared_ptr<const SpriteData> d_;
};

template <>
struct FieldCodec<Sprite> {
  static bool Read(const json& j, Sprite& s, ReadContext& ctx);
  static json Write(const Sprite& s);
};

}  // namespace engine
