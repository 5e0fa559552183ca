#pragma once
// Shared by the files of the 2D world (not part of its interface): conversions to and from Box2D,
// and the Box2D callbacks, which only count and record; game code runs after the step.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine::physics2d {

inline b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }

// The rotation about z of a world rotation, radians.
inline float ZAngle(const Quaternion& q) {
  Vector3 r = q * Vector3::right();
  return std::atan2(r.y, r.x);
}

inline Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

inline int LayerOf(const Collider2D* c) { return c->gameObject()->layer & 31; }

// A body's pose relative to another body's frame.
inline ColliderPlacement2D Relative(Transform* body, Transform* collider) {
  ColliderPlacement2D p;
  Vector3 s = collider->lossyScale();
  p.scale = {s.x, s.y};
  if (body == collider) return p;
  float ba = ZAngle(body->rotation());
  Vector2 d = Vector2(collider->position()) - Vector2(body->position());
  float c = std::cos(-ba), sn = std::sin(-ba);
  p.position = {d.x * c - d.y * sn, d.x * sn + d.y * c};
  p.angle = ZAngle(collider->rotation()) - ba;
  return p;
}

inline bool SamePlace(const ColliderPlacement2D& a, const ColliderPlacement2D& b) {
  return a.scale == b.scale && a.position == b.position && a.angle == b.angle;
}

}  // namespace engine::physics2d

namespace engine {

struct Physics2DWorld::Listener : b2ContactListener {
  Physics2DWorld* w;
  explicit Listener(Physics2DWorld* world) : w(world) {}
  void BeginContact(b2Contact* c) override { w->ContactBegan(c); }
  void EndContact(b2Contact* c) override { w->ContactEnded(c); }
};

struct Physics2DWorld::Filter : b2ContactFilter {
  Physics2DWorld* w;
  explicit Filter(Physics2DWorld* world) : w(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w->ShouldCollide(a, b); }
};

struct Physics2DWorld::Destruction : b2DestructionListener {
  Physics2DWorld* w;
  explicit Destruction(Physics2DWorld* world) : w(world) {}
  void SayGoodbye(b2Joint* j) override { w->JointGone(j); }
  void SayGoodbye(b2Fixture* f) override {
    w->sensorsStale_ = true;
    if (Collider2D* c = physics2d::ColliderOf(f)) {
      auto& v = c->fixtures_;
      v.erase(std::remove(v.begin(), v.end(), f), v.end());
    }
  }
};

}  // namespace engine
