/*
 * Forwards each static call to the Physics2DWorld service of whichever engine is current, looked
 * up anew per call, so no world is cached here. The single-result overlaps build the full ordered
 * list and keep its front. Accessors on the contact and hit records go through `collider` and give
 * null when it is null, as after a ray that missed.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
namespace {
Physics2DWorld& W() { return Engine::Current().Service<Physics2DWorld>(); }
}  // namespace

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
// Asked of the collider at the time of the call, not stored in the hit. The hit holds a raw
// pointer, so call this only while the collider is alive.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p, int mask) { return W().OverlapPointAll(p, mask); }
Collider2D* Physics2D::OverlapPoint(Vector2 p, int mask) {
  auto v = W().OverlapPointAll(p, mask);
  return v.empty() ? nullptr : v.front();
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 c, float r, int mask) { return W().OverlapCircleAll(c, r, mask); }
// The front is the lowest z, with ties going to the lower instance ID, not the collider nearest to
// the circle's centre.
Collider2D* Physics2D::OverlapCircle(Vector2 c, float r, int mask) {
  auto v = W().OverlapCircleAll(c, r, mask);
  return v.empty() ? nullptr : v.front();
}
RaycastHit2D Physics2D::Raycast(Vector2 o, Vector2 d, float dist, int mask) { return W().Raycast(o, d, dist, mask); }
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 o, Vector2 d, float dist, int mask) { return W().RaycastAll(o, d, dist, mask); }
Vector2 Physics2D::gravity() { return W().gravity(); }
void Physics2D::SetGravity(Vector2 g) { W().SetGravity(g); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return W().GetIgnoreLayerCollision(a, b); }
void Physics2D::SyncTransforms() { W().SyncTransforms(); }

}  // namespace engine
