#pragma once
// The 2D physics vocabulary shared by bodies, colliders, joints and game code: contact records
// handed to OnCollision*2D, ray-cast hits, and the Physics2D query facade over the current
// engine's Physics2DWorld. World units are metres (1 unit = 1 m).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

// Bit flags of Rigidbody2D::constraints (combine with |).
enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D f) {
  return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

// Surface properties of a collider: friction mixes as the geometric mean, bounciness as the
// larger of the two.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  bool operator==(const PhysicsMaterial2D&) const = default;
  static void Reflect(Reflector<PhysicsMaterial2D>& r) {
    r.Field("friction", &PhysicsMaterial2D::friction);
    r.Field("bounciness", &PhysicsMaterial2D::bounciness);
  }
};

// One point of a contact, as seen by the receiver: `normal` points from the other collider
// towards this one (the direction that separates this body from the other).
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  float separation = 0;
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
};

// What OnCollisionEnter2D/Stay2D/Exit2D receive. `collider` is the other collider;
// `relativeVelocity` is the other body's velocity minus the receiver's at the moment the contact
// began (before the solver separated them); `contacts` is empty on exit.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body (null when static)
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body
  Vector2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return (int)contacts.size(); }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast length
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

// Queries against the current engine's 2D world. Layer masks are bit masks of GameObject::layer;
// trigger colliders are included. Colliders are synced from their transforms before each query.
class Physics2D {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Colliders containing the point, ordered by the z of their objects (nearest to a camera
  // looking down +z first), then by creation.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
  // The nearest hit along the ray within `distance`. A ray that starts inside a collider hits it
  // at distance 0 with the normal facing back along the ray. A zero direction tests the point.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity, int layerMask = DefaultRaycastLayers);
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity, int layerMask = DefaultRaycastLayers);

  static Vector2 gravity();
  static void SetGravity(Vector2 g);
  // The layer collision matrix (from the setting "physics2d.ignore", pairs that never collide).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Brings every body and collider up to date with its transform now.
  static void SyncTransforms();
};

}  // namespace engine

GB_ENUM(engine::RigidbodyType2D, {"Dynamic", engine::RigidbodyType2D::Dynamic}, {"Kinematic", engine::RigidbodyType2D::Kinematic},
        {"Static", engine::RigidbodyType2D::Static})
GB_ENUM(engine::RigidbodyConstraints2D, {"None", engine::RigidbodyConstraints2D::None},
        {"FreezePositionX", engine::RigidbodyConstraints2D::FreezePositionX},
        {"FreezePositionY", engine::RigidbodyConstraints2D::FreezePositionY},
        {"FreezePosition", engine::RigidbodyConstraints2D::FreezePosition},
        {"FreezeRotation", engine::RigidbodyConstraints2D::FreezeRotation},
        {"FreezeAll", engine::RigidbodyConstraints2D::FreezeAll})
GB_ENUM(engine::CollisionDetectionMode2D, {"Discrete", engine::CollisionDetectionMode2D::Discrete},
        {"Continuous", engine::CollisionDetectionMode2D::Continuous})
