#pragma once
// The 3D physics vocabulary: contact records for OnCollision*, ray-cast hits, and the Physics
// query facade over the current engine's PhysicsWorld. Units are metres; angular velocities are
// radians per second.
#include <limits>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider;
class Rigidbody;
class Transform;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous };

// Bit flags of Rigidbody::constraints (combine with |).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints f) {
  return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

// Friction and bounce of a collider; two colliders combine by the average.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  bool operator==(const PhysicMaterial&) const = default;
  static void Reflect(Reflector<PhysicMaterial>& r) {
    r.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    r.Field("staticFriction", &PhysicMaterial::staticFriction);
    r.Field("bounciness", &PhysicMaterial::bounciness);
  }
};

// `normal` points from the other collider towards the receiver.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive. `collider` is the other collider; `relativeVelocity`
// is the other body's velocity minus the receiver's before the step that made the contact;
// `contacts` is empty on exit.
struct Collision {
  Collider* collider = nullptr;
  Collider* otherCollider = nullptr;
  Rigidbody* rigidbody = nullptr;       // the other collider's body (null when static)
  Rigidbody* otherRigidbody = nullptr;  // the receiver's body
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return (int)contacts.size(); }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

// Queries against the current engine's 3D world. Layer masks are bit masks of GameObject::layer.
// Trigger colliders are hit unless the setting "physics.queriesHitTriggers" is false; a ray that
// starts inside a collider does not hit that collider.
class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  // The layer collision matrix (from the setting "physics.ignore", pairs that never collide).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void SyncTransforms();
  // The constraint solver's iterations per step (see PhysicsWorld::SetSolverIterations).
  static int defaultSolverIterations();
  static void SetDefaultSolverIterations(int n);
};

}  // namespace engine

GB_ENUM(engine::CollisionDetectionMode, {"Discrete", engine::CollisionDetectionMode::Discrete},
        {"Continuous", engine::CollisionDetectionMode::Continuous})
GB_ENUM(engine::RigidbodyConstraints, {"None", engine::RigidbodyConstraints::None},
        {"FreezePositionX", engine::RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", engine::RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", engine::RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", engine::RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", engine::RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", engine::RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", engine::RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", engine::RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", engine::RigidbodyConstraints::FreezeAll})
