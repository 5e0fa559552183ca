// The cost of a frame while a long stroke is being drawn in the line games: every frame the
// pointer moves on, the stroke takes one more point, its edge collider adds the new segment and
// the 2D world tests that segment against the level's checkpoints and zones.
//
// Each iteration is one whole headless frame of the real level scene (input, UI, the game's
// scripts, one physics step, the frame's end) with the frame time equal to the physics step, so
// that every measured frame simulates. The argument is the stroke's length in points; the stroke
// is restarted (outside the timing) when it has grown 64 points past it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"

using namespace engine;

namespace {

// A point of a long, smooth path over the picture area (a Lissajous curve), in virtual-screen
// pixels; consecutive points are about 25 pixels apart, more than the stroke's minimum spacing.
Vector2 PathPoint(int i) {
  float t = i * 0.02f;
  return {540 + 420 * std::sin(3 * t), 960 + 520 * std::sin(2 * t + 0.5f)};
}

// Feeds the pointer at the start of the frame, after the engine has cleared last frame's edges,
// as the window's and the scripted feeders do.
class PointerFeeder : public EngineService {
 public:
  explicit PointerFeeder(Engine& e) : e_(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::TestInput; }
  void BeginFrame() override {
    if (down_) e_.input.PointerDown(0, pos_);
    else if (up_) e_.input.PointerUp(0, pos_);
    else if (move_) e_.input.PointerMove(pos_);
    down_ = up_ = move_ = false;
  }
  void Down(Vector2 p) { pos_ = p; down_ = true; }
  void Move(Vector2 p) { pos_ = p; move_ = true; }
  void Up(Vector2 p) { pos_ = p; up_ = true; }

 private:
  Engine& e_;
  Vector2 pos_;
  bool down_ = false, up_ = false, move_ = false;
};

struct StrokeRun {
  Engine e;
  int next = 0;
  explicit StrokeRun(const std::string& scene) {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot(scene);
    e.Service<PointerFeeder>();
    e.Frame(e.time.fixedDeltaTime);
  }
  void Frame() {
    e.Service<PointerFeeder>().Move(PathPoint(next++));
    e.Frame(e.time.fixedDeltaTime);
  }
  // Releases the stroke and draws a new one to `points` points.
  void Restart(int points) {
    e.Service<PointerFeeder>().Up(PathPoint(next));
    e.Frame(e.time.fixedDeltaTime);
    next = 0;
    e.Service<PointerFeeder>().Down(PathPoint(next++));
    e.Frame(e.time.fixedDeltaTime);
    FindStroke();
    for (int guard = 0; StrokePoints() < points && guard < 4 * points; ++guard) Frame();
  }
  // The stroke's collider, found once per stroke (outside the timing).
  Ref<EdgeCollider2D> stroke;
  void FindStroke() {
    auto lines = GameObject::FindGameObjectsWithTag("line");
    auto ink = GameObject::FindGameObjectsWithTag("Line");
    lines.insert(lines.end(), ink.begin(), ink.end());
    stroke = lines.empty() ? nullptr : lines.front()->GetComponent<EdgeCollider2D>();
  }
  int StrokePoints() const { return stroke ? stroke->pointCount() : 0; }
};

void RunStroke(benchmark::State& st, const std::string& scene) {
  const int points = (int)st.range(0);
  StrokeRun run(scene);
  run.Restart(points);
  for (auto _ : st) {
    run.Frame();
    if (run.StrokePoints() > points + 64) {
      st.PauseTiming();
      run.Restart(points);
      st.ResumeTiming();
    }
  }
  st.counters["strokePoints"] = run.StrokePoints();
}

void BM_SketchStrokeFrame(benchmark::State& st) { RunStroke(st, "SketchLevel1"); }
void BM_InkStrokeFrame(benchmark::State& st) { RunStroke(st, "InkLevel1"); }

BENCHMARK(BM_SketchStrokeFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InkStrokeFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The frame in which the finger lifts from a stroke of N points: the game judges the stroke and
// the stroke (its renderer, body and edge collider) is taken down. Each iteration draws a new
// stroke outside the timing.
void RunRelease(benchmark::State& st, const std::string& scene) {
  const int points = (int)st.range(0);
  StrokeRun run(scene);
  for (auto _ : st) {
    st.PauseTiming();
    run.next = 0;
    run.e.Service<PointerFeeder>().Down(PathPoint(run.next++));
    run.e.Frame(run.e.time.fixedDeltaTime);
    run.FindStroke();
    for (int guard = 0; run.StrokePoints() < points && guard < 4 * points; ++guard) run.Frame();
    st.counters["strokePoints"] = run.StrokePoints();
    run.e.Service<PointerFeeder>().Up(PathPoint(run.next));
    st.ResumeTiming();
    run.e.Frame(run.e.time.fixedDeltaTime);
  }
}
void BM_SketchStrokeRelease(benchmark::State& st) { RunRelease(st, "SketchLevel1"); }
void BM_InkStrokeRelease(benchmark::State& st) { RunRelease(st, "InkLevel1"); }
BENCHMARK(BM_SketchStrokeRelease)->Arg(2000)->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InkStrokeRelease)->Arg(2000)->Iterations(10)->Unit(benchmark::kMicrosecond);

// The same frame without a stroke, as the baseline of the scene itself.
void BM_SketchIdleFrame(benchmark::State& st) {
  StrokeRun run("SketchLevel1");
  for (auto _ : st) run.e.Frame(run.e.time.fixedDeltaTime);
}
BENCHMARK(BM_SketchIdleFrame)->Unit(benchmark::kMicrosecond);

// The same growth done on raw Box2D, one two-sided edge fixture per segment on a kinematic body
// among 8 sensors, to show what the rebuild itself costs: the stroke's fixtures are destroyed
// (oldest first, or newest first) and made again with one more segment, then the world steps.
// AppendOnlyAwake keeps the stroke's body awake, as the engine's world does while a stroke grows:
// Box2D then brings the bounds of every fixture of the body up to date in each step, the one cost
// of a still stroke that grows with its length.
enum class Rebuild { OldestFirst, NewestFirst, AppendOnly, AppendOnlyAwake };
void RawRebuild(benchmark::State& st, Rebuild mode) {
  const int points = (int)st.range(0);
  b2World world({0, -9.8f});
  b2BodyDef kd;
  kd.type = b2_kinematicBody;
  b2Body* stroke = world.CreateBody(&kd);
  for (int i = 0; i < 8; ++i) {
    b2BodyDef sd;
    sd.position.Set(-3.f + i, 0);
    b2Body* s = world.CreateBody(&sd);
    b2CircleShape c;
    c.m_radius = 0.4f;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.isSensor = true;
    s->CreateFixture(&fd);
  }
  std::vector<b2Vec2> pts;
  std::vector<b2Fixture*> fixtures;
  int n = 0;
  auto point = [](int i) {
    Vector2 p = PathPoint(i);
    return b2Vec2((p.x - 540) / 100, (p.y - 960) / 100);
  };
  auto rebuild = [&] {
    if (mode == Rebuild::AppendOnly || mode == Rebuild::AppendOnlyAwake) {
      // Only the segments past those already built are made.
      for (size_t i = fixtures.size(); i + 1 < pts.size(); ++i) {
        b2EdgeShape e;
        e.SetTwoSided(pts[i], pts[i + 1]);
        b2FixtureDef fd;
        fd.shape = &e;
        fixtures.push_back(stroke->CreateFixture(&fd));
      }
      if (mode == Rebuild::AppendOnlyAwake) stroke->SetAwake(true);
      world.Step(0.02f, 8, 3);
      return;
    }
    if (mode == Rebuild::NewestFirst)
      for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) stroke->DestroyFixture(*it);
    else
      for (auto* f : fixtures) stroke->DestroyFixture(f);
    fixtures.clear();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      b2EdgeShape e;
      e.SetTwoSided(pts[i], pts[i + 1]);
      b2FixtureDef fd;
      fd.shape = &e;
      fixtures.push_back(stroke->CreateFixture(&fd));
    }
    world.Step(0.02f, 8, 3);
  };
  while ((int)pts.size() < points) pts.push_back(point(n++));
  rebuild();
  for (auto _ : st) {
    pts.push_back(point(n++));
    rebuild();
    if ((int)pts.size() > points + 64) {
      st.PauseTiming();
      pts.resize(points);
      while ((int)fixtures.size() > points - 1) {
        stroke->DestroyFixture(fixtures.back());
        fixtures.pop_back();
      }
      st.ResumeTiming();
    }
  }
}
void BM_RawBox2DStroke_RebuildOldestFirst(benchmark::State& st) { RawRebuild(st, Rebuild::OldestFirst); }
void BM_RawBox2DStroke_RebuildNewestFirst(benchmark::State& st) { RawRebuild(st, Rebuild::NewestFirst); }
void BM_RawBox2DStroke_AppendOnly(benchmark::State& st) { RawRebuild(st, Rebuild::AppendOnly); }
BENCHMARK(BM_RawBox2DStroke_RebuildOldestFirst)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStroke_RebuildNewestFirst)->Arg(500)->Unit(benchmark::kMicrosecond);
void BM_RawBox2DStroke_AppendOnlyAwake(benchmark::State& st) { RawRebuild(st, Rebuild::AppendOnlyAwake); }
BENCHMARK(BM_RawBox2DStroke_AppendOnly)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStroke_AppendOnlyAwake)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
