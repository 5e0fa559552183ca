#pragma once
// One frame's drawing as data, in the order it is drawn. The Renderer builds it every rendered
// frame from the enabled cameras and the canvases, then a backend executes it: the GL renderer
// turns it into GL calls, the null renderer keeps it, so what a frame shows and in which order
// can be checked headless.
//
// For each camera by depth:
//   Camera      clears its viewport and sets its view
//   Mesh ...    the opaque meshes (depth written), in hierarchy order
//   Sprite, Line, Billboards, Mesh ...
//               the rest by sorting layer, sorting order, distance (farther first), hierarchy
//   Canvas      a canvas this camera draws, followed by its Image and Text items
// then the overlay canvases (Canvas with no camera) by sorting order, each with its items,
// then the overlay commands of the frame (Rect and Label, virtual-screen pixels).
//
// Nothing is listed that would draw nothing: a disabled or inactive object, one culled by the
// camera's mask, a fully transparent sprite, image or text, an empty sprite or line, a mask whose
// graphic is hidden. Items keep their source component for identification; its matrix is taken
// from `transform` by the backend when it draws. The pointers in an item are those of the frame
// it was built in: read them before objects are destroyed.
#include <string>
#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Component;
class Transform;
class LineRenderer;
class MeshRenderer;
class BillboardRenderer;
class Mesh;

enum class DrawKind : unsigned char { Camera, Mesh, Sprite, Line, Billboards, Canvas, Image, Text, Rect, Label };
const char* DrawKindName(DrawKind k);

// How a UI image fills its rectangle.
enum class ImageDrawType : unsigned char { Simple, Sliced, Filled };  // tiled images draw sliced
enum class ImageFillMethod : unsigned char { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Everything of an item but its strings: plain values, so that resetting a kept slot is a copy.
struct DrawItemFields {
  DrawKind kind = DrawKind::Sprite;
  const Component* source = nullptr;    // what listed it; null for overlay commands
  const Transform* transform = nullptr; // places `rect` (sprites, UI graphics, meshes)
  Color color = Color::white();         // sprite tint, graphic draw colour, overlay colour
  // Sprite, Image, Text: the local rectangle drawn. Camera: its viewport in virtual-screen
  // pixels. Rect, Label: the rectangle on the virtual screen.
  Rect rect;
  bool clipped = false;  // UI graphics inside a RectMask2D: `clip` on the virtual screen
  Rect clip;
  Sprite sprite;         // Sprite, Image (empty image: a plain rectangle of `color`)

  // Sprite renderers.
  bool flipX = false, flipY = false;
  Vector2 shapeSize;     // the shape's size in its own pixels

  // Camera and Canvas: the view. Camera also: where it looks from and how it clears.
  Matrix4x4 viewProjection;
  const Camera* camera = nullptr;  // Canvas: the camera drawing it, null for an overlay canvas
  int clearFlags = 0;
  Color background;

  // Mesh, Line, Billboards: what the backend reads geometry from.
  const MeshRenderer* meshRenderer = nullptr;
  const Mesh* mesh = nullptr;
  bool opaque = false;   // Mesh: drawn in the opaque pass
  const LineRenderer* line = nullptr;
  const BillboardRenderer* billboards = nullptr;

  // Image.
  ImageDrawType imageType = ImageDrawType::Simple;
  ImageFillMethod fillMethod = ImageFillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Text and Label (and `text`, `font` below).
  float fontSize = 0;
  bool bold = false, italic = false;
  float lineSpacing = 1;
  TextAnchor align = TextAnchor::UpperLeft;
  bool wrap = true, truncate = true, bestFit = false;
  int minSize = 10, maxSize = 40;
  Color outline = Color::clear();
  float outlineWidth = 0;

  float radius = 0;      // Rect: corner radius
};

struct DrawItem : DrawItemFields {
  std::string text;      // Text, Label: with a caret appended when the field shows one
  std::string font;      // empty: the default text font
};

// The items of one frame. Slots are kept between frames, so a frame like the last one reuses
// their strings and allocates nothing.
class DrawList {
 public:
  // A new item at the end, reset to its defaults except for the text buffers' capacity.
  DrawItem& Add(DrawKind kind, const Component* source);
  void Clear() { size_ = 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const DrawItem& operator[](size_t i) const { return items_[i]; }
  DrawItem& operator[](size_t i) { return items_[i]; }
  const DrawItem* begin() const { return items_.data(); }
  const DrawItem* end() const { return items_.data() + size_; }
  // How many items of a kind there are.
  size_t Count(DrawKind kind) const;

 private:
  std::vector<DrawItem> items_;
  size_t size_ = 0;
};

}  // namespace engine
