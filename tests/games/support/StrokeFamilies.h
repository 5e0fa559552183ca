#pragma once
// The strokes a person draws for a line game's level, made from the level's solution stroke, and
// the scribbles that must not win. Positions are virtual-screen pixels (1080 x 1920, about 16 a
// millimetre on a phone); a stroke is a list of pieces, a piece the pointer's position in each
// frame. The level generator (tools/levels/stroke_fairness.py) checks its levels against the same
// kinds of strokes with the same sizes before it writes them; these are drawn with other random
// draws through the real engine.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace linegametest {

using Polyline = std::vector<engine::Vector2>;

struct DrawnStroke {
  std::string kind;
  std::vector<Polyline> pieces;
};

namespace strokes {

constexpr float kFinger = 40;      // px: how far the whole stroke may land from where it is meant
constexpr float kWaver = 12;       // px: the slow waver of a jittered stroke
constexpr float kEndSlip = 20;     // px: starting or stopping short of or past an end
constexpr float kScale = 0.12f;    // largest relative change of size
constexpr float kScaleShift = 40;  // px: largest displacement that scaling may cause
constexpr float kFrameStep = 12, kFastStep = 36, kSlowStep = 4;  // px the finger moves in a frame
constexpr float kAreaMargin = 110, kAreaStep = 45;               // the zigzag over the answer's area
constexpr float kAlongAmp = 110, kAlongPeriod = 80;              // the zigzag along the answer
constexpr float kWholeStep = 120;                                // the hatching of the whole picture
constexpr float kPieceOverlap = 10;
inline const char* const kFamily[] = {"jitter", "jitter", "jitter", "jitter", "scaled", "scaled", "scaled", "scaled",
                                      "wobbly", "wobbly", "wobbly", "wobbly", "fast",   "fast",   "slow",   "slow",
                                      "reversed", "reversed", "reversed", "reversed"};

inline float Length(const Polyline& p) {
  float s = 0;
  for (size_t i = 1; i < p.size(); ++i) s += engine::Vector2::Distance(p[i - 1], p[i]);
  return s;
}

// Points about `step` apart along a polyline, keeping its ends.
inline Polyline Resample(const Polyline& p, float step) {
  Polyline out{p.front()};
  for (size_t i = 1; i < p.size(); ++i) {
    engine::Vector2 a = p[i - 1], b = p[i];
    int n = std::max(1, (int)std::ceil(engine::Vector2::Distance(a, b) / step));
    for (int k = 1; k <= n; ++k) out.push_back(a + (b - a) * ((float)k / n));
  }
  return out;
}

// The part of a dense polyline between arc lengths s0 and s1.
inline Polyline Cut(const Polyline& p, float s0, float s1) {
  Polyline out;
  float s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i) s += engine::Vector2::Distance(p[i - 1], p[i]);
    if (s >= s0 && s <= s1) out.push_back(p[i]);
  }
  if (out.size() < 2) out = {p[0], p[1]};
  return out;
}

// Lengthens (d > 0) or shortens (d < 0) the start of a dense polyline.
inline Polyline SlipStart(const Polyline& p, float d) {
  if (d < 0) return Cut(p, -d, Length(p));
  engine::Vector2 dir = (p[0] - p[1]).normalized();
  Polyline out{p[0] + dir * d};
  out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline std::vector<engine::Vector2> Normals(const Polyline& p) {
  std::vector<engine::Vector2> n(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    engine::Vector2 d = p[std::min(p.size() - 1, i + 1)] - p[i ? i - 1 : 0];
    float m = d.magnitude();
    n[i] = m > 0 ? engine::Vector2{-d.y / m, d.x / m} : engine::Vector2{0, 1};
  }
  return n;
}

// A zigzag over a box: lines across it, `step` apart.
inline Polyline Hatch(float x0, float y0, float x1, float y1, float step, bool acrossX) {
  Polyline out;
  float span = acrossX ? x1 - x0 : y1 - y0;
  int n = std::max(1, (int)std::ceil(span / step));
  for (int i = 0; i <= n; ++i) {
    float v = (acrossX ? x0 : y0) + span * i / n;
    engine::Vector2 a = acrossX ? engine::Vector2{v, y0} : engine::Vector2{x0, v};
    engine::Vector2 b = acrossX ? engine::Vector2{v, y1} : engine::Vector2{x1, v};
    if (i % 2) std::swap(a, b);
    out.push_back(a);
    out.push_back(b);
  }
  return out;
}

}  // namespace strokes

// One natural stroke of the given kind (see kFamily).
inline DrawnStroke NaturalStroke(const Polyline& solution, const std::string& kind, std::mt19937& rng) {
  using namespace strokes;
  auto uni = [&](double a, double b) { return (float)std::uniform_real_distribution<double>(a, b)(rng); };
  Polyline d = Resample(solution, 4);
  if (kind == "reversed") std::reverse(d.begin(), d.end());
  d = SlipStart(d, uni(-kEndSlip, kEndSlip));
  std::reverse(d.begin(), d.end());
  d = SlipStart(d, uni(-kEndSlip, kEndSlip));
  std::reverse(d.begin(), d.end());
  engine::Vector2 c;
  for (auto& p : d) c = c + p;
  c = c * (1.f / d.size());
  float radius = 1;
  for (auto& p : d) radius = std::max(radius, engine::Vector2::Distance(p, c));
  float reach = kind == "jitter" ? kFinger : kind == "reversed" ? kFinger * 0.6f : kFinger * 0.4f;
  float a = uni(0, 2 * M_PI), r = reach * std::sqrt(uni(0, 1));
  engine::Vector2 off{r * std::cos(a), r * std::sin(a)};
  float waver = kind == "jitter" ? kWaver : kWaver / 2;
  float wl[4], ph[4];
  for (int i = 0; i < 4; ++i) {
    wl[i] = uni(150, 400);
    ph[i] = uni(0, 2 * M_PI);
  }
  float scale = 1;
  if (kind == "scaled") {
    float dd = std::min(kScale, kScaleShift / radius);
    scale = uni(1 - dd, 1 + dd);
  }
  float amp = kind == "wobbly" ? uni(12, 24) : 0;
  float wave = uni(120, 240), phase = uni(0, 2 * M_PI);
  auto ns = Normals(d);
  Polyline out;
  float s = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i) s += engine::Vector2::Distance(d[i - 1], d[i]);
    auto sn = [&](int k) { return std::sin(2 * (float)M_PI * s / wl[k] + ph[k]); };
    engine::Vector2 w{waver * 0.5f * (sn(0) + sn(1)), waver * 0.5f * (sn(2) + sn(3))};
    float wob = amp * std::sin(2 * (float)M_PI * s / wave + phase);
    out.push_back(c + (d[i] - c) * scale + off + w + ns[i] * wob);
  }
  float step = kind == "fast" ? kFastStep : kind == "slow" ? kSlowStep : kFrameStep;
  return {kind, {Resample(out, step)}};
}

// The twenty natural strokes of one level.
inline std::vector<DrawnStroke> NaturalFamily(const Polyline& solution, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<DrawnStroke> out;
  for (const char* kind : strokes::kFamily) out.push_back(NaturalStroke(solution, kind, rng));
  return out;
}

// The scribbles: a zigzag over the answer's area, zigzags along the answer, a hatching of the
// whole picture (x0, y0, x1, y1) and, with `pieces`, the solution drawn in two strokes.
inline std::vector<DrawnStroke> Scribbles(const Polyline& solution, const std::vector<float>& picture, bool pieces) {
  using namespace strokes;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& p : solution) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  std::vector<DrawnStroke> out;
  out.push_back({"zigzagArea", {Resample(Hatch(x0 - kAreaMargin, y0 - kAreaMargin, x1 + kAreaMargin, y1 + kAreaMargin, kAreaStep,
                                               x1 - x0 >= y1 - y0),
                                         24)}});
  Polyline d = Resample(solution, 4);
  auto ns = Normals(d);
  // The zigzag along the answer at each quarter of its period, so no level depends on where
  // its swings fall.
  for (int quarter = 0; quarter < 4; ++quarter) {
    Polyline along;
    float s = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      if (i) s += engine::Vector2::Distance(d[i - 1], d[i]);
      float ph = std::fmod(s / kAlongPeriod + quarter * 0.25f, 1.f);
      float tri = ph < 0.5f ? 4 * ph - 1 : 3 - 4 * ph;
      along.push_back(d[i] + ns[i] * (kAlongAmp * tri));
    }
    out.push_back({"zigzagAlong+" + std::to_string(quarter) + "/4", {Resample(along, 12)}});
  }
  out.push_back({"wholePicture", {Resample(Hatch(picture[0], picture[1], picture[2], picture[3], kWholeStep, false), 30)}});
  if (pieces) {
    float total = Length(d), half = total / 2;
    out.push_back({"twoPieces", {Resample(Cut(d, 0, half + kPieceOverlap), 12), Resample(Cut(d, half - kPieceOverlap, total), 12)}});
  }
  return out;
}

}  // namespace linegametest
