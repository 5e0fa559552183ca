/*
 * Draws one frame's DrawList with OpenGL. Execute runs the housekeeping and an optional capture,
 * then DrawFrame walks the list through its phases (opaque meshes, sorted world items, canvases,
 * overlay commands). Sprites, images, text and lines become vertices in one shared CPU batch; a
 * change of texture, matrix, scissor or viewport flushes it first, because Flush draws with the
 * state current at that moment. Meshes bypass the batch and use their own program and buffers.
 * Worker threads decode PNGs and rasterise text runs ahead of use and hand surfaces back through
 * futures, while GL calls stay on the calling thread. Init has to succeed before anything is
 * drawn.
 */
#include "engine/platform/GlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <future>
#include <thread>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

gl::Api& G() { return gl::Get(); }

// One vertex layout serves textures, shapes and solid colour, with the mode carried by each
// vertex, so that different kinds of item can share a draw call. Positions arrive in world space
// already; only the view-projection is a uniform.
const char* kSpriteVs = R"(
attribute vec3 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_shape;
attribute vec2 a_local;
attribute vec4 a_outline;
attribute float a_mode;
uniform mat4 u_vp;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_shape;
varying vec2 v_local;
varying vec4 v_outline;
varying float v_mode;
void main() {
  gl_Position = u_vp * vec4(a_pos, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  v_local = a_local;
  v_outline = a_outline;
  v_mode = a_mode;
}
)";

// Modes: 0 texture, 1 rounded rectangle, 2 ellipse (distance fields in local units; v_uv.x is
// the size of one framebuffer pixel in those units, for antialiasing), 3 solid colour.
const char* kSpriteFs = R"(
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_shape;
varying vec2 v_local;
varying vec4 v_outline;
varying float v_mode;
void main() {
  if (v_mode < 0.5) {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
    return;
  }
  if (v_mode > 2.5) {
    gl_FragColor = v_color;
    return;
  }
  float aa = max(v_uv.x, 1e-4);
  vec2 h = v_shape.xy;
  float d;
  if (v_mode < 1.5) {
    float r = min(v_shape.z, min(h.x, h.y));
    vec2 q = abs(v_local) - h + vec2(r);
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  } else {
    vec2 p = v_local / max(h, vec2(1e-4));
    d = (length(p) - 1.0) * min(h.x, h.y);
  }
  float cover = clamp(0.5 - d / aa, 0.0, 1.0);
  vec4 c = v_color;
  if (v_shape.w > 0.0) {
    float inner = clamp(0.5 - (d + v_shape.w) / aa, 0.0, 1.0);
    c = mix(v_outline, v_color, inner);
  }
  gl_FragColor = vec4(c.rgb, c.a * cover);
}
)";

// Lighting is worked out per vertex. The gradient runs along the mesh's local y: with u_yrange
// (-0.5, 0.5), a vertex at y = 0.25 has t = 0.75 and gets an even mix of u_mid and u_top.
// u_lightDir is the direction the light travels, hence the minus sign in the dot product. u_lit
// fades between the plain colour and the lit one.
const char* kMeshVs = R"(
attribute vec3 a_pos;
attribute vec3 a_normal;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform vec4 u_color;
uniform vec4 u_top;
uniform vec4 u_mid;
uniform vec4 u_bottom;
uniform float u_gradient;
uniform vec2 u_yrange;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
varying vec4 v_color;
void main() {
  gl_Position = u_mvp * vec4(a_pos, 1.0);
  vec4 base = u_color;
  if (u_gradient > 0.5) {
    float t = clamp((a_pos.y - u_yrange.x) / max(u_yrange.y - u_yrange.x, 1e-4), 0.0, 1.0);
    base = t < 0.5 ? mix(u_bottom, u_mid, t * 2.0) : mix(u_mid, u_top, (t - 0.5) * 2.0);
    base *= u_color;
  }
  vec3 n = normalize((u_model * vec4(a_normal, 0.0)).xyz);
  float diff = max(dot(n, -u_lightDir), 0.0);
  vec3 lit = base.rgb * (u_ambient + u_lightColor * diff);
  v_color = vec4(mix(base.rgb, lit, u_lit), base.a);
}
)";

const char* kMeshFs = R"(
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

uint8_t U8(float v) { return (uint8_t)std::lround(Mathf::Clamp01(v) * 255.f); }

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char holding UTF-8
  // bytes can be.
  for (auto& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

// Ear clipping of a simple polygon (either winding); indices into `pts`.
std::vector<uint16_t> Triangulate(const std::vector<Vector2>& pts) {
  std::vector<uint16_t> out;
  int n = (int)pts.size();
  if (n < 3) return out;
  // Twice the signed area of the polygon. Only its sign is used: positive means counterclockwise.
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const Vector2 &a = pts[i], &b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<int> v(n);
  // Puts the corners in counterclockwise order whatever the input winding, so that the tests below
  // need only one sign. The values are still indices into `pts`.
  for (int i = 0; i < n; ++i) v[i] = area > 0 ? i : n - 1 - i;
  // Positive when c lies to the left of the line from a to b.
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  // Each round either clips one corner or stops the loop, so n corners need at most n - 2 rounds;
  // the guard is a second bound on top of that.
  int guard = 0;
  while (v.size() > 2 && guard++ < 10000) {
    bool clipped = false;
    int m = (int)v.size();
    for (int i = 0; i < m; ++i) {
      int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
      Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (cross(a, b, c) <= 1e-9f) continue;  // reflex
      bool inside = false;
      // A corner is an ear only if no other remaining corner lies in its triangle. Points exactly
      // on an edge count as inside.
      for (int j = 0; j < m && !inside; ++j) {
        int k = v[j];
        if (k == ia || k == ib || k == ic) continue;
        Vector2 p = pts[k];
        inside = cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
      }
      if (inside) continue;
      // For a unit square listed counterclockwise from the origin, the first ear is (3, 0, 1) and
      // the second (3, 1, 2).
      out.insert(out.end(), {(uint16_t)ia, (uint16_t)ib, (uint16_t)ic});
      // The ring has changed, so `m` and `i` are stale; the scan starts again from the front.
      v.erase(v.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate: what is left is dropped rather than drawn wrong
  }
  return out;
}

// Points of the unit square reached from `c` at `deg` degrees.
Vector2 BoxPoint(Vector2 c, float deg) {
  float a = deg * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  // The distance along the ray to the nearest side it meets. An axis along which the ray hardly
  // moves is skipped, which avoids dividing by zero. From (0.5, 0.5) at 45 degrees both axes give
  // t = 0.707, so the point is the corner (1, 1).
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

// The part of the unit square an image fill shows, as a fan of points (first = centre) or as
// a plain rectangle (returned as four corners, fan = false).
void FillShape(const DrawItem& img, std::vector<Vector2>& pts, bool& fan) {
  float f = Mathf::Clamp01(img.fillAmount);
  fan = false;
  using M = ImageFillMethod;
  if (img.fillMethod == M::Horizontal || img.fillMethod == M::Vertical) {
    bool h = img.fillMethod == M::Horizontal;
    // Origin 1 measures from the far end: with f = 0.25 the visible part is 0.75 to 1 instead of 0
    // to 0.25.
    bool fromEnd = img.fillOrigin == 1;
    float lo = fromEnd ? 1 - f : 0, hi = fromEnd ? 1 : f;
    if (h) pts = {{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}};
    else pts = {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
    return;
  }
  fan = true;
  Vector2 c;
  float start, sweep, dir = img.fillClockwise ? -1.f : 1.f;
  // Keeps the origin inside the four-entry tables below, whatever value the item carries.
  int o = img.fillOrigin & 3;
  if (img.fillMethod == M::Radial90) {
    // A corner, covering a quarter turn; clockwise starts from the larger angle.
    const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The smaller angle of the quarter turn that faces into the square from each corner. Origin 0
    // is the lower left corner and spans 0 to 90 degrees; a clockwise fill of 0.5 starts at 90 and
    // ends at 45.
    const float lo[] = {0, -90, 180, 90};
    c = corners[o];
    start = img.fillClockwise ? lo[o] + 90 : lo[o];
    sweep = 90 * f;
  } else if (img.fillMethod == M::Radial180) {
    const Vector2 mids[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // As for the corners, but from the middle of a side and over a half turn. Origin 0 is the
    // middle of the bottom side, spanning 0 to 180 degrees.
    const float lo[] = {0, -90, 180, 90};
    c = mids[o];
    start = img.fillClockwise ? lo[o] + 180 : lo[o];
    sweep = 180 * f;
  } else {
    const float starts[] = {-90, 0, 90, 180};  // bottom, right, top, left
    c = {0.5f, 0.5f};
    start = starts[o];
    sweep = 360 * f;
  }
  pts = {c};
  // At most 10 degrees per step: a full turn takes 36 steps, giving 37 rim points after the
  // centre. The minimum of one step leaves at least one triangle's worth of points and keeps the
  // division below valid.
  int steps = std::max(1, (int)std::ceil(std::fabs(sweep) / 10));
  for (int i = 0; i <= steps; ++i) pts.push_back(BoxPoint(c, start + dir * sweep * i / steps));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
GlRenderer::GlRenderer(Engine& e) : Renderer(e) {}

// The GL context has to be current here still, since the textures, buffers and programs are
// deleted through it.
GlRenderer::~GlRenderer() {
  // Workers come first: destroying a std::thread that has not been joined ends the program, and
  // surfaces that nobody took would leak.
  JoinDecoders();
  DropRunsAhead();
  // Without loaded GL entry points there is nothing that could be deleted, nor a way to do it.
  if (!G().DeleteTextures) return;
  // Entries that failed to load have id 0, which glDeleteTextures ignores.
  for (auto& [k, t] : images_) G().DeleteTextures(1, &t.id);
  for (auto& [k, r] : textCache_) G().DeleteTextures(1, &r.tex.id);
  for (auto& [k, m] : meshes_) {
    G().DeleteBuffers(1, &m.vbo);
    G().DeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, m] : customMeshes_) {
    G().DeleteBuffers(1, &m.buffers.vbo);
    G().DeleteBuffers(1, &m.buffers.ibo);
  }
  if (white_) G().DeleteTextures(1, &white_);
  if (vbo_) G().DeleteBuffers(1, &vbo_);
  if (ibo_) G().DeleteBuffers(1, &ibo_);
  if (spriteProg_) G().DeleteProgram(spriteProg_);
  if (meshProg_) G().DeleteProgram(meshProg_);
}

// Compiles and links one program. Returns 0 with `error` filled in on failure, having deleted the
// GL objects it made up to then.
GLuint GlRenderer::Program(const char* vs, const char* fs, const std::vector<std::pair<int, const char*>>& attribs, std::string& error) {
  // GLSL ES requires a default float precision in fragment shaders; on desktop GL the precision
  // words are defined away, so the same source text compiles on both.
  std::string prefix = G().es ? "#version 100\nprecision mediump float;\n" : "#version 120\n#define lowp\n#define mediump\n#define highp\n";
  auto compile = [&](GLenum type, const char* src) -> GLuint {
    GLuint s = G().CreateShader(type);
    std::string full = prefix + src;
    const char* p = full.c_str();
    G().ShaderSource(s, 1, &p, nullptr);
    G().CompileShader(s);
    GLint ok = 0;
    G().GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      G().GetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("shader: ") + log;
      G().DeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = compile(GL_VERTEX_SHADER, vs);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs);
  if (!f) { G().DeleteShader(v); return 0; }
  GLuint p = G().CreateProgram();
  G().AttachShader(p, v);
  G().AttachShader(p, f);
  // Attribute numbers take effect at link time, so they must be bound before it. Fixed numbers let
  // Flush and DrawMesh set up their arrays without asking the program.
  for (auto& [loc, name] : attribs) G().BindAttribLocation(p, loc, name);
  G().LinkProgram(p);
  // GL keeps attached shaders alive until the program goes, so they can be released here whether
  // or not the link succeeded.
  G().DeleteShader(v);
  G().DeleteShader(f);
  GLint ok = 0;
  G().GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    G().GetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    G().DeleteProgram(p);
    return 0;
  }
  return p;
}

// Creates the two programs, the stream buffers of the batch and the white texture. On false,
// `error` says why and the renderer is not ready to draw.
bool GlRenderer::Init(std::string& error) {
  // These numbers must agree with the VertexAttribPointer calls in Flush, and those of the mesh
  // program with DrawMesh.
  spriteProg_ = Program(kSpriteVs, kSpriteFs,
                        {{0, "a_pos"}, {1, "a_uv"}, {2, "a_color"}, {3, "a_shape"}, {4, "a_local"}, {5, "a_outline"}, {6, "a_mode"}}, error);
  if (!spriteProg_) return false;
  meshProg_ = Program(kMeshVs, kMeshFs, {{0, "a_pos"}, {1, "a_normal"}}, error);
  if (!meshProg_) return false;
  uVp_ = G().GetUniformLocation(spriteProg_, "u_vp");
  uTex_ = G().GetUniformLocation(spriteProg_, "u_tex");
  auto u = [&](const char* n) { return G().GetUniformLocation(meshProg_, n); };
  // Filled by position, so this order must follow the order of the fields in mu_. A uniform the
  // driver removed has location -1, which glUniform ignores.
  mu_ = {u("u_mvp"), u("u_model"), u("u_color"), u("u_top"), u("u_mid"), u("u_bottom"), u("u_gradient"),
         u("u_yrange"), u("u_lightDir"), u("u_lightColor"), u("u_ambient"), u("u_lit")};
  G().GenBuffers(1, &vbo_);
  G().GenBuffers(1, &ibo_);
  G().GenTextures(1, &white_);
  G().BindTexture(GL_TEXTURE_2D, white_);
  // A single white texel, bound when an item has no picture of its own, so that untextured items
  // go through the same program and batch.
  uint32_t px = 0xFFFFFFFFu;
  G().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
  // The default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete; a filter without mipmaps has to be set.
  G().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  G().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Room for 1024 quads (4 vertices and 6 indices each) before the vectors have to grow.
  verts_.reserve(4096);
  idx_.reserve(6144);
  return true;
}

void GlRenderer::SetDrawableSize(int w, int h) {
  // A minimised window may report 0; one pixel keeps the letterbox scale above zero.
  drawableW_ = std::max(w, 1);
  drawableH_ = std::max(h, 1);
}

// The largest rectangle with the screen's proportions that fits the drawable, centred. A 1920x1080
// screen in a 1600x1200 drawable gets scale 0.833, a 1600x900 picture and bars 150 pixels high
// above and below.
Rect GlRenderer::letterbox() const {
  float W = (float)Screen::width(), H = (float)Screen::height();
  float s = std::min(drawableW_ / W, drawableH_ / H);
  float w = W * s, h = H * s;
  return {(drawableW_ - w) / 2, (drawableH_ - h) / 2, w, h};
}

// ---------------------------------------------------------------------------------------------
// Batching.
void GlRenderer::Flush() {
  // Sends the queued vertices as one draw call, using the current matrix, texture and scissor.
  // Whoever changes one of these must therefore flush before the change, not after. With nothing
  // queued no GL state is touched, so callers cannot rely on Flush to bind the sprite program or
  // set the scissor.
  if (idx_.empty()) return;
  auto& g = G();
  // DrawMesh leaves its own program bound, so the program and its uniforms are set again for each
  // batch.
  g.UseProgram(spriteProg_);
  g.UniformMatrix4fv(uVp_, 1, GL_FALSE, curVp_.m);
  g.Uniform1i(uTex_, 0);
  g.ActiveTexture(GL_TEXTURE0);
  g.BindTexture(GL_TEXTURE_2D, curTex_ ? curTex_ : white_);
  if (scissorOn_) {
    g.Enable(GL_SCISSOR_TEST);
    float s = target_.scale;
    // The clip rectangle is in screen units. Rounding outwards keeps pixels that are partly
    // covered: at scale 1.5 and no offset, x from 5 to 8 becomes 7.5 to 12 and is widened to 7 to
    // 12.
    int x0 = (int)std::floor(target_.ox + scissor_.x * s), y0 = (int)std::floor(target_.oy + scissor_.y * s);
    int x1 = (int)std::ceil(target_.ox + scissor_.xMax() * s), y1 = (int)std::ceil(target_.oy + scissor_.yMax() * s);
    g.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    g.Disable(GL_SCISSOR_TEST);
  }
  g.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The whole store is replaced each time, so the driver need not wait for an earlier draw that
  // still reads the old contents.
  g.BufferData(GL_ARRAY_BUFFER, verts_.size() * sizeof(Vertex), verts_.data(), GL_STREAM_DRAW);
  g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  g.BufferData(GL_ELEMENT_ARRAY_BUFFER, idx_.size() * sizeof(uint16_t), idx_.data(), GL_STREAM_DRAW);
  const GLsizei st = sizeof(Vertex);
  auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
  for (int i = 0; i <= 6; ++i) g.EnableVertexAttribArray(i);
  g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, x)));
  g.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, u)));
  // Colours travel as bytes and are normalised to 0..1 by GL, which makes them a quarter of the
  // size of floats.
  g.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, at(offsetof(Vertex, r)));
  g.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, hw)));
  g.VertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, lx)));
  g.VertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, at(offsetof(Vertex, or_)));
  g.VertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, mode)));
  g.DrawElements(GL_TRIANGLES, (GLsizei)idx_.size(), GL_UNSIGNED_SHORT, nullptr);
  // Arrays 0 and 1 stay on because the mesh program uses them too. The others would otherwise stay
  // enabled for draws that have no data for them.
  for (int i = 2; i <= 6; ++i) g.DisableVertexAttribArray(i);
  ++drawCalls_;
  verts_.clear();
  idx_.clear();
}

void GlRenderer::SetViewProjection(const Matrix4x4& vp) {
  // Compared bit by bit: two equal matrices that differ in the sign of a zero cost an extra flush
  // but still draw correctly.
  if (std::memcmp(vp.m, curVp_.m, sizeof vp.m) != 0) {
    Flush();
    curVp_ = vp;
  }
}

void GlRenderer::SetTexture(GLuint tex) {
  // 0 stands for the white texture. The swap comes before the comparison, so that untextured items
  // in a row stay in one batch.
  if (tex == 0) tex = white_;
  if (tex != curTex_) {
    Flush();
    curTex_ = tex;
  }
}

void GlRenderer::SetScissor(bool on, Rect r) {
  // While clipping stays off the rectangle is irrelevant, so unclipped items with different
  // rectangles do not break the batch.
  bool same = on == scissorOn_ && (!on || (r.x == scissor_.x && r.y == scissor_.y && r.width == scissor_.width && r.height == scissor_.height));
  if (same) return;
  Flush();
  scissorOn_ = on;
  scissor_ = r;
}

void GlRenderer::Quad(const Vertex v[4]) {
  // Indices are 16 bits wide and reach 65535; flushing at 65000 keeps `b + 3` in range.
  if (verts_.size() + 4 > 65000) Flush();
  uint16_t b = (uint16_t)verts_.size();
  verts_.insert(verts_.end(), v, v + 4);
  // Corners go around the quad, and the two triangles share the diagonal from 0 to 2.
  idx_.insert(idx_.end(), {b, (uint16_t)(b + 1), (uint16_t)(b + 2), b, (uint16_t)(b + 2), (uint16_t)(b + 3)});
  triangles_ += 2;
}

void GlRenderer::Triangles(const std::vector<Vertex>& v, const std::vector<uint16_t>& idx) {
  // A list this large is not drawn at all. The limit lies below the flush threshold, so an
  // accepted list fits into an emptied batch.
  if (v.size() > 60000) return;
  if (verts_.size() + v.size() > 65000) Flush();
  uint16_t b = (uint16_t)verts_.size();
  verts_.insert(verts_.end(), v.begin(), v.end());
  // Indices of the list start at 0 and are moved to where its vertices landed: with 100 vertices
  // queued, index 2 becomes 102.
  for (uint16_t i : idx) idx_.push_back((uint16_t)(b + i));
  triangles_ += (int)idx.size() / 3;
}

void GlRenderer::ViewportVirtual(Rect r) {
  // Queued vertices belong to the old viewport and must be drawn before it moves.
  Flush();
  float s = target_.scale;
  int x = (int)std::lround(target_.ox + r.x * s), y = (int)std::lround(target_.oy + r.y * s);
  int w = (int)std::lround(r.width * s), h = (int)std::lround(r.height * s);
  // PixelsPerUnit reads these later, so they are kept at 1 or more even for an empty rectangle.
  viewW_ = std::max(w, 1);
  viewH_ = std::max(h, 1);
  G().Viewport(x, y, viewW_, viewH_);
}

// Uses the viewport set last by ViewportVirtual; PrepareTextRuns passes its own sizes to the
// static form, since it runs outside the drawing.
float GlRenderer::PixelsPerUnit(const Matrix4x4& vp, const Matrix4x4& m) const { return PixelsPerUnit(vp, m, viewW_, viewH_); }

float GlRenderer::PixelsPerUnit(const Matrix4x4& vp, const Matrix4x4& m, int viewW, int viewH) {
  // Framebuffer pixels covered by one local unit, measured at the local origin.
  const int view[4] = {0, 0, viewW, viewH};
  // Projects a local point to pixels relative to the viewport's centre. Where the viewport sits is
  // left out because only differences are used. Matrices are stored by columns, so a[12] to a[15]
  // hold the translation.
  auto project = [&](Vector3 p) {
    Vector3 w = m.MultiplyPoint3x4(p);
    const float* a = vp.m;
    float cx = a[0] * w.x + a[4] * w.y + a[8] * w.z + a[12];
    float cy = a[1] * w.x + a[5] * w.y + a[9] * w.z + a[13];
    float cw = a[3] * w.x + a[7] * w.y + a[11] * w.z + a[15];
    // A point in the plane of the camera would divide by zero.
    if (std::fabs(cw) < 1e-6f) cw = 1e-6f;
    return Vector2{cx / cw * view[2] * 0.5f, cy / cw * view[3] * 0.5f};
  };
  Vector2 o = project({0, 0, 0}), x = project({1, 0, 0}), y = project({0, 1, 0});
  // The geometric mean of both axes, so that uneven scaling gives one sensible size: 4 pixels
  // along x and 9 along y make 6.
  float s = std::sqrt(std::max((x - o).magnitude() * (y - o).magnitude(), 1e-12f));
  // Callers divide by the result, so a collapsed or non-finite projection falls back to 1.
  return std::isfinite(s) && s > 1e-6f ? s : 1.f;
}

// ---------------------------------------------------------------------------------------------
// Textures.
GlRenderer::Texture GlRenderer::Upload(SDL_Surface* s) {
  // Makes a texture from a surface, which stays the caller's to free. An id of 0 in the result
  // means the conversion failed. Vertices already queued have to be flushed before this call,
  // because it forgets the current texture.
  Texture t;
  SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_ABGR8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return t;
  G().GenTextures(1, &t.id);
  G().BindTexture(GL_TEXTURE_2D, t.id);
  G().PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  std::vector<uint8_t> rows;
  const uint8_t* pixels = (const uint8_t*)rgba->pixels;
  // Surface rows may be padded, and OpenGL ES 2 has no setting for a row length, so padded rows
  // are copied into a tight buffer. `rows` must live until TexImage2D has read it.
  if (rgba->pitch != rgba->w * 4) {
    rows.resize((size_t)rgba->w * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) std::memcpy(&rows[(size_t)y * rgba->w * 4], pixels + (size_t)y * rgba->pitch, (size_t)rgba->w * 4);
    pixels = rows.data();
  }
  G().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  G().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  G().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping stops the opposite edge from bleeding in under linear filtering, and OpenGL ES 2
  // requires it for sizes that are not powers of two.
  G().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  G().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.w = rgba->w;
  t.h = rgba->h;
  if (rgba != s) SDL_FreeSurface(rgba);
  curTex_ = 0;  // the binding changed under the batch
  return t;
}

namespace {
// The key of a rendered run in the text cache.
std::string RunKey(const std::string& path, int px, bool bold, bool italic, int outlinePx, const std::string& text, bool emoji) {
  // Each value that changes the pixels has to be part of the key. An italic "Hi" at 24 pixels with
  // outline 2 from a.ttf gives "a.ttf|24|i|2|Hi". Emoji are rendered at one native size and scaled
  // when drawn, so their key needs only the text.
  return (emoji ? std::string("E|") : path + "|" + std::to_string(px) + "|" + (bold ? "b" : "") + (italic ? "i" : "") + "|" +
                                          std::to_string(outlinePx) + "|") +
         text;
}

// Renders a run white on transparent with `font` set to its size; the style and outline are set
// for the run and put back. Emoji faces are colour bitmaps drawn as they are.
SDL_Surface* RenderRun(TTF_Font* font, bool bold, bool italic, int outlinePx, const std::string& text, bool emoji) {
  if (!font) return nullptr;
  if (!emoji) {
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontOutline(font, outlinePx);
  }
  // White, so that the vertex colour alone decides the tint and one texture serves every colour.
  // The surface belongs to the caller and is null if rendering fails.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!emoji) {
    // Main-thread faces are shared with other users, such as glyph sprites, which expect them
    // plain.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, 0);
  }
  return s;
}

// Decodes a PNG into the layout textures are uploaded from; safe on any thread.
SDL_Surface* DecodeImage(const std::string& file, std::string& error) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    // SDL keeps its error text per thread, so it is read here on the decoding thread and carried
    // along with the result.
    error = IMG_GetError();
    return nullptr;
  }
  if (s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  // The original is done with whether or not the conversion worked.
  SDL_FreeSurface(s);
  if (!rgba) error = SDL_GetError();
  return rgba;
}
}  // namespace

// Starts the decoding and returns without waiting for it. ImageTexture collects each result
// through `decoding_`, using the sprite's key.
void GlRenderer::PreloadImages(const DrawList& list) {
  // The PNGs this list shows that have no texture yet, decoded side by side; the textures are
  // made from them on this thread when they are first drawn.
  if (decoding_.empty() && !decoders_.empty()) JoinDecoders();  // the last batch is used up
  std::vector<const SpriteData*> wanted;
  for (const DrawItem& it : list) {
    const SpriteData* d = it.sprite.data();
    // `images_` also holds failed loads, so a broken file is not decoded again each frame.
    // Pictures still being decoded are skipped as well.
    if (!d || d->kind != SpriteKind::Image || images_.count(d->key) || decoding_.count(d->key)) continue;
    if (std::find(wanted.begin(), wanted.end(), d) == wanted.end()) wanted.push_back(d);
  }
  if (wanted.empty()) return;
  // A few workers share the batch; each result is handed over through its own promise.
  struct Batch {
    // Filled before the workers start and only read afterwards, so the list needs no lock. The
    // shared pointer keeps the batch alive until the last worker is done.
    std::vector<std::string> files;
    std::vector<std::promise<Decoded>> results;
    std::atomic<size_t> next{0};
  };
  auto batch = std::make_shared<Batch>();
  batch->results.resize(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    batch->files.push_back(wanted[i]->file);
    // The future is taken before any worker starts, so the drawing thread can already find it and
    // wait on it.
    decoding_[wanted[i]->key] = batch->results[i].get_future();
  }
  // Half the hardware threads, within 2 to 8, and no more than there are files: 16 threads and 3
  // pictures give 3 workers. hardware_concurrency may return 0, which ends up as 2.
  size_t workers = std::min<size_t>(wanted.size(), std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 2, 8));
  for (size_t w = 0; w < workers; ++w)
    decoders_.emplace_back([batch] {
      // The atomic increment hands each index to exactly one worker; a worker ends when the
      // indices run out.
      for (size_t i; (i = batch->next++) < batch->files.size();) {
        Decoded out;
        out.surface = DecodeImage(batch->files[i], out.error);
        // A failed decode is delivered too, with a null surface and its error, so the waiting side
        // wakes up either way.
        batch->results[i].set_value(std::move(out));
      }
    });
}

// Has to reach the same pixel sizes and faces as the real drawing, since both are part of the
// cache key. A difference does no harm to the picture, but the run is then rendered again within
// the frame and the prepared one thrown away.
void GlRenderer::PrepareTextRuns(const DrawList& list) {
  // Which runs the list's texts and labels need, at the pixel sizes this target draws them:
  // the viewports and view-projections follow the list as DrawFrame sets them.
  const Target t = WindowTarget();
  const Rect full{0, 0, (float)Screen::width(), (float)Screen::height()};
  int viewW = 1, viewH = 1;
  auto setView = [&](Rect r) {
    // Same rounding and lower bound as in ViewportVirtual, because PixelsPerUnit depends on them.
    viewW = std::max((int)std::lround(r.width * t.scale), 1);
    viewH = std::max((int)std::lround(r.height * t.scale), 1);
  };
  Fonts& fonts = Fonts::Get();
  std::vector<RunJob> jobs;
  std::unordered_set<std::string> listed;
  auto want = [&](const std::string& path, int px, bool italic, int outlinePx, const std::string& text, bool emoji) {
    // Bold is passed as false because a bold text already names its bold face in `path`; EmitText
    // does the same, so the keys match.
    std::string key = RunKey(path, px, false, italic, outlinePx, text, emoji);
    // `listed` catches repeats within this list. The insert comes last, so that it runs only for
    // runs neither cached nor under way.
    if (textCache_.count(key) || runsAhead_.count(key) || !listed.insert(key).second) return;
    // The worker opens the face by path and size, so emoji jobs carry the emoji font's own path
    // and native size instead of the text's.
    jobs.push_back({std::move(key), emoji ? fonts.emojiFontPath() : path, emoji ? fonts.emojiNativeSize() : px, italic, outlinePx, text, emoji});
  };
  auto plan = [&](const std::string& text, const TextParams& p, Rect r, float ppl) {
    if (!PlanText(text, p, r, ppl, plan_)) return;
    for (const auto& line : plan_.lines)
      for (const TextPlan::Run& run : line) {
        want(run.font, plan_.px, plan_.style.italic, 0, run.text, run.emoji);
        // An outlined text needs two textures for each run, the stroked one and the plain one.
        // Emoji have no outline.
        if (plan_.outlinePx > 0 && !run.emoji) want(run.font, plan_.px, plan_.style.italic, plan_.outlinePx, run.text, false);
      }
  };
  Matrix4x4 vp;
  bool inCanvas = false, overlayViewport = false;
  for (const DrawItem& it : list) {
    switch (it.kind) {
      case DrawKind::Camera:
        setView(it.rect);
        vp = it.viewProjection;
        inCanvas = false;
        break;
      case DrawKind::Canvas:
        // The same rule as in DrawFrame: a canvas with a camera keeps the viewport that is set.
        if (!it.camera && !overlayViewport) {
          setView(full);
          overlayViewport = true;
        }
        vp = it.viewProjection;
        inCanvas = true;
        break;
      case DrawKind::Text:
        // Text outside a canvas is skipped by DrawFrame, so nothing is prepared for it.
        if (inCanvas) plan(it.text, TextParamsOf(it), it.rect, PixelsPerUnit(vp, it.transform->localToWorldMatrix(), viewW, viewH));
        break;
      case DrawKind::Label:
        // Labels are drawn in screen units, so a unit covers exactly the target's scale in pixels.
        plan(it.text, TextParamsOf(it), it.rect, t.scale);
        break;
      case DrawKind::Rect:
        inCanvas = false;
        break;
      default:
        break;
    }
  }
  if (jobs.empty()) return;
  runStats_.ahead += jobs.size();
  // A few workers share the runs in drawing order, each with faces of its own (FreeType renders
  // different faces on different threads at once); results come back through promises.
  struct Batch {
    std::vector<RunJob> jobs;
    std::vector<std::promise<RunAhead>> results;
    std::atomic<size_t> next{0};
  };
  auto batch = std::make_shared<Batch>();
  batch->jobs = std::move(jobs);
  batch->results.resize(batch->jobs.size());
  // The futures are stored before the threads start, in the order of the jobs; the key is what
  // TextRun will look up.
  for (size_t i = 0; i < batch->jobs.size(); ++i) runsAhead_[batch->jobs[i].key] = batch->results[i].get_future();
  // A quarter of the hardware threads, within 1 to 4: 8 threads give 2 workers.
  size_t workers = std::min<size_t>(batch->jobs.size(), std::clamp<size_t>(std::thread::hardware_concurrency() / 4, 1, 4));
  for (size_t w = 0; w < workers; ++w)
    runWorkers_.emplace_back([batch] {
      // `px` is the size the face really has now, which stays the old one if resizing fails.
      struct Face {
        TTF_Font* font = nullptr;
        int px = 0;
      };
      std::map<std::string, Face> faces;
      for (size_t i; (i = batch->next++) < batch->jobs.size();) {
        const RunJob& j = batch->jobs[i];
        auto [at, added] = faces.try_emplace(j.path);
        Face& f = at->second;
        // A face is opened once per worker. One that failed stays in the map as null, so later
        // runs of the same path do not try again.
        if (added) {
          f.font = OpenFontFace(j.path, j.px);
          f.px = j.px;
        }
        // Runs of different sizes share a face, and resizing happens only when the size differs
        // from the last run's.
        if (f.font && f.px != j.px && TTF_SetFontSize(f.font, j.px) == 0) f.px = j.px;
        RunAhead out;
        if (f.font && f.px == j.px) {
          out.surface = RenderRun(f.font, false, j.italic, j.outlinePx, j.text, j.emoji);
          // Set even when the surface is null: the attempt was made with a proper face, and
          // TextRun need not repeat it. It stays false when the face could not be opened or sized.
          out.rendered = true;
        }
        // Given for each job, also unrendered ones, so that TextRun's wait ends.
        batch->results[i].set_value(out);
      }
      // The faces belong to this worker, so it closes them itself before it ends.
      for (auto& [path, f] : faces) CloseFontFace(f.font);
    });
}

namespace {
// Waits for what worker threads still owe, frees the surfaces nobody took, and joins them.
template <class Result>
void FreeAndJoin(std::unordered_map<std::string, std::future<Result>>& pending, std::vector<std::thread>& workers) {
  // get() blocks until the worker has delivered. Results that were used have been erased from the
  // map by their takers, so no surface is freed twice.
  for (auto& [key, result] : pending)
    if (SDL_Surface* s = result.get().surface) SDL_FreeSurface(s);
  pending.clear();
  for (auto& t : workers) t.join();
  workers.clear();
}
}  // namespace

void GlRenderer::DropRunsAhead() { FreeAndJoin(runsAhead_, runWorkers_); }

// Gives the workers a head start before the first frame: the list is built first, since both
// preparations read it. It does not wait for the work it starts.
void GlRenderer::PreloadScene() {
  BuildDrawList();
  PreloadImages(drawList());
  PrepareTextRuns(drawList());
}

void GlRenderer::JoinDecoders() { FreeAndJoin(decoding_, decoders_); }

// Returns the sprite's texture, loading it on first use, or null if that failed. A failure is
// cached with id 0, so it is logged once and not tried again.
GlRenderer::Texture* GlRenderer::ImageTexture(const SpriteData& d) {
  auto it = images_.find(d.key);
  if (it != images_.end()) return it->second.id ? &it->second : nullptr;
  Decoded decoded;
  if (auto pending = decoding_.find(d.key); pending != decoding_.end()) {
    // Waits if the worker is still busy with this file. The future can be read only once, so it is
    // removed at once.
    decoded = pending->second.get();
    decoding_.erase(pending);
  } else {
    decoded.surface = DecodeImage(d.file, decoded.error);
  }
  Texture t;
  if (SDL_Surface* s = decoded.surface) {
    // Vertices already queued belong to the previous texture. Upload resets the current texture,
    // so without this flush they would be drawn with the white one.
    Flush();
    t = Upload(s);
    SDL_FreeSurface(s);
  } else {
    Debug::LogError("render: cannot load \"" + d.file + "\": " + decoded.error);
  }
  auto& slot = images_[d.key] = t;
  return slot.id ? &slot : nullptr;
}

// Like ImageTexture, and in the same cache, but the picture is a glyph rendered from a font. The
// sprite's height, rounded, is the size asked of the font, except for emoji, which use their own
// face.
GlRenderer::Texture* GlRenderer::GlyphTexture(const SpriteData& d) {
  auto it = images_.find(d.key);
  if (it != images_.end()) return it->second.id ? &it->second : nullptr;
  Texture t;
  Fonts& f = Fonts::Get();
  bool emoji = d.font == "emoji";
  // The font name "text" is passed on as an empty name.
  TTF_Font* font = emoji ? f.Emoji() : f.Open(f.Resolve(d.font == "text" ? "" : d.font), (int)std::lround(d.size.y));
  if (font) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, d.glyph.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      Flush();
      t = Upload(s);
      SDL_FreeSurface(s);
    }
  }
  auto& slot = images_[d.key] = t;
  return slot.id ? &slot : nullptr;
}


// Returns the texture of one run, from the cache, from a worker's result or rendered here, in that
// order. Null means the run has no picture; that outcome is cached as well.
GlRenderer::Texture* GlRenderer::TextRun(const std::string& path, int px, bool bold, bool italic, int outlinePx, const std::string& text,
                                         bool emoji) {
  std::string key = RunKey(path, px, bold, italic, outlinePx, text, emoji);
  auto it = textCache_.find(key);
  if (it != textCache_.end()) {
    // Moves the run to the front of the recently used list. splice keeps the iterator stored in
    // the entry valid.
    textLru_.splice(textLru_.begin(), textLru_, it->second.lru);
    return it->second.tex.id ? &it->second.tex : nullptr;
  }
  RunAhead got;
  if (auto ahead = runsAhead_.find(key); ahead != runsAhead_.end()) {
    // Waits for the worker if it has not reached this run yet.
    got = ahead->second.get();
    runsAhead_.erase(ahead);
    if (got.rendered) ++runStats_.aheadUsed;
  }
  SDL_Surface* s = got.surface;
  if (!got.rendered) {
    // Not rendered ahead, or the worker could not open the face (the fonts here log why).
    Fonts& f = Fonts::Get();
    s = RenderRun(emoji ? f.Emoji() : f.Open(path, px), bold, italic, outlinePx, text, emoji);
    ++runStats_.renderedInFrame;
  }
  Texture t;
  if (s) {
    // Needed before Upload for the same reason as in ImageTexture.
    Flush();
    t = Upload(s);
    SDL_FreeSurface(s);
  }
  // Runs are kept while used; past the budget (count and texture memory) the least recently
  // drawn go first.
  const size_t kMaxRuns = 4096, kMaxBytes = 48u << 20;
  // Four bytes per pixel: a 512x64 run takes 131072 bytes, so the 48 MiB budget holds 384 of them.
  size_t bytes = (size_t)t.w * t.h * 4;
  // Drops runs until both limits hold. When the list is empty the loop ends, so a run larger than
  // the whole budget is still stored.
  while ((textCache_.size() >= kMaxRuns || textBytes_ + bytes > kMaxBytes) && !textLru_.empty()) {
    auto old = textCache_.find(textLru_.back());
    if (old != textCache_.end()) {
      if (old->second.tex.id) {
        // Quads in the batch may still use the texture about to be deleted.
        Flush();
        G().DeleteTextures(1, &old->second.tex.id);
      }
      textBytes_ -= (size_t)old->second.tex.w * old->second.tex.h * 4;
      textCache_.erase(old);
    }
    textLru_.pop_back();
  }
  // Added after the eviction, so that the total matches the runs held; an eviction subtracts the
  // same product of width, height and 4.
  textBytes_ += bytes;
  // The list holds the keys and each entry holds its place in the list; both have to be updated
  // together.
  textLru_.push_front(key);
  auto& e = textCache_[key];
  e.tex = t;
  e.lru = textLru_.begin();
  return e.tex.id ? &e.tex : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Emitting geometry.
namespace {
// What all vertices of one item have in common. Sizes for the distance fields are in shape units,
// the units of a sprite's radius and outline width, which can differ from the local units of its
// transform.
struct ShapeInfo {
  float mode = 0;
  Vector2 half;
  float radius = 0, outline = 0;
  Color outlineColor = Color::clear();
  Vector2 center;  // in local units
  float scale = 1; // shape units per local unit
  float aa = 1;    // shape units per framebuffer pixel
};

GlRenderer::Vertex MakeVertex(const Matrix4x4& m, Vector2 local, Vector2 uv, Color c, const ShapeInfo& s) {
  GlRenderer::Vertex v{};
  // Transforming on the CPU is what lets items with different transforms share one draw call.
  Vector3 w = m.MultiplyPoint3x4({local.x, local.y, 0});
  v.x = w.x;
  v.y = w.y;
  v.z = w.z;
  // The shape modes do not sample a texture, so their u slot carries the antialiasing width, as
  // the fragment shader expects.
  v.u = s.mode == 1 || s.mode == 2 ? s.aa : uv.x;
  v.v = uv.y;
  v.r = U8(c.r);
  v.g = U8(c.g);
  v.b = U8(c.b);
  v.a = U8(c.a);
  v.hw = s.half.x;
  v.hh = s.half.y;
  v.radius = s.radius;
  v.outline = s.outline;
  // The offset from the shape's centre, in shape units. Interpolated across the triangles, it
  // gives each fragment the point at which to measure the distance.
  v.lx = (local.x - s.center.x) * s.scale;
  v.ly = (local.y - s.center.y) * s.scale;
  v.or_ = U8(s.outlineColor.r);
  v.og = U8(s.outlineColor.g);
  v.ob = U8(s.outlineColor.b);
  v.oa = U8(s.outlineColor.a);
  v.mode = s.mode;
  return v;
}
}  // namespace

void GlRenderer::EmitSolidQuad(const Matrix4x4& m, Rect r, Color c, float radius, float pxPerLocal) {
  SetTexture(white_);
  ShapeInfo s;
  // Without a radius the plain solid mode is enough and its edges are those of the quad; a radius
  // needs the distance field.
  s.mode = radius > 0 ? 1.f : 3.f;
  s.half = {r.width / 2, r.height / 2};
  s.radius = radius;
  s.center = r.center();
  // At 4 pixels per local unit, one pixel is 0.25 units wide.
  s.aa = 1.f / pxPerLocal;
  // Corners run counterclockwise from the lower left. v is 1 at the bottom because textures are
  // uploaded with the top row first.
  Vertex v[4] = {MakeVertex(m, {r.xMin(), r.yMin()}, {0, 1}, c, s), MakeVertex(m, {r.xMax(), r.yMin()}, {1, 1}, c, s),
                 MakeVertex(m, {r.xMax(), r.yMax()}, {1, 0}, c, s), MakeVertex(m, {r.xMin(), r.yMax()}, {0, 0}, c, s)};
  Quad(v);
}

// `localSize` is the item's size in shape units and `r` its size in local units. `crop` selects a
// part of the unit square; horizontal and vertical fills use it.
void GlRenderer::EmitSprite(const Sprite& sp, const Matrix4x4& m, Rect r, Color tint, bool flipX, bool flipY, float pxPerLocal,
                            Vector2 localSize, Rect crop) {
  const SpriteData* d = sp.data();
  // Zero sizes are left out because they are divided by below. Negative sizes pass and mirror the
  // item.
  if (!d || r.width == 0 || r.height == 0) return;
  // Points of the unit square (u right, v up) to draw: the crop rectangle.
  std::vector<Vector2> pts = {{crop.x, crop.y}, {crop.xMax(), crop.y}, {crop.xMax(), crop.yMax()}, {crop.x, crop.yMax()}};
  std::vector<uint16_t> tris = {0, 1, 2, 0, 2, 3};
  ShapeInfo s;
  Color c = tint;
  GLuint tex = white_;
  // shape units per local unit
  s.scale = localSize.x > 0 && r.width != 0 ? localSize.x / r.width : 1.f;
  s.center = r.center();
  // A shape 100 units wide drawn 2 local units wide has scale 50; at 100 pixels per local unit it
  // covers 200 pixels, and one pixel is 50 / 100 = 0.5 shape units.
  s.aa = s.scale / pxPerLocal;
  s.half = {std::fabs(r.width) * s.scale / 2, std::fabs(r.height) * s.scale / 2};
  if (d->kind == SpriteKind::Image || d->kind == SpriteKind::Glyph) {
    // Loading can flush and reset the current texture, so it is done before SetTexture and before
    // any vertex of this item is queued.
    Texture* t = d->kind == SpriteKind::Image ? ImageTexture(*d) : GlyphTexture(*d);
    if (!t) return;
    tex = t->id;
    s.mode = 0;
    // Text glyphs are rendered white and take the sprite's fill colour; emoji keep the colours of
    // their bitmap.
    if (d->kind == SpriteKind::Glyph && d->font != "emoji") c = c * d->fill;
  } else if (d->kind == SpriteKind::Shape) {
    c = c * d->fill;
    // The outline takes the tint but not the fill, so both fade together with the item's alpha.
    s.outlineColor = d->outline * tint;
    s.outline = d->outlineWidth;
    switch (d->shape) {
      case ShapeType::Rect: s.mode = 1; s.radius = 0; break;
      case ShapeType::RoundRect: s.mode = 1; s.radius = d->radius; break;
      case ShapeType::Circle:
      case ShapeType::Ellipse: s.mode = 2; break;
      case ShapeType::Polygon: {
        s.mode = 3;
        std::vector<Vector2> poly;
        // Points are given in the sprite's own size and are brought to the unit square, like the
        // corners they replace.
        for (auto& p : d->points) poly.push_back({p.x / d->size.x, p.y / d->size.y});
        pts = poly;
        tris = Triangulate(poly);
        break;
      }
    }
  } else {
    return;
  }
  SetTexture(tex);
  std::vector<Vertex> vs;
  vs.reserve(pts.size());
  for (auto& p : pts) {
    Vector2 local{r.x + p.x * r.width, r.y + p.y * r.height};
    // Flipping mirrors the texture coordinates and leaves the corners where they are. The v axis
    // points down, so the unflipped case is the one with the subtraction.
    float u = flipX ? 1 - p.x : p.x, v = flipY ? p.y : 1 - p.y;
    vs.push_back(MakeVertex(m, local, {u, v}, c, s));
  }
  Triangles(vs, tris);
  if (d->kind == SpriteKind::Shape && d->shape == ShapeType::Polygon && d->outlineWidth > 0 && d->outline.a > 0) {
    // The polygon's outline: a band along each edge, inside the shape's box.
    float w = d->outlineWidth / s.scale;
    Color oc = d->outline * tint;
    ShapeInfo solid;
    solid.mode = 3;
    for (size_t i = 0; i < pts.size(); ++i) {
      Vector2 a{r.x + pts[i].x * r.width, r.y + pts[i].y * r.height};
      Vector2 b{r.x + pts[(i + 1) % pts.size()].x * r.width, r.y + pts[(i + 1) % pts.size()].y * r.height};
      Vector2 dir = (b - a).normalized();
      // Perpendicular to the edge and half the width long: an edge along x with w = 2 gives (0,
      // 1), and the band reaches that far to both sides.
      Vector2 n{-dir.y * w / 2, dir.x * w / 2};
      Vertex q[4] = {MakeVertex(m, a - n, {0, 0}, oc, solid), MakeVertex(m, b - n, {0, 0}, oc, solid),
                     MakeVertex(m, b + n, {0, 0}, oc, solid), MakeVertex(m, a + n, {0, 0}, oc, solid)};
      Quad(q);
    }
  }
}

// Works out everything about a text except its position: size, lines, faces and runs.
// PrepareTextRuns and EmitText both go through it, which is how prepared runs end up under the
// keys the drawing asks for. Returns false if there is nothing to draw; the plan must not be used
// then.
bool GlRenderer::PlanText(const std::string& text, const TextParams& p, Rect r, float ppl, TextPlan& plan) {
  if (text.empty() || p.color.a <= 0.001f) return false;
  Fonts& fonts = Fonts::Get();
  std::string path = fonts.Resolve(p.style.font);
  if (path.empty()) return false;  // no font: logged once by Fonts
  TextStyle st = p.style;
  // Bold is the font's own bold face, as the layout measured it.
  const std::string face = st.bold ? fonts.BoldOf(path) : path;
  // A width of 0 tells the layout not to wrap.
  float wrap = p.wrap ? r.width : 0;
  if (p.bestFit) {
    // Binary search for the largest size that fits. With limits 10 and 40 and a text that fits up
    // to 22, it tries 25, 17, 21, 23 and 22. `best` starts at the minimum, which is therefore used
    // even if it does not fit.
    int lo = std::max(1, p.minSize), hi = std::max(lo, p.maxSize), best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      st.size = (float)mid;
      TextBlock t = LayoutText(text, st, wrap);
      // Half a unit of tolerance, so that rounding in the measured size does not reject a text
      // that fits exactly.
      if (t.width <= r.width + 0.5f && t.height <= r.height + 0.5f) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    st.size = (float)best;
  }
  plan.style = st;
  plan.block = LayoutText(text, st, wrap);
  const TextBlock& b = plan.block;
  size_t n = b.lines.size();
  // Whole lines only, and at least one: a height of 50 with lines of 20 shows 2.
  if (p.truncate && b.lineHeight > 0) n = std::min(n, std::max<size_t>(1, (size_t)std::floor((r.height + 0.5f) / b.lineHeight)));
  // Rendered at the pixel size it is shown at, in steps, so that a label being scaled does not
  // make a new texture every frame; the quads are sized exactly.
  int px = std::clamp((int)std::lround(st.size * ppl), 1, 512);
  // Above 96 pixels sizes go in steps of 8 (100 becomes 104), from 33 to 96 in steps of 2 (37
  // becomes 38), and below that each size is rendered as it is.
  if (px > 96) px = (px + 4) / 8 * 8;
  else if (px > 32) px = (px + 1) / 2 * 2;
  plan.px = px;
  // Undoes the rounding when the quads are sized: size 20 at 1.9 pixels per unit renders at 38
  // pixels, and each texture pixel is 20 / 38 units wide.
  plan.toLocal = st.size / px;  // local units per texture pixel
  int heightPx = fonts.FontHeight(face, px);
  plan.fontH = heightPx > 0 ? heightPx * plan.toLocal : st.size;
  // A visible outline gets at least one pixel, however small the text is shown. 0 means no outline
  // pass.
  plan.outlinePx = (p.outline.a > 0 && p.outlineWidth > 0) ? std::max(1, (int)std::lround(p.outlineWidth * ppl)) : 0;
  plan.face = face;
  plan.lines.assign(n, {});
  for (size_t li = 0; li < n; ++li) {
    const std::string& line = b.lines[li].text;
    auto& runs = plan.lines[li];
    for (size_t i = 0; i < line.size();) {
      size_t s0 = i;
      // Moves `i` past the whole UTF-8 sequence, so that the pieces cut below never split a
      // character.
      char32_t c = NextCodepoint(line, i);
      // The emoji variation selector and the zero-width joiner count as emoji, so that a joined
      // sequence stays in one run and is rendered as one picture.
      bool e = IsEmoji(c) || c == 0xFE0F || c == 0x200D;
      const std::string& f = e ? face : fonts.FaceFor(face, c);
      // A new run starts when the face or the kind changes: "Hi", an emoji and "!" make three
      // runs. Neighbours that agree are joined, which saves textures and quads.
      if (runs.empty() || runs.back().emoji != e || runs.back().font != f) runs.push_back({line.substr(s0, i - s0), e, f});
      else runs.back().text.append(line, s0, i - s0);
    }
  }
  return true;
}

void GlRenderer::EmitText(const std::string& text, const TextParams& p, const Matrix4x4& m, Rect r, float ppl) {
  // The member is reused so that its vectors keep their memory from one text to the next; its
  // contents last only until the next PlanText.
  TextPlan& plan = plan_;
  if (!PlanText(text, p, r, ppl, plan)) return;
  Fonts& fonts = Fonts::Get();
  const TextStyle& st = plan.style;
  const TextBlock& b = plan.block;
  const size_t n = plan.lines.size();
  const int px = plan.px, outlinePx = plan.outlinePx;
  const float toLocal = plan.toLocal, fontH = plan.fontH;
  float blockH = n * b.lineHeight;
  // The alignment counts row by row from the upper left: 4 is row 1, column 1, the centre.
  int row = (int)p.align / 3, col = (int)p.align % 3;
  // y points up, so the block hangs down from `top`. Centred at 50, two lines of 20 start at 70.
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockH / 2 : r.y + blockH;
  struct Run {
    Texture* fill = nullptr;
    float width = 0;
  };
  // The plain runs are looked up first, because centring and right alignment need a line's full
  // width before its first quad. Both passes use these widths, which keeps outline and glyphs
  // aligned.
  std::vector<std::vector<Run>> lines(n);
  for (size_t li = 0; li < n; ++li) {
    lines[li].resize(plan.lines[li].size());
    for (size_t ri = 0; ri < plan.lines[li].size(); ++ri) {
      const TextPlan::Run& pr = plan.lines[li][ri];
      Run& run = lines[li][ri];
      run.fill = TextRun(pr.font, px, false, st.italic, 0, pr.text, pr.emoji);
      // Emoji come at the native size of their font, not at `px`, so they have a scale of their
      // own: size 20 from a native 100 gives 0.2.
      if (run.fill) run.width = pr.emoji ? run.fill->w * (st.size / std::max(1, fonts.emojiNativeSize())) : run.fill->w * toLocal;
    }
  }
  // Passes: the outline around the glyphs, then the glyphs.
  for (int pass = 0; pass < 2; ++pass) {
    int stroke = pass == 0 ? outlinePx : 0;
    if (pass == 0 && stroke == 0) continue;
    // The outline's alpha is multiplied by the text's, so that a fading text takes its outline
    // along.
    Color passColour = pass == 0 ? Color{p.outline.r, p.outline.g, p.outline.b, p.outline.a * p.color.a} : p.color;
    for (size_t li = 0; li < n; ++li) {
      float total = 0;
      for (auto& run : lines[li]) total += run.width;
      float x = col == 0 ? r.x : col == 1 ? r.center().x - total / 2 : r.xMax() - total;
      // Extra line height is split evenly above and below the font. If lines are set tighter than
      // the font, nothing is shifted.
      float lineTop = top - li * b.lineHeight - std::max(0.f, (b.lineHeight - fontH) / 2);
      for (size_t ri = 0; ri < lines[li].size(); ++ri) {
        const Run& run = lines[li][ri];
        const TextPlan::Run& pr = plan.lines[li][ri];
        Texture* t = run.fill;
        if (!t) continue;
        Rect q;
        Color c = passColour;
        if (pr.emoji) {
          // The outline pass skips emoji but still moves past them, or the outlines after them
          // would sit too far left.
          if (pass == 0) { x += run.width; continue; }
          float sc = st.size / std::max(1, fonts.emojiNativeSize());
          float h = t->h * sc;
          // Centred on the middle of the font's height: with fontH 20 and h 24 the picture reaches
          // 2 above the line's top and 2 below its bottom.
          q = {x, lineTop - (fontH + h) / 2, t->w * sc, h};
          // White leaves the bitmap's colours alone; only the alpha follows the text.
          c = {1, 1, 1, p.color.a};
        } else {
          if (stroke > 0) t = TextRun(pr.font, px, false, st.italic, stroke, pr.text, false);
          if (!t) { x += run.width; continue; }
          // A stroked run is `stroke` pixels larger on every side.
          float o = stroke * toLocal;
          q = {x - o, lineTop + o - t->h * toLocal, t->w * toLocal, t->h * toLocal};
        }
        SetTexture(t->id);
        ShapeInfo sh;
        Vertex v[4] = {MakeVertex(m, {q.xMin(), q.yMin()}, {0, 1}, c, sh), MakeVertex(m, {q.xMax(), q.yMin()}, {1, 1}, c, sh),
                       MakeVertex(m, {q.xMax(), q.yMax()}, {1, 0}, c, sh), MakeVertex(m, {q.xMin(), q.yMax()}, {0, 0}, c, sh)};
        Quad(v);
        // The plain width is used in the outline pass too, not the wider stroked one.
        x += run.width;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Scene drawing.
void GlRenderer::DrawImage(const DrawItem& img, const Matrix4x4& m, float ppl) {
  Color c = img.color;
  if (c.a <= 0.001f) return;
  Rect r = img.rect;
  const Sprite& sp = img.sprite;
  // FillShape would still return a thin fan or an empty rectangle, so an empty fill ends here.
  if (img.imageType == ImageDrawType::Filled && img.fillAmount <= 0) return;
  // An image without a sprite is a plain coloured rectangle, or the filled part of one.
  if (!sp) {
    if (img.imageType == ImageDrawType::Filled) {
      std::vector<Vector2> pts;
      bool fan;
      FillShape(img, pts, fan);
      SetTexture(white_);
      ShapeInfo s;
      s.mode = 3;
      std::vector<Vertex> vs;
      for (auto& p : pts) vs.push_back(MakeVertex(m, {r.x + p.x * r.width, r.y + p.y * r.height}, {0, 0}, c, s));
      std::vector<uint16_t> tris;
      if (fan)
        for (size_t i = 1; i + 1 < pts.size(); ++i) tris.insert(tris.end(), {0, (uint16_t)i, (uint16_t)(i + 1)});
      else tris = {0, 1, 2, 0, 2, 3};
      Triangles(vs, tris);
      return;
    }
    EmitSolidQuad(m, r, c, 0, ppl);
    return;
  }
  const SpriteData* d = sp.data();
  // For UI images the canvas unit is also the shape unit, so a radius or outline is in canvas
  // units whatever the rectangle's size.
  Vector2 localSize{r.width, r.height};
  if (img.imageType == ImageDrawType::Filled) {
    std::vector<Vector2> pts;
    bool fan;
    FillShape(img, pts, fan);
    if (!fan) {
      // The corners come lower left first and upper right third, which is all a rectangle needs.
      Rect crop{pts[0].x, pts[0].y, pts[2].x - pts[0].x, pts[2].y - pts[0].y};
      EmitSprite(sp, m, r, c, false, false, ppl, localSize, crop);
      return;
    }
    // A radial fill: the sprite's geometry restricted to a fan of the unit square.
    GLuint tex = white_;
    // Its scale stays 1, since canvas units are shape units here. The distance field is measured
    // from each fragment's position in the full rectangle, so a pie cut from a rounded box or an
    // ellipse keeps its rounded outer edge.
    ShapeInfo s;
    s.center = r.center();
    s.aa = 1.f / ppl;
    s.half = {r.width / 2, r.height / 2};
    Color col = c;
    if (d->kind == SpriteKind::Image || d->kind == SpriteKind::Glyph) {
      Texture* t = d->kind == SpriteKind::Image ? ImageTexture(*d) : GlyphTexture(*d);
      if (!t) return;
      tex = t->id;
    } else if (d->kind == SpriteKind::Shape) {
      col = c * d->fill;
      s.outlineColor = d->outline * c;
      s.outline = d->outlineWidth;
      s.mode = d->shape == ShapeType::Circle || d->shape == ShapeType::Ellipse ? 2.f : d->shape == ShapeType::Polygon ? 3.f : 1.f;
      s.radius = d->shape == ShapeType::RoundRect ? d->radius : 0;
    }
    SetTexture(tex);
    std::vector<Vertex> vs;
    for (auto& p : pts) vs.push_back(MakeVertex(m, {r.x + p.x * r.width, r.y + p.y * r.height}, {p.x, 1 - p.y}, col, s));
    std::vector<uint16_t> tris;
    // Triangles around the centre, which is point 0: (0, 1, 2), (0, 2, 3) and so on.
    for (size_t i = 1; i + 1 < pts.size(); ++i) tris.insert(tris.end(), {0, (uint16_t)i, (uint16_t)(i + 1)});
    Triangles(vs, tris);
    return;
  }
  // Slicing needs a picture with at least one border; anything else is stretched as a whole.
  bool sliced = img.imageType == ImageDrawType::Sliced && d->kind == SpriteKind::Image &&
                (d->border[0] > 0 || d->border[1] > 0 || d->border[2] > 0 || d->border[3] > 0);
  if (!sliced) {
    EmitSprite(sp, m, r, c, false, false, ppl, localSize);
    return;
  }
  Texture* t = ImageTexture(*d);
  if (!t) return;
  SetTexture(t->id);
  // Nine patches: the borders keep their size (canvas units = sprite pixels), the middle stretches.
  float W = d->size.x, H = d->size.y;
  float l = d->border[0], bt = d->border[1], rr = d->border[2], tp = d->border[3];
  // Borders shrink together when the rectangle is too small for them: 20 + 20 in a width of 30
  // gives 0.75, so 15 each and no middle. The small minimum avoids dividing by zero when an axis
  // has no borders.
  float sx = std::min(1.f, r.width / std::max(l + rr, 1e-3f)), sy = std::min(1.f, r.height / std::max(bt + tp, 1e-3f));
  float xs[4] = {r.x, r.x + l * sx, r.xMax() - rr * sx, r.xMax()};
  float ys[4] = {r.y, r.y + bt * sy, r.yMax() - tp * sy, r.yMax()};
  // Texture positions keep the full borders even if their quads shrank: a left border of 20 in a
  // picture 100 wide is u = 0.2. The v values run from 1 at the bottom to 0 at the top.
  float us[4] = {0, l / W, 1 - rr / W, 1};
  float vs[4] = {1, 1 - bt / H, tp / H, 0};
  ShapeInfo s;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vertex q[4] = {MakeVertex(m, {xs[i], ys[j]}, {us[i], vs[j]}, c, s), MakeVertex(m, {xs[i + 1], ys[j]}, {us[i + 1], vs[j]}, c, s),
                     MakeVertex(m, {xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}, c, s),
                     MakeVertex(m, {xs[i], ys[j + 1]}, {us[i], vs[j + 1]}, c, s)};
      Quad(q);
    }
}

// The one place where a draw item becomes text settings, used for preparing and for drawing, so
// both agree. A label carries only size, alignment and colour; the rest keeps its defaults.
GlRenderer::TextParams GlRenderer::TextParamsOf(const DrawItem& t) {
  TextParams p;
  if (t.kind == DrawKind::Label) {
    p.style.size = t.fontSize;
    p.align = t.align;
    p.color = t.color;
    return p;
  }
  p.style.font = t.font;
  p.style.size = t.fontSize;
  p.style.bold = t.bold;
  p.style.italic = t.italic;
  p.style.lineSpacing = t.lineSpacing;
  p.align = t.align;
  p.wrap = t.wrap;
  p.truncate = t.truncate;
  p.bestFit = t.bestFit;
  p.minSize = t.minSize;
  p.maxSize = t.maxSize;
  p.color = t.color;
  p.outline = t.outline;
  p.outlineWidth = t.outlineWidth;
  return p;
}

void GlRenderer::DrawTextItem(const DrawItem& t, const Matrix4x4& m, float ppl) { EmitText(t.text, TextParamsOf(t), m, t.rect, ppl); }

void GlRenderer::DrawSprite(const DrawItem& s) {
  Matrix4x4 m = s.transform->localToWorldMatrix();
  float ppl = PixelsPerUnit(curVp_, m);
  // The shape's own size goes in beside the local rectangle, because world sprites usually measure
  // the two in different units.
  EmitSprite(s.sprite, m, s.rect, s.color, s.flipX, s.flipY, ppl, s.shapeSize);
}

// Builds a ribbon that faces the camera, with two vertices for each point of the line.
void GlRenderer::DrawLine(const LineRenderer* l, const Transform* cam) {
  int n = l->positionCount();
  if (n < 2) return;
  std::vector<Vector3> p;
  for (int i = 0; i < n; ++i) p.push_back(l->WorldPoint(i));
  // A closed line repeats its first point at the end, which adds the closing segment.
  if (l->loop) p.push_back(p.front());
  std::vector<float> acc(p.size(), 0);
  // Length along the line up to each point. Width and colour follow this length rather than the
  // point number, so unevenly spaced points still blend evenly.
  for (size_t i = 1; i < p.size(); ++i) acc[i] = acc[i - 1] + (p[i] - p[i - 1]).magnitude();
  float total = acc.back() > 0 ? acc.back() : 1;
  Vector3 view = cam->forward();
  SetTexture(white_);
  ShapeInfo s;
  s.mode = 3;
  std::vector<Vertex> vs;
  std::vector<uint16_t> idx;
  Matrix4x4 id;
  for (size_t i = 0; i < p.size(); ++i) {
    // The direction at a point is taken from its two neighbours, which makes the joint lean
    // halfway between the segments. An end point has one neighbour and uses itself as the other.
    Vector3 a = p[i > 0 ? i - 1 : i], b = p[i + 1 < p.size() ? i + 1 : i];
    if (l->loop && (i == 0 || i + 1 == p.size())) {
      // The first and the repeated last point get the same two neighbours, so their edges coincide
      // and the seam closes.
      a = p[p.size() - 2];
      b = p[1];
    }
    Vector3 t = (b - a).normalized();
    Vector3 side = Vector3::Cross(t, view).normalized();
    // The cross product vanishes when the line runs straight along the view or two neighbours
    // coincide; some direction is still needed to give the ribbon a width.
    if (side.sqrMagnitude() < 1e-8f) side = {0, 1, 0};
    float f = acc[i] / total;
    float w = Mathf::LerpUnclamped(l->startWidth, l->endWidth, f) * l->widthMultiplier / 2;
    Color c = Color::Lerp(l->startColor, l->endColor, f);
    Vector3 q0 = p[i] - side * w, q1 = p[i] + side * w;
    // Used for the colour and mode alone; the positions are overwritten with the 3D points below.
    GlRenderer::Vertex v0 = MakeVertex(id, {0, 0}, {0, 0}, c, s), v1 = v0;
    v0.x = q0.x; v0.y = q0.y; v0.z = q0.z;
    v1.x = q1.x; v1.y = q1.y; v1.z = q1.z;
    vs.push_back(v0);
    vs.push_back(v1);
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1. For i = 1, k is 2 and the triangles are (0, 1, 3) and
      // (0, 3, 2).
      uint16_t k = (uint16_t)(2 * i);
      idx.insert(idx.end(), {(uint16_t)(k - 2), (uint16_t)(k - 1), (uint16_t)(k + 1), (uint16_t)(k - 2), (uint16_t)(k + 1), k});
    }
  }
  // Triangles drops lists over 60000 vertices, which is a line of more than 30000 points.
  Triangles(vs, idx);
}

void GlRenderer::Upload(MeshBuffers& mb, const MeshData& d, bool dynamic) {
  auto& g = G();
  std::vector<float> inter;
  inter.reserve(d.vertices.size() * 6);
  // Position and normal are interleaved, six floats per vertex, as DrawMesh reads them. If the two
  // arrays differ in length, the shorter one decides.
  for (size_t i = 0; i < d.vertices.size() && i < d.normals.size(); ++i)
    inter.insert(inter.end(), {d.vertices[i].x, d.vertices[i].y, d.vertices[i].z, d.normals[i].x, d.normals[i].y, d.normals[i].z});
  // The buffers are made once and refilled afterwards, so a changed mesh keeps its ids.
  if (!mb.vbo) {
    g.GenBuffers(1, &mb.vbo);
    g.GenBuffers(1, &mb.ibo);
  }
  GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  g.BindBuffer(GL_ARRAY_BUFFER, mb.vbo);
  g.BufferData(GL_ARRAY_BUFFER, inter.size() * sizeof(float), inter.data(), usage);
  g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
  g.BufferData(GL_ELEMENT_ARRAY_BUFFER, d.indices.size() * sizeof(uint16_t), d.indices.data(), usage);
  mb.count = (int)d.indices.size();
}

void GlRenderer::DropGoneMeshes() {
  for (auto it = customMeshes_.begin(); it != customMeshes_.end();) {
    // The cache holds custom meshes weakly: when the last owner is gone, the GL buffers are
    // released at the start of the next Execute.
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    G().DeleteBuffers(1, &it->second.buffers.vbo);
    G().DeleteBuffers(1, &it->second.buffers.ibo);
    it = customMeshes_.erase(it);
  }
}

void GlRenderer::DrawBillboards(const DrawItem& item, const Transform* cam) {
  const Sprite& sprite = item.sprite;
  const BillboardRenderer* b = item.billboards;
  billboards_.clear();
  b->CollectBillboards(billboards_);
  if (billboards_.empty()) return;
  Quaternion facing = cam->rotation();
  Vector3 camPos = cam->position(), fwd = cam->forward();
  // Blending needs the far ones first; in a 2D scene they are all at one depth and keep their order.
  std::stable_sort(billboards_.begin(), billboards_.end(), [&](const auto& x, const auto& y) {
    return Vector3::Dot(x.position - camPos, fwd) > Vector3::Dot(y.position - camPos, fwd) + 1e-5f;
  });
  const Vector2 px = sprite.pixelSize();
  // Measured once, at the first billboard after sorting. EmitSprite uses it only for the width of
  // antialiased edges, so an exact value for each one is not needed.
  float ppl = PixelsPerUnit(curVp_, Matrix4x4::TRS(billboards_[0].position, facing, Vector3::one()));
  for (const auto& q : billboards_) {
    if (q.color.a <= 0.001f || q.size.x == 0 || q.size.y == 0) continue;
    // The billboard's own rotation is applied first, around the axis facing the camera, and then
    // the whole is turned towards the camera.
    Matrix4x4 m = Matrix4x4::TRS(q.position, facing * Quaternion::Euler(0, 0, q.rotation), Vector3::one());
    Rect r{-q.size.x / 2, -q.size.y / 2, q.size.x, q.size.y};
    EmitSprite(sprite, m, r, q.color, false, false, ppl, px);
  }
}

void GlRenderer::DrawMesh(const DrawItem& item, const Matrix4x4& vp) {
  const MeshRenderer* mr = item.meshRenderer;
  const Mesh& mesh = *item.mesh;
  // Meshes are drawn at once, so whatever was queued before them has to go first to keep the
  // list's order.
  Flush();
  auto& g = G();
  MeshBuffers* buffers = nullptr;
  if (const auto& custom = mesh.custom) {
    CustomMesh& cm = customMeshes_[custom.get()];
    // Uploads again when the mesh is new or its version has moved on. The owner is compared too,
    // because the map is keyed by address and a new mesh can be allocated where an old one was.
    if (!cm.buffers.vbo || cm.owner.lock() != custom || cm.version != custom->version) {
      Upload(cm.buffers, *custom, true);
      cm.owner = custom;
      cm.version = custom->version;
    }
    buffers = &cm.buffers;
  } else {
    // Built-in meshes are shared by type and do not change, so one upload is enough.
    buffers = &meshes_[(int)mesh.type];
    if (!buffers->vbo) Upload(*buffers, mesh.data(), false);
  }
  MeshBuffers& mb = *buffers;
  if (mb.count == 0) return;
  const Material& mat = mr->material;
  Matrix4x4 model = item.transform->localToWorldMatrix();
  Matrix4x4 mvp = vp * model;
  g.UseProgram(meshProg_);
  g.UniformMatrix4fv(mu_.mvp, 1, GL_FALSE, mvp.m);
  g.UniformMatrix4fv(mu_.model, 1, GL_FALSE, model.m);
  Color c = mat.color;
  g.Uniform4f(mu_.color, c.r, c.g, c.b, c.a);
  std::string shader = Lower(mat.shader);
  // A `_ColorTop` property turns the gradient on for any shader name. With a name other than
  // "gradient" or "unlit" such a mesh is still lit.
  bool gradient = shader == "gradient" || mat.HasProperty("_ColorTop");
  Color top = mat.GetColor("_ColorTop");
  // Without a middle colour it is halfway between top and bottom, which makes the gradient
  // straight; without a bottom as well, it is the top colour.
  Color mid = mat.HasProperty("_ColorMid") ? mat.GetColor("_ColorMid") : mat.HasProperty("_ColorBottom") ? Color::Lerp(top, mat.GetColor("_ColorBottom"), 0.5f) : top;
  Color bottom = mat.HasProperty("_ColorBottom") ? mat.GetColor("_ColorBottom") : mid;
  if (gradient && !mat.HasProperty("_ColorTop")) top = mid;
  if (gradient && !mat.HasProperty("_ColorBottom")) {
    // Two colours: the lower half is the middle colour, blending into the top.
    bottom = mid;
  }
  g.Uniform4f(mu_.top, top.r, top.g, top.b, top.a);
  g.Uniform4f(mu_.mid, mid.r, mid.g, mid.b, mid.a);
  g.Uniform4f(mu_.bottom, bottom.r, bottom.g, bottom.b, bottom.a);
  g.Uniform1f(mu_.gradient, gradient ? 1.f : 0.f);
  // Bounds in local space, because the shader compares them with the untransformed y of each
  // vertex.
  Bounds lb = mesh.bounds();
  g.Uniform2f(mu_.yrange, lb.min().y, lb.max().y);
  Vector3 dir = lightDir_;
  Color lc = lightColor_, amb = ambient_;
  g.Uniform3f(mu_.lightDir, dir.x, dir.y, dir.z);
  g.Uniform3f(mu_.lightColor, lc.r, lc.g, lc.b);
  g.Uniform3f(mu_.ambient, amb.r, amb.g, amb.b);
  bool lit = !(shader == "unlit" || shader == "gradient") && mr->receiveLight;
  g.Uniform1f(mu_.lit, lit ? 1.f : 0.f);
  // VertexAttribPointer records the buffer bound at that moment, so the binding comes first.
  g.BindBuffer(GL_ARRAY_BUFFER, mb.vbo);
  g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
  g.EnableVertexAttribArray(0);
  g.EnableVertexAttribArray(1);
  for (int i = 2; i <= 6; ++i) g.DisableVertexAttribArray(i);
  g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  g.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  // The batch's scissor does not apply to meshes. `scissorOn_` is left as it is, and the next
  // Flush turns the test on again if needed.
  if (scissorOn_) g.Disable(GL_SCISSOR_TEST);
  g.DrawElements(GL_TRIANGLES, mb.count, GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  triangles_ += mb.count / 3;
}

void GlRenderer::BeginCamera(const DrawItem& cam) {
  auto& g = G();
  Rect pr = cam.rect;
  // Also flushes the batch, which is what allows the GL state to be changed directly below.
  ViewportVirtual(pr);
  // Clear only this camera's viewport.
  float s = target_.scale;
  // glClear ignores the viewport but respects the scissor, so the scissor is what limits the
  // clear.
  g.Enable(GL_SCISSOR_TEST);
  g.Scissor((int)std::lround(target_.ox + pr.x * s), (int)std::lround(target_.oy + pr.y * s), (int)std::lround(pr.width * s),
            (int)std::lround(pr.height * s));
  GLbitfield clear = 0;
  // A skybox camera clears to its background colour as well. Flags matching neither branch clear
  // nothing, and the picture drawn so far stays.
  if (cam.clearFlags == Camera::SolidColor || cam.clearFlags == Camera::Skybox) {
    Color b = cam.background;
    g.ClearColor(b.r, b.g, b.b, 1);
    clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (cam.clearFlags == Camera::Depth) {
    clear = GL_DEPTH_BUFFER_BIT;
  }
  if (clear) {
    // A depth clear has no effect while depth writes are off.
    g.DepthMask(GL_TRUE);
    g.Clear(clear);
  }
  g.Disable(GL_SCISSOR_TEST);
  // Keeps the recorded state in step with GL; the batch is empty here, so SetScissor is not
  // needed.
  scissorOn_ = false;
  SetViewProjection(cam.viewProjection);
  g.Enable(GL_DEPTH_TEST);
  // Less or equal lets an item at the depth of what is already there be drawn over it, in list
  // order.
  g.DepthFunc(GL_LEQUAL);
  g.DepthMask(GL_TRUE);
}

void GlRenderer::DrawFrame(const Target& t, const DrawList& list) {
  auto& g = G();
  // Viewports, scissors and overlay sizes are all computed from the target, so it is set before
  // anything else.
  target_ = t;
  drawCalls_ = triangles_ = 0;
  executed_.clear();
  // Textures may have been bound since the last frame, so the remembered one is not relied on.
  curTex_ = 0;
  scissorOn_ = false;
  g.Disable(GL_SCISSOR_TEST);
  // Covers the whole target, not just the picture, so that the letterbox bars are cleared to
  // black.
  g.Viewport(0, 0, t.w, t.h);
  g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  g.DepthMask(GL_TRUE);
  g.ClearColor(0, 0, 0, 1);
  g.ClearDepth(1);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  g.Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 1 * 0.5 = 1. With the colour factors it would drop to 0.75.
  g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Mirrored items have reversed winding and would vanish if back faces were culled.
  g.Disable(GL_CULL_FACE);
  float W = (float)Screen::width(), H = (float)Screen::height();
  // The scene's light, once per frame (no light: a soft default from above).
  lightDir_ = Vector3{0.3f, -1, 0.45f}.normalized();
  lightColor_ = {0.85f, 0.85f, 0.85f, 1};
  ambient_ = {0.42f, 0.42f, 0.46f, 1};
  if (Light* l = Light::main()) {
    lightDir_ = l->transform()->forward().normalized();
    lightColor_ = l->color * Color{l->intensity, l->intensity, l->intensity, 1};
    ambient_ = l->ambient;
  }
  const Rect full{0, 0, W, H};
  // Where the list is: a camera's opaque meshes, its sorted world items, a canvas, the overlay
  // commands at the end.
  enum class Phase { Start, Opaque, Sorted, Canvas, Overlay } phase = Phase::Start;
  const Transform* camera = nullptr;
  bool overlayViewport = false;
  // The queued sprites have to be drawn while depth writes are still off, so the flush precedes
  // the change of state.
  auto endWorld = [&] {
    if (phase != Phase::Opaque && phase != Phase::Sorted) return;
    Flush();
    g.DepthMask(GL_TRUE);
    g.Disable(GL_DEPTH_TEST);
  };
  auto endCanvas = [&] {
    if (phase != Phase::Canvas) return;
    // Flushes by itself only if clipping was on; the Flush after it covers items that were not
    // clipped.
    SetScissor(false, {});
    Flush();
  };
  // Ends whatever phase is active and switches to screen units. Repeated calls do nothing, so each
  // overlay command can make one.
  auto beginOverlays = [&] {
    if (phase == Phase::Overlay) return;
    endWorld();
    endCanvas();
    ViewportVirtual(full);
    SetViewProjection(Matrix4x4::Ortho(0, W, 0, H, -1000, 1000));
    g.Disable(GL_DEPTH_TEST);
    phase = Phase::Overlay;
  };
  for (const DrawItem& it : list) {
    switch (it.kind) {
      case DrawKind::Camera:
        endWorld();
        endCanvas();
        BeginCamera(it);
        camera = it.transform;
        phase = Phase::Opaque;
        break;
      case DrawKind::Mesh:
      case DrawKind::Sprite:
      case DrawKind::Line:
      case DrawKind::Billboards:
        if (phase != Phase::Opaque && phase != Phase::Sorted) continue;  // world items belong to a camera
        // The first item that is not an opaque mesh turns depth writes off for the rest of this
        // camera. Sorted items are then hidden by opaque meshes but do not hide each other. This
        // relies on the list putting a camera's opaque meshes first.
        if (phase == Phase::Opaque && !(it.kind == DrawKind::Mesh && it.opaque)) {
          g.DepthMask(GL_FALSE);
          phase = Phase::Sorted;
        }
        if (it.kind == DrawKind::Mesh) DrawMesh(it, curVp_);
        else if (it.kind == DrawKind::Sprite) DrawSprite(it);
        else if (it.kind == DrawKind::Line) DrawLine(it.line, camera);
        else DrawBillboards(it, camera);
        break;
      case DrawKind::Canvas:
        endWorld();
        endCanvas();
        // A canvas with a camera keeps the viewport that is set; one without covers the full
        // screen.
        if (!it.camera && !overlayViewport) {
          ViewportVirtual(full);
          overlayViewport = true;
        }
        SetViewProjection(it.viewProjection);
        g.Disable(GL_DEPTH_TEST);
        phase = Phase::Canvas;
        break;
      case DrawKind::Image:
      case DrawKind::Text: {
        if (phase != Phase::Canvas) continue;  // UI items belong to a canvas
        // Set for each item; items that share a clip rectangle stay in one batch.
        SetScissor(it.clipped, it.clip);
        Matrix4x4 m = it.transform->localToWorldMatrix();
        float ppl = PixelsPerUnit(curVp_, m);
        if (it.kind == DrawKind::Image) DrawImage(it, m, ppl);
        else DrawTextItem(it, m, ppl);
        break;
      }
      case DrawKind::Rect:
      case DrawKind::Label: {
        beginOverlays();
        Matrix4x4 id;
        if (it.kind == DrawKind::Rect) {
          EmitSolidQuad(id, it.rect, it.color, it.radius, target_.scale);
        } else {
          EmitText(it.text, TextParamsOf(it), id, it.rect, target_.scale);
        }
        break;
      }
    }
    // Records the kinds really handled; items skipped by `continue` above do not appear.
    executed_.push_back(it.kind);
  }
  // Closes the last world or canvas phase even when the list has no overlay commands, so that the
  // frame ends with depth writes on.
  beginOverlays();
  Flush();
}

// Draws the list to the window and, if a capture was requested, first to a picture file as well.
void GlRenderer::Execute(const DrawList& list) {
  // Asked for by the previous frame. Waiting until now gave that frame the chance to use the runs.
  if (dropRunsAhead_) {
    DropRunsAhead();
    dropRunsAhead_ = false;
  }
  // Before the drawing, so that buffers of meshes that no longer exist do not pile up.
  DropGoneMeshes();
  PreloadImages(list);
  // The first frame's list may differ from the one preloaded (its UI laid out since, texts set by
  // starting scripts): what it needs beyond those runs is rendered ahead too, while the frame
  // makes its meshes, shader variants and textures.
  if (framesExecuted_++ == 0) PrepareTextRuns(list);
  auto& g = G();
  if (!capturePath_.empty()) {
    // A capture has the screen's own size and no letterbox, whatever size the window has.
    int W = Screen::width(), H = Screen::height();
    GLuint fbo = 0, tex = 0, depth = 0;
    g.GenFramebuffers(1, &fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    g.GenTextures(1, &tex);
    g.BindTexture(GL_TEXTURE_2D, tex);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    g.GenRenderbuffers(1, &depth);
    g.BindRenderbuffer(GL_RENDERBUFFER, depth);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, W, H);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    captureOk_ = false;
    if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      captureError_ = "the offscreen frame buffer is not complete";
    } else {
      capturing_ = true;
      // One pixel per screen unit and no offset.
      DrawFrame(Target{W, H, 0, 0, 1}, list);
      capturing_ = false;
      std::vector<uint8_t> px((size_t)W * H * 4);
      g.PixelStorei(GL_PACK_ALIGNMENT, 4);
      g.ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      // GL rows go bottom-up; PNG rows top-down.
      std::vector<uint8_t> flipped(px.size());
      for (int y = 0; y < H; ++y) std::memcpy(&flipped[(size_t)y * W * 4], &px[(size_t)(H - 1 - y) * W * 4], (size_t)W * 4);
      for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // an opaque picture
      // The surface borrows the memory of `flipped`, which therefore has to outlive it.
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), W, H, 32, W * 4, SDL_PIXELFORMAT_ABGR8888);
      if (!s) captureError_ = SDL_GetError();
      else {
        if (IMG_SavePNG(s, capturePath_.c_str()) == 0) captureOk_ = true;
        else captureError_ = IMG_GetError();
        SDL_FreeSurface(s);
      }
    }
    // Back to the window's frame buffer, whether or not the capture worked, before the offscreen
    // one is deleted.
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    g.DeleteFramebuffers(1, &fbo);
    g.DeleteRenderbuffers(1, &depth);
    g.DeleteTextures(1, &tex);
    curTex_ = 0;
    // One picture per request: the next Execute draws to the window alone.
    capturePath_.clear();
    // Says that the attempt is over, not that it succeeded; `captureOk_` and `captureError_` tell
    // which.
    captureDone_ = true;
  }
  // The list is drawn a second time after a capture, and DrawFrame resets the counters, so they
  // describe the window's frame.
  DrawFrame(WindowTarget(), list);
  // Runs rendered ahead for this frame and not drawn by it are let go at the next.
  dropRunsAhead_ = !runWorkers_.empty();
}

GlRenderer::Target GlRenderer::WindowTarget() const {
  Rect lb = letterbox();
  // The offset and scale that take screen units to drawable pixels. A 1920 wide screen shown 1600
  // pixels wide has scale 0.833; width alone is enough because the letterbox scales both axes
  // equally.
  return Target{drawableW_, drawableH_, lb.x, lb.y, lb.width / (float)Screen::width()};
}

}  // namespace engine
