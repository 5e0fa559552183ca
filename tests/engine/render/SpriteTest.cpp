// Sprites from content: PNG files, shapes and glyphs, their sizes and bounds; bad values are
// content errors that name the problem.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Each row goes through Sprite::FromJson, and its ok flag picks what is compared: the pixel size
// of a sprite that was made, or a fragment of the message for one that was refused.
TEST(Sprite, ShapesGlyphsAndErrors) {
  Engine e;
  struct Case {
    const char* json;
    bool ok;
    Vector2 size;
    const char* error;
  };
  // Sizes come from the shape's extent: a circle of radius 40 is 80 x 80, the polygon's points
  // span 0 to 100 by 0 to 80, and a glyph of size 128 is a 128 x 128 square.
  const Case cases[] = {
      {R"({"shape": "roundrect", "size": [300, 120], "radius": 30, "fill": "#FFAA00"})", true, {300, 120}, ""},
      {R"({"shape": "circle", "radius": 40})", true, {80, 80}, ""},
      {R"({"shape": "polygon", "points": [[0, 0], [100, 0], [50, 80]]})", true, {100, 80}, ""},
      {R"({"glyph": "🍎", "font": "emoji", "size": 128})", true, {128, 128}, ""},
      {R"({"shape": "star"})", false, {}, "shape: expected"},
      {R"({"shape": "rect", "size": [0, 10]})", false, {}, "must be positive"},
      {R"({"shape": "rect", "fill": "orange"})", false, {}, "fill: expected"},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", false, {}, "at least three"},
      {R"({"glyph": ""})", false, {}, "glyph"},
      {R"({"sprite": "Images/None/Such"})", false, {}, "no image"},
      {R"(42)", false, {}, "expected"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The sprite and the message are new for each row, so nothing left by an earlier row can
    // satisfy a later check.
    Sprite s;
    std::string err;
    bool ok = Sprite::FromJson(json::parse(c.json), s, err);
    EXPECT_EQ(ok, c.ok);
    if (ok) {
      EXPECT_FLOAT_EQ(s.pixelSize().x, c.size.x);
      EXPECT_FLOAT_EQ(s.pixelSize().y, c.size.y);
    } else {
      EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
  }
}

// A real PNG is written first, then found through contentDir by its content name. The 200 x 50
// pixels are followed from pixel size to world size to the renderer's bounds.
TEST(Sprite, PngSizeAndWorldBoundsWithoutAWindow) {
  EngineConfig cfg;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "gamebox_sprite_test";
  std::filesystem::create_directories(dir / "images" / "ButtonBg");
  cfg.contentDir = dir.string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 50, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(s, (dir / "images" / "ButtonBg" / "Riddle.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  Engine e(cfg);
  // The name has no extension and starts with a capital "Images", while the file is
  // images/ButtonBg/Riddle.png, so the lookup has to bridge both differences.
  Sprite sp = Sprite::Load("Images/ButtonBg/Riddle");
  ASSERT_TRUE(sp);
  EXPECT_FLOAT_EQ(sp.pixelSize().x, 200);
  EXPECT_FLOAT_EQ(sp.worldSize().y, 0.5f);  // 100 pixels per unit
  GameObject* go = GameObject::Create("S");
  go->transform()->localPosition = {3, 1, 0};
  go->transform()->localScale = {2, 2, 1};
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = sp;
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 3, 1e-4f);
  EXPECT_NEAR(b.extents.x, 2, 1e-4f);  // 2 units wide at scale 1, times 2, halved
  // 50 pixels are 0.5 units, doubled by the scale to 1, and an extent is half of that.
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
  go->transform()->localRotation = Quaternion::Euler(0, 0, 90);
  // Bounds is held here by value, so it is asked for again after the rotation. The box stays
  // aligned to the axes, so a quarter turn swaps the two extents.
  b = r->bounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);  // rotated a quarter turn
  EXPECT_NEAR(b.extents.y, 2, 1e-4f);
  std::filesystem::remove_all(dir);
}

// Two objects with one fault each must give two errors in scene order: the first bad component
// does not stop the build from reaching the second.
TEST(Sprite, ContentErrorsNameTheField) {
  Engine e;
  json scene = json::parse(R"({"objects": [
    {"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "hexagon"}}]},
    {"name": "Mesh", "components": [{"type": "MeshFilter", "mesh": "Teapot"}]}
  ]})");
  std::vector<std::string> errors;
  BuildSceneFromJson(e, e.activeScene(), scene, "bad.json", errors);
  // An assertion that ends the test, because the lines below index both errors.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("bad.json"), std::string::npos);
  EXPECT_NE(errors[0].find("Bad"), std::string::npos);
  EXPECT_NE(errors[0].find("sprite"), std::string::npos);
  EXPECT_NE(errors[1].find("mesh name"), std::string::npos);
}

TEST(LineRenderer, PositionsAndOutOfRangeIndices) {
  Engine e;
  auto* l = GameObject::Create("L")->AddComponent<LineRenderer>();
  l->SetPositionCount(3);
  l->SetPosition(1, {1, 2, 0});
  EXPECT_EQ(l->GetPosition(1), (Vector3{1, 2, 0}));
  // The capture starts before the two bad writes, one past the end and one negative, and each must
  // log its own message.
  LogCapture log;
  l->SetPosition(3, {9, 9, 9});  // past the end: logged, nothing written
  l->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(l->positionCount(), 3);
  EXPECT_EQ(log.Count("out of range"), 2);
  l->useWorldSpace = false;
  l->transform()->localPosition = {10, 0, 0};
  // With world space off, the stored point is local: {1, 2, 0} moved by the transform's {10, 0, 0}
  // gives {11, 2, 0}.
  EXPECT_EQ(l->WorldPoint(1), (Vector3{11, 2, 0}));
}

TEST(MeshRenderer, BoundsAndNamedColours) {
  Engine e;
  json scene = json::parse(R"({"objects": [
    {"name": "Sky", "transform": {"position": [0, 5, 0], "scale": [2, 3, 1]},
     "components": [{"type": "MeshFilter", "mesh": "Cube"},
                    {"type": "MeshRenderer", "material": {"shader": "Gradient", "colors": {"_ColorTop": "#2080FF", "_ColorMid": "#A0E0FF"}}}]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "m.json", errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  e.ActivateTree(e.activeScene().rootObjects()[0]);
  ASSERT_NE(GameObject::Find("Sky"), nullptr);
  auto* mr = GameObject::Find("Sky")->GetComponent<MeshRenderer>();
  Bounds b = mr->bounds();
  EXPECT_NEAR(b.center.y, 5, 1e-4f);
  // The cube is one unit on a side, so scales of 2 and 3 give extents of 1 and 1.5 around the
  // object's position.
  EXPECT_NEAR(b.extents.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-4f);
  Color top = mr->GetColor("_ColorTop");
  // The blue byte of #2080FF is FF, 255 of 255, which reads as 1.
  EXPECT_NEAR(top.b, 1, 1e-3f);
  mr->SetColor("_ColorTop", Color::red());
  EXPECT_EQ(mr->GetColor("_ColorTop"), Color::red());
  EXPECT_EQ(mr->material.color, Color::white());  // the main colour is its own property
  // "_Color" is the name that reaches material.color; the write to "_ColorTop" above left it
  // white.
  mr->SetColor("_Color", Color::green());
  EXPECT_EQ(mr->material.color, Color::green());
  const MeshData& d = Mesh(PrimitiveType::Sphere).data();
  EXPECT_FALSE(d.indices.empty());
  // Each vertex lies 0.5 from the origin, so the sphere is centred there with a diameter of 1.
  for (auto& v : d.vertices) EXPECT_NEAR(v.magnitude(), 0.5f, 1e-4f);
}

TEST(Renderer, NullRendererRunsOverlaysAndRecordsThem) {
  Engine e;
  auto& r = e.Service<Renderer>();
  // The overlay with order 5 is added before the one with order 1, so the recorded sequence can
  // match only if the order value decides, not the order of adding.
  int id = r.AddOverlay([](Renderer& x) { x.DrawText("广告", {0, 0, 100, 40}, 24, Color::white()); }, 5);
  r.AddOverlay([](Renderer& x) { x.DrawRect({1, 2, 3, 4}, Color::black(), 2); }, 1);
  e.RunFrames(1);
  ASSERT_EQ(r.overlayCommands().size(), 2u);
  EXPECT_EQ(r.overlayCommands()[0].kind, DrawCommand::Kind::Rect);  // lower order first
  EXPECT_EQ(r.overlayCommands()[1].text, "广告");
  r.RemoveOverlay(id);
  e.RunFrames(1);
  // The record covers one frame. If commands piled up, the two from the first frame would still be
  // here and the count would be 3.
  EXPECT_EQ(r.overlayCommands().size(), 1u);
}

}  // namespace
