#pragma once
// The markers Glide's boards are built from, and the direction rules of the redirecting ones.
// They live outside the game's namespace, as the boards name them.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

// The redirect of an "auto" marker.
enum class type_of_collider : int { forward = 0, back = 1, right = 2, left = 3 };

// The redirect of a "change_dir" marker; the corner values name the two open sides of a corner.
enum class direction_type : int {
  forward_left = 0,
  back_left = 1,
  forward_right = 2,
  back_right = 3,
  forward = 4,
  back = 5,
  right = 6,
  left = 7,
};

namespace GameGlide {

// The four world directions of the board (exact unit vectors; directions compare exactly).
inline const engine::Vector3 kForward{0, 0, 1};
inline const engine::Vector3 kBack{0, 0, -1};
inline const engine::Vector3 kRight{1, 0, 0};
inline const engine::Vector3 kLeft{-1, 0, 0};

engine::Vector3 DirectionOf(type_of_collider t);
// The direction a change_dir marker of type `t` sends a runner arriving with direction `arriving`;
// `current` (the runner's next_dir) when the corner does not turn it.
engine::Vector3 NextDirection(direction_type t, engine::Vector3 arriving, engine::Vector3 current);
// Forward and back swap, right and left swap; anything else is returned as it is.
engine::Vector3 Reverse(engine::Vector3 d);
bool IsBoardDirection(engine::Vector3 d);

}  // namespace GameGlide

// An invisible marker: the runner stops short of it and goes on in its direction.
class type_collider : public engine::Component {
 public:
  type_of_collider type = type_of_collider::forward;
  void Awake() override;
  // Content names the field "colliderType": "type" names the component.
  static void Reflect(engine::Reflector<type_collider>& r) { r.Field("colliderType", &type_collider::type); }
};

// A visible corner or arrow piece: the runner stops on its centre and goes on as its type says.
class Change_direction : public engine::Component {
 public:
  direction_type type = direction_type::forward_left;
  engine::Ref<engine::MeshRenderer> mr;
  void Awake() override;
  static void Reflect(engine::Reflector<Change_direction>& r) {
    r.Field("directionType", &Change_direction::type);  // "type" names the component
    r.Field("mr", &Change_direction::mr);
  }
};

// A bridge tile: hidden until a cube fills it.
class Fill_bridge : public engine::Component {
 public:
  bool is_fill = false;
  void Awake() override;
  static void Reflect(engine::Reflector<Fill_bridge>& r) { r.Field("is_fill", &Fill_bridge::is_fill); }
};

// A hole: the runner stops on it, dives and comes up at `pos_transfert`.
class Hole : public engine::Component {
 public:
  engine::Ref<engine::Transform> pos_transfert;
  void Awake() override;
  static void Reflect(engine::Reflector<Hole>& r) { r.Field("pos_transfert", &Hole::pos_transfert); }
};

GB_ENUM(type_of_collider, {"forward", type_of_collider::forward}, {"back", type_of_collider::back},
        {"right", type_of_collider::right}, {"left", type_of_collider::left})
GB_ENUM(direction_type, {"forward_left", direction_type::forward_left}, {"back_left", direction_type::back_left},
        {"forward_right", direction_type::forward_right}, {"back_right", direction_type::back_right},
        {"forward", direction_type::forward}, {"back", direction_type::back}, {"right", direction_type::right},
        {"left", direction_type::left})
