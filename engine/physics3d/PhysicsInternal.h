#pragma once
// Shared by the files of the 3D world (not part of its interface): conversions to and from
// Bullet, the entry each collision object points to, and the kinematic bodies' motion state.
#include <btBulletDynamicsCommon.h>

#include "engine/physics3d/PhysicsWorld.h"

namespace engine::physics3d {

inline btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 V(const btVector3& v) { return {(float)v.x(), (float)v.y(), (float)v.z()}; }
inline btQuaternion BQ(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion VQ(const btQuaternion& q) { return {(float)q.x(), (float)q.y(), (float)q.z(), (float)q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(BQ(q.normalized()), B(p)); }

inline PhysicsEntry* EntryOf(const btCollisionObject* o) { return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr; }

// A kinematic body's pose for the next step: Bullet derives the velocity that gets it there.
struct KinematicMotion : btMotionState {
  btTransform target;
  explicit KinematicMotion(const btTransform& t) : target(t) {}
  void getWorldTransform(btTransform& out) const override { out = target; }
  void setWorldTransform(const btTransform&) override {}
};

}  // namespace engine::physics3d
