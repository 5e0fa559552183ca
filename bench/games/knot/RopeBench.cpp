// The cost of a frame of six ropes lying tangled on a leaning board, as a Knot level has them:
// each rope runs from a plug (a kinematic body standing at the top edge) to a fixed terminal at
// the bottom, three pairs cross, the upper rope of each pair resting on the lower.
//
// Each iteration is one whole headless frame (scripts, the ropes' reels, one 3D physics step
// with its contact events, the frame's end) with the frame time equal to the physics step, so
// that every measured frame simulates.
//   Settled: nothing moves (the ropes may fall asleep, as they do in a level left alone).
//   Dragging: one plug is lifted and slid back and forth across the others all the time, so the
//   ropes and their contacts stay awake.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/kits/rope/Rope.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

using namespace engine;

namespace {

// The board leans back 40 degrees from upright; its surface runs from the plugs' row (y 0,
// z 0) down to the terminals' row 6.5 lower and nearer the viewer.
const Vector3 kNormal = Vector3(0, 0.643f, -0.766f);
const Vector3 kDown = Vector3(0, -0.766f, -0.643f);
constexpr float kRadius = 0.07f;

struct Board {
  Engine e;
  std::vector<GameObject*> plugs;
  explicit Board(int ropes = 6) {
    Debug::SetConsole(false);
    auto* board = GameObject::Create("Board");
    board->transform()->localRotation = Quaternion::Euler(-50, 0, 0);  // up: the board's normal
    board->layer = 2;
    board->AddComponent<PlaneCollider>();
    // Terminal order of the rope at each socket: three crossing pairs.
    const int terminal[6] = {1, 0, 3, 2, 5, 4};
    for (int i = 0; i < ropes; ++i) {
      float x = -2.5f + 5.f * i / 6;
      auto* plug = GameObject::Create("Plug" + std::to_string(i));
      plug->tag = "pin";
      plug->transform()->localPosition = {x, 0.3f, 0.3f};
      auto* rb = plug->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      plug->AddComponent<BoxCollider>()->size = {0.45f, 0.6f, 0.4f};
      plugs.push_back(plug);
      Vector3 top = Vector3(x, 0, 0) + kNormal * (kRadius + 0.01f);
      Vector3 bottom = Vector3(-2.2f + 4.4f * terminal[i] / 5, 0, 0) + kDown * 8.48f + kNormal * (kRadius + 0.01f);
      // The upper rope of each pair is laid a little above the lower one.
      float lift = (i % 2) ? 2.4f * kRadius : 0;
      auto* go = GameObject::Create("Rope" + std::to_string(i));
      go->layer = 2;
      go->SetActive(false);
      auto* rope = go->AddComponent<Rope>();
      rope->startAnchor = plug->transform();
      rope->startOffset = plug->transform()->InverseTransformPoint(top);
      rope->endOffset = bottom;
      rope->segmentCount = 16;
      rope->radius = kRadius;
      rope->segmentTag = "otherrope";
      rope->path = {Vector3::Lerp(top, bottom, 0.15f) + kNormal * lift, Vector3::Lerp(top, bottom, 0.85f) + kNormal * lift};
      go->SetActive(true);
    }
    e.RunSeconds(3, e.time.fixedDeltaTime);
  }
  void Frame() { e.Frame(e.time.fixedDeltaTime); }
};

void BM_KnotSixRopesSettled(benchmark::State& st) {
  Board b;
  for (auto _ : st) b.Frame();
  int asleep = 0, total = 0;
  for (auto* rb : FindObjectsOfType<Rigidbody>()) {
    if (rb->isKinematic) continue;
    ++total;
    asleep += rb->IsSleeping();
  }
  st.counters["asleep"] = asleep;
  st.counters["bodies"] = total;
}
BENCHMARK(BM_KnotSixRopesSettled)->Unit(benchmark::kMicrosecond);

void BM_KnotSixRopesDragging(benchmark::State& st) {
  Board b;
  Transform* plug = b.plugs[0]->transform();
  int f = 0;
  for (auto _ : st) {
    // Lifted 0.9 and swept across the row and back every four seconds.
    float phase = (f++ % 200) / 200.f;
    float x = -2.5f + 5.f * (phase < 0.5f ? phase * 2 : 2 - phase * 2);
    plug->localPosition = {x, 1.2f, 0.3f};
    b.Frame();
  }
}
BENCHMARK(BM_KnotSixRopesDragging)->Unit(benchmark::kMicrosecond);

// The heaviest shipped level (six ropes, the most crossings) as the game runs it: the level's
// scripts, the judge, the ropes' reels, one physics step with the segments' contact events. In
// "Dragging" a plug is lifted and carried back and forth across the row by the pointer.
struct Level {
  Engine e;
  explicit Level(const std::string& scene) {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot(scene);
    e.RunSeconds(2, e.time.fixedDeltaTime);
  }
  void Frame() { e.Frame(e.time.fixedDeltaTime); }
};

constexpr const char* kHeaviest = "KnotLevel48";

void BM_KnotLevelSettled(benchmark::State& st) {
  Level l(kHeaviest);
  for (auto _ : st) l.Frame();
  int asleep = 0, total = 0;
  for (auto* rb : FindObjectsOfType<Rigidbody>()) {
    if (rb->isKinematic) continue;
    ++total;
    asleep += rb->IsSleeping();
  }
  st.counters["asleep"] = asleep;
  st.counters["bodies"] = total;
  float lin = 0, ang = 0;
  for (auto* rb : FindObjectsOfType<Rigidbody>()) {
    if (rb->isKinematic) continue;
    lin = std::max(lin, rb->velocity().magnitude());
    ang = std::max(ang, rb->angularVelocity().magnitude());
  }
  st.counters["maxLin"] = lin;
  st.counters["maxAng"] = ang;
}
BENCHMARK(BM_KnotLevelSettled)->Unit(benchmark::kMicrosecond);

void BM_KnotLevelDragging(benchmark::State& st) {
  Level l(kHeaviest);
  GameObject* plug = GameObject::Find("Level/Plug0");
  Transform* t = plug->transform();
  Vector3 home = t->position();
  int f = 0;
  for (auto _ : st) {
    float phase = (f++ % 200) / 200.f;
    float x = -2.5f + 5.f * (phase < 0.5f ? phase * 2 : 2 - phase * 2);
    t->SetPosition({x, home.y + 0.9f, home.z});
    l.Frame();
  }
}
BENCHMARK(BM_KnotLevelDragging)->Unit(benchmark::kMicrosecond);

// Loading a level scene: its objects, the ropes' segments, the first frame.
void BM_KnotLevelLoad(benchmark::State& st) {
  Level l("KnotLevel1");
  int k = 0;
  for (auto _ : st) {
    l.e.LoadScene(kHeaviest);
    l.e.Frame(l.e.time.fixedDeltaTime);
    st.PauseTiming();
    l.e.LoadScene(++k % 2 ? "KnotLevel1" : "KnotLevel2");
    l.e.Frame(l.e.time.fixedDeltaTime);
    st.ResumeTiming();
  }
}
BENCHMARK(BM_KnotLevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
