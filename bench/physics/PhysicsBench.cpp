// The cost of one physics step of a 500-body scene through our layer against the same scene
// driven on the raw library, in 2D (Box2D) and in 3D (Bullet). Each pair builds the same scene
// (boxes dropped in a grid onto a floor, settled for a second), then times steps. Our step is the
// world service's whole FixedStep: transform sync, the library step, write-back to transforms,
// contact scan and event dispatch (the boxes carry no scripts, so no stay is delivered; the
// ...WithListeners runs add a contact-counting script to every box). For figures, run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true so that the repetitions of
// a pair are interleaved, on a release build.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kBodies = 500;
constexpr float kDt = 1.f / 60;
constexpr int kSettle = 60;
constexpr int kSteps = 240;

// 2D: a floor and two walls, 500 half-unit boxes in a 25 x 20 grid above it.
Vector2 Grid2D(int i) { return {-7.f + (i % 25) * 0.6f, 1.f + (i / 25) * 0.6f}; }

void BM_Physics2D_500Bodies_Raw(benchmark::State& st) {
  b2World w({0, -9.81f});
  auto wall = [&](Vector2 p, Vector2 half) {
    b2BodyDef d;
    d.position = {p.x, p.y};
    b2Body* b = w.CreateBody(&d);
    b2PolygonShape s;
    s.SetAsBox(half.x, half.y);
    b2FixtureDef f;
    f.shape = &s;
    f.friction = 0.4f;
    b->CreateFixture(&f);
  };
  wall({0, -0.5f}, {10, 0.5f});
  wall({-9, 10}, {0.5f, 10});
  wall({9, 10}, {0.5f, 10});
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    Vector2 p = Grid2D(i);
    d.position = {p.x, p.y};
    d.angularDamping = 0.05f;
    b2Body* b = w.CreateBody(&d);
    b2PolygonShape s;
    s.SetAsBox(0.25f, 0.25f);
    b2FixtureDef f;
    f.shape = &s;
    f.density = 1;
    f.friction = 0.4f;
    b->CreateFixture(&f);
  }
  for (int i = 0; i < kSettle; ++i) w.Step(kDt, 8, 3);
  for (auto _ : st) w.Step(kDt, 8, 3);
  st.counters["bodies"] = kBodies;
}

// A script on every box that counts its contacts, so that every stay is delivered.
struct Counter2D : Component {
  int n = 0;
  void OnCollisionStay2D(const Collision2D& c) override { n += (int)c.contacts.size(); }
};
struct Counter3D : Component {
  int n = 0;
  void OnCollisionStay(const Collision& c) override { n += (int)c.contacts.size(); }
};

void Run2DOurs(benchmark::State& st, bool listeners) {
  Debug::SetConsole(false);
  Engine e;
  auto wall = [&](Vector2 p, Vector2 size) {
    auto* go = GameObject::Create("Wall");
    go->transform()->localPosition = Vector3(p);
    go->AddComponent<BoxCollider2D>()->size = size;
  };
  wall({0, -0.5f}, {20, 1});
  wall({-9, 10}, {1, 20});
  wall({9, 10}, {1, 20});
  for (int i = 0; i < kBodies; ++i) {
    auto* go = GameObject::Create("Box");
    go->transform()->localPosition = Vector3(Grid2D(i));
    go->AddComponent<Rigidbody2D>()->mass = 0.25f;  // the raw boxes' density times area
    go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    if (listeners) go->AddComponent<Counter2D>();
  }
  auto& world = e.Service<Physics2DWorld>();
  for (int i = 0; i < kSettle; ++i) world.FixedStep(kDt);
  for (auto _ : st) world.FixedStep(kDt);
  st.counters["bodies"] = kBodies;
  st.counters["touching_pairs"] = (double)world.pairCount();
}

void BM_Physics2D_500Bodies_Ours(benchmark::State& st) { Run2DOurs(st, false); }
// The same with a contact-counting script on every box (no raw counterpart: the cost of events).
void BM_Physics2D_500Bodies_OursWithListeners(benchmark::State& st) { Run2DOurs(st, true); }

// 3D: a floor and 500 half-unit boxes in a 10 x 10 x 5 block above it.
Vector3 Grid3D(int i) { return {-3.f + (i % 10) * 0.65f, 0.5f + (i / 100) * 0.65f, -3.f + ((i / 10) % 10) * 0.65f}; }

btScalar Average(const btCollisionObject* a, const btCollisionObject* b) { return (a->getFriction() + b->getFriction()) * 0.5f; }
btScalar AverageBounce(const btCollisionObject* a, const btCollisionObject* b) { return (a->getRestitution() + b->getRestitution()) * 0.5f; }

void BM_Physics3D_500Bodies_Raw(benchmark::State& st) {
  // The same friction mixing as our layer sets up.
  gCalculateCombinedFrictionCallback = &Average;
  gCalculateCombinedRestitutionCallback = &AverageBounce;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld w(&dispatcher, &broadphase, &solver, &config);
  w.setGravity({0, -9.81f, 0});
  btBoxShape floorShape({25, 0.5f, 25});
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
  floor.setFriction(0.6f);
  w.addCollisionObject(&floor);
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    Vector3 p = Grid3D(i);
    bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
    bodies.back()->setFriction(0.6f);
    bodies.back()->setDamping(0, 1.f - std::pow(1.f / (1.f + 0.05f * kDt), 1.f / kDt));
    w.addRigidBody(bodies.back().get());
  }
  for (int i = 0; i < kSettle; ++i) w.stepSimulation(kDt, 0);
  for (auto _ : st) w.stepSimulation(kDt, 0);
  st.counters["manifolds"] = dispatcher.getNumManifolds();
  for (auto& b : bodies) w.removeRigidBody(b.get());
  w.removeCollisionObject(&floor);
}

void Run3DOurs(benchmark::State& st, bool listeners) {
  Debug::SetConsole(false);
  Engine e;
  e.time.fixedDeltaTime = kDt;
  auto* floor = GameObject::Create("Floor");
  floor->transform()->localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {50, 1, 50};
  for (int i = 0; i < kBodies; ++i) {
    auto* go = GameObject::Create("Box");
    go->transform()->localPosition = Grid3D(i);
    go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    go->AddComponent<Rigidbody>();
    if (listeners) go->AddComponent<Counter3D>();
  }
  auto& world = e.Service<PhysicsWorld>();
  for (int i = 0; i < kSettle; ++i) world.FixedStep(kDt);
  for (auto _ : st) world.FixedStep(kDt);
  st.counters["touching_pairs"] = (double)world.touchingPairs();
}

void BM_Physics3D_500Bodies_Ours(benchmark::State& st) { Run3DOurs(st, false); }
void BM_Physics3D_500Bodies_OursWithListeners(benchmark::State& st) { Run3DOurs(st, true); }

}  // namespace

BENCHMARK(BM_Physics2D_500Bodies_Raw)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics2D_500Bodies_Ours)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics2D_500Bodies_OursWithListeners)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics3D_500Bodies_Raw)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics3D_500Bodies_Ours)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics3D_500Bodies_OursWithListeners)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
