#pragma once
// The OpenGL ES 2 renderer of a window: it executes the frame's draw list (engine/render/
// DrawList.h) into the letterboxed virtual screen. For each camera: clear by its flags, opaque
// meshes with depth test, then the sorted sprites, lines, particles and transparent meshes
// without depth writes, then the canvases it draws; then the overlay canvases, then the overlay
// commands (DrawRect/DrawText).
// Shapes (rect, rounded rect, circle, ellipse) are drawn by a distance-field shader, so they stay
// crisp at any size; polygons are triangulated; PNGs, glyphs and text runs are textures, cached.
#include <SDL.h>

#include <future>
#include <list>
#include <thread>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Gl.h"
#include "engine/render/Billboards.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class LineRenderer;
class Transform;
struct MeshData;

class GlRenderer : public Renderer {
 public:
  explicit GlRenderer(Engine& e);
  ~GlRenderer() override;
  // Starts decoding the pictures the scene shows now and rendering the text runs it shows at
  // the drawable's size (SetDrawableSize first), so the first frame finds them ready. Needs no
  // GL context.
  void PreloadScene();
  // Compiles the shaders and makes the shared buffers; needs a current context.
  bool Init(std::string& error);
  bool isNull() const override { return false; }

  // The framebuffer size in pixels (the window's drawable); the virtual screen is letterboxed
  // into it.
  void SetDrawableSize(int w, int h);
  // Where the virtual screen lies in the drawable, in drawable pixels.
  Rect letterbox() const;
  // Renders the next frame also into an offscreen buffer of the virtual screen's size and writes
  // it as a PNG. Result in captureOk()/captureError() after that frame.
  void RequestCapture(const std::string& path) { capturePath_ = path; captureDone_ = false; }
  bool captureDone() const { return captureDone_; }
  bool captureOk() const { return captureOk_; }
  const std::string& captureError() const { return captureError_; }

  // Counters of the last frame, for benchmarks.
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }
  size_t cachedTextRuns() const { return textCache_.size(); }
  // Text runs rendered on worker threads ahead of the frame that draws them, how many of those a
  // frame took, and how many runs were rendered on the frame's own thread.
  struct TextRunStats {
    size_t ahead = 0, aheadUsed = 0, renderedInFrame = 0;
  };
  const TextRunStats& textRunStats() const { return runStats_; }
  // The kinds of the draw list's items the last frame executed, in order.
  const std::vector<DrawKind>& executedItems() const { return executed_; }

  struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
    float hw, hh, radius, outline;  // shape: half extents, corner radius, outline width (local units)
    float lx, ly;                   // shape: local position from the centre
    uint8_t or_, og, ob, oa;        // outline colour
    float mode;                     // 0 texture, 1 rounded rect, 2 ellipse, 3 solid
  };
  struct Texture {
    GLuint id = 0;
    int w = 0, h = 0;
  };

 private:
  struct Target {
    int w = 0, h = 0;                   // framebuffer pixels
    float ox = 0, oy = 0, scale = 1;    // virtual screen -> framebuffer pixels
  };
  void Execute(const DrawList& list) override;
  void DrawFrame(const Target& t, const DrawList& list);
  void BeginCamera(const DrawItem& cam);
  void DrawImage(const DrawItem& img, const Matrix4x4& m, float pxPerUnit);
  void DrawTextItem(const DrawItem& t, const Matrix4x4& m, float pxPerUnit);
  void DrawSprite(const DrawItem& s);
  // `cam`: the transform of the camera drawing it (lines and particles face it).
  void DrawLine(const LineRenderer* l, const Transform* cam);
  // Camera-facing quads (particles), farthest first.
  void DrawBillboards(const DrawItem& b, const Transform* cam);
  void DrawMesh(const DrawItem& m, const Matrix4x4& vp);

  // Batching.
  void SetViewProjection(const Matrix4x4& vp);
  void SetTexture(GLuint tex);
  void SetScissor(bool on, Rect virtualRect);
  void Flush();
  void Quad(const Vertex v[4]);
  void Triangles(const std::vector<Vertex>& v, const std::vector<uint16_t>& idx);
  void ViewportVirtual(Rect r);  // glViewport for a rectangle of the virtual screen

  // Emits a sprite into the quad (or polygon) given by the local rect `r` under matrix `m`;
  // `localSize` is the shape's size in its own units (pixels for world sprites, canvas units
  // for UI), `pxPerLocal` the framebuffer pixels per local unit (antialiasing width).
  void EmitSprite(const Sprite& s, const Matrix4x4& m, Rect r, Color tint, bool flipX, bool flipY, float pxPerLocal,
                  Vector2 localSize, Rect uvCrop = {0, 0, 1, 1});
  void EmitSolidQuad(const Matrix4x4& m, Rect r, Color c, float radius, float pxPerLocal);
  // Lays out and emits text inside `r` (local units) under matrix `m`.
  struct TextParams {
    TextStyle style;
    TextAnchor align = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Color color = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;
  };
  void EmitText(const std::string& text, const TextParams& p, const Matrix4x4& m, Rect r, float pxPerLocal);
  static TextParams TextParamsOf(const DrawItem& textOrLabel);
  // What a text draws: its layout, the pixel size its runs are rendered at, and the runs of each
  // shown line (consecutive characters of one font of the chain, or emoji).
  struct TextPlan {
    TextStyle style;  // the size chosen by best fit
    TextBlock block;
    int px = 0;
    float toLocal = 1;  // local units per texture pixel
    float fontH = 0;    // the face's height in local units
    int outlinePx = 0;
    std::string face;
    struct Run {
      std::string text;
      bool emoji;
      std::string font;
    };
    std::vector<std::vector<Run>> lines;
  };
  // False when the text draws nothing.
  bool PlanText(const std::string& text, const TextParams& p, Rect r, float pxPerLocal, TextPlan& plan);
  TextPlan plan_;
  Target WindowTarget() const;

  // Textures.
  // Starts decoding the PNGs of `list` that have no texture yet, each on a thread of its own.
  void PreloadImages(const DrawList& list);
  Texture* ImageTexture(const SpriteData& d);
  Texture* GlyphTexture(const SpriteData& d);
  Texture* TextRun(const std::string& fontPath, int px, bool bold, bool italic, int outlinePx, const std::string& text, bool emoji);
  Texture Upload(SDL_Surface* s);
  float PixelsPerUnit(const Matrix4x4& vp, const Matrix4x4& m) const;  // in the current viewport
  static float PixelsPerUnit(const Matrix4x4& vp, const Matrix4x4& m, int viewW, int viewH);
  // Starts rendering, on worker threads, the runs of the list's texts and labels that are neither
  // cached nor already being rendered; TextRun takes them over (waiting if it must) instead of
  // rendering them itself. Done for the preloaded list and again for the first frame's.
  void PrepareTextRuns(const DrawList& list);
  // Waits for the workers and frees the runs rendered ahead that no frame drew.
  void DropRunsAhead();

  GLuint Program(const char* vs, const char* fs, const std::vector<std::pair<int, const char*>>& attribs, std::string& error);

  Target target_;
  Vector3 lightDir_;
  Color lightColor_, ambient_;
  int drawableW_ = 0, drawableH_ = 0;
  int viewW_ = 1, viewH_ = 1;  // the current viewport, framebuffer pixels
  GLuint spriteProg_ = 0, meshProg_ = 0;
  GLint uVp_ = -1, uTex_ = -1;
  struct MeshUniforms {
    GLint mvp, model, color, top, mid, bottom, gradient, yrange, lightDir, lightColor, ambient, lit;
  } mu_{};
  GLuint vbo_ = 0, ibo_ = 0;
  GLuint white_ = 0;
  std::vector<Vertex> verts_;
  std::vector<BillboardRenderer::Billboard> billboards_;
  std::vector<uint16_t> idx_;
  GLuint curTex_ = 0;
  Matrix4x4 curVp_;
  bool scissorOn_ = false;
  Rect scissor_;
  int drawCalls_ = 0, triangles_ = 0;
  std::vector<DrawKind> executed_;

  std::unordered_map<std::string, Texture> images_;  // by sprite key
  struct Decoded {
    SDL_Surface* surface = nullptr;  // ABGR8888
    std::string error;
  };
  std::unordered_map<std::string, std::future<Decoded>> decoding_;  // by sprite key
  std::vector<std::thread> decoders_;
  // Waits for the decoding threads, dropping what they decoded and nobody drew.
  void JoinDecoders();
  struct RunEntry {
    Texture tex;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, RunEntry> textCache_;
  struct RunJob {
    std::string key, path;  // path: the face's file (for emoji, the emoji font)
    int px;
    bool italic;
    int outlinePx;
    std::string text;
    bool emoji;
  };
  struct RunAhead {
    SDL_Surface* surface = nullptr;
    bool rendered = false;  // false: the frame renders it itself
  };
  std::unordered_map<std::string, std::future<RunAhead>> runsAhead_;  // by cache key
  std::vector<std::thread> runWorkers_;
  bool dropRunsAhead_ = false;
  long framesExecuted_ = 0;
  TextRunStats runStats_;
  std::list<std::string> textLru_;
  size_t textBytes_ = 0;
  struct MeshBuffers {
    GLuint vbo = 0, ibo = 0;
    int count = 0;
  };
  std::map<int, MeshBuffers> meshes_;
  // Code-made meshes, by their geometry; an entry whose geometry has gone is dropped each frame.
  struct CustomMesh {
    MeshBuffers buffers;
    std::weak_ptr<MeshData> owner;
    unsigned version = 0;
  };
  std::map<const MeshData*, CustomMesh> customMeshes_;
  void Upload(MeshBuffers& mb, const MeshData& d, bool dynamic);
  void DropGoneMeshes();

  std::string capturePath_;
  bool captureDone_ = true, captureOk_ = false;
  std::string captureError_;
  bool capturing_ = false;
};

}  // namespace engine
