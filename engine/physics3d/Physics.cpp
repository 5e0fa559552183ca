/*
 * Static front for 3D physics: queries and settings are passed to the PhysicsWorld of the current
 * engine, and the result types find their object, transform or body through the collider they
 * hold.
 */
#include "engine/physics3d/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace engine {
namespace {
// The world is looked up on each call and not kept, so calls follow whichever engine is current.
PhysicsWorld& W() { return Engine::Current().Service<PhysicsWorld>(); }
}  // namespace

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
// Null also when a collider was hit but belongs to no body.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int mask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, mask);
}
bool Physics::Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance, int mask) {
  auto all = W().RaycastAll(origin, dir, maxDistance, mask);
  // The first entry is taken as the hit, so this relies on the order of RaycastAll. On a miss
  // `hit` is reset, so nothing from an earlier query stays in it.
  hit = all.empty() ? RaycastHit{} : all.front();
  return !all.empty();
}
bool Physics::Raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask) {
  RaycastHit h;
  return Raycast(origin, dir, h, maxDistance, mask);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int mask) {
  return W().RaycastAll(ray.origin, ray.direction, maxDistance, mask);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 c, float r, int mask) { return W().OverlapSphere(c, r, mask); }
Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(Vector3 g) { W().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
// The world answers whether the layers collide and this asks whether they are ignored, hence the
// negation.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !W().LayersCollide(a, b); }
void Physics::SyncTransforms() { W().SyncTransforms(); }
int Physics::defaultSolverIterations() { return W().solverIterations(); }
void Physics::SetDefaultSolverIterations(int n) { W().SetSolverIterations(n); }

}  // namespace engine
