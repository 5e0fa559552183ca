#pragma once
// The runner. Each swipe sends it sliding in one of the four board directions until the slide ray
// meets something on the ground layer: a wall (it stops 3 units short), a "stop" pad (it stops on
// it), an "auto" marker (it stops short and goes on in the marker's direction), a "change_dir"
// piece (it stops on it and goes on as the piece turns it) or a hole (it dives through to the
// hole's exit). Ice cubes it crosses stack under the character; each unfilled bridge tile takes
// one. A swipe whose ray meets only the finish runway starts the glide: the runner moves forward
// by itself, sheds a cube every few physics steps while the player drags it sideways, and when
// the stack is empty the score zone under it adds its bonus and the level is won.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/ui/Text.h"
#include "games/glide/GlideLevels.h"
#include "games/glide/SwipeControl.h"

namespace GameGlide {

class CameraFollow;
class ManageUi;

class PlayerControl : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -10;  // sets the camera's target before the camera starts

  engine::Ref<SwipeControl> swipe_script;
  engine::Ref<engine::GameObject> chracter_placement;
  engine::Ref<engine::GameObject> character_model;
  engine::Ref<engine::GameObject> container_cubes;
  float speed = 36;
  float speed_win = 60;
  float speed_left_right = 0.5f;
  int layer_ground = 1 << kGroundLayer;
  int layer_win = 1 << kWinLayer;
  float min_distance = 0.1f;
  engine::Prefab scoreGoUp;
  engine::Prefab squareeffect;
  engine::Prefab celebrate;

  engine::Vector3 next_Position;
  engine::Vector3 next_dir;
  engine::Vector3 hole_next_pos;
  bool is_Moving = false;
  bool is_Moving_auto = false;
  bool hole_active = false;
  bool is_moving_to_hole = false;
  bool is_move_return = false;
  bool is_win = false;
  bool game_stop = false;
  std::vector<engine::Ref<engine::GameObject>> lis_cubes_add;
  bool isNewLev = false;
  int scr = 0;
  int gemscore = 0;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> scoreTotal;
  float left_max = 0;
  float right_max = 0;
  engine::Vector3 start_pos;
  engine::Vector3 actual_pos;
  bool is_tap = false;
  engine::Vector3 tmp;
  float timer = 0;
  engine::Sequence sequence;
  engine::Ref<engine::Animator> anim;

  int executionOrder() const override { return kExecutionOrder; }
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void set_Direction(engine::Vector3 dir);
  void reset_all();
  void reset_all_auto_move();
  void reset_all_hole();
  void activetedSkin();

  int cubeCount() const { return (int)lis_cubes_add.size(); }

  static void Reflect(engine::Reflector<PlayerControl>& r) {
    r.Field("swipe_script", &PlayerControl::swipe_script);
    r.Field("chracter_placement", &PlayerControl::chracter_placement);
    r.Field("container_cubes", &PlayerControl::container_cubes);
    r.Field("speed", &PlayerControl::speed);
    r.Field("speed_win", &PlayerControl::speed_win);
    r.Field("speed_left_right", &PlayerControl::speed_left_right);
    r.Field("layer_ground", &PlayerControl::layer_ground);
    r.Field("layer_win", &PlayerControl::layer_win);
    r.Field("min_distance", &PlayerControl::min_distance);
    r.Field("scoreGoUp", &PlayerControl::scoreGoUp);
    r.Field("squareeffect", &PlayerControl::squareeffect);
    r.Field("celebrate", &PlayerControl::celebrate);
    r.Field("is_move_return", &PlayerControl::is_move_return);
  }

 private:
  void Dive();
  void Shed();
  void EndRun();
  void RunwayDrag();
  void Arrive(engine::Vector3 at);
  void StackHeight();
  void RemoveNewestCube();
  engine::GameObject* Popup();
  void Trigger(const std::string& name);
  float Bottom() const;
  engine::Rigidbody* Body() const { return GetComponent<engine::Rigidbody>(); }
  CameraFollow* Cam() const;
  ManageUi* Ui() const;
  int popups_ = 0;
};

}  // namespace GameGlide
