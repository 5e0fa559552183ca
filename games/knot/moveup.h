#pragma once
// A plug (an object tagged "pin" with a collider and a kinematic body carrying its rope). Tapped
// by the picker it rises 0.9; while the pointer is held it follows the pointer sideways, noting
// the socket (an object tagged "drop") under it; let go, it slides to that socket and lowers into
// it, or slides back to where it was lifted when the socket holds another plug.
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics.h"

namespace GameKnot {

class selecter;
class decider;

class moveup : public engine::Component {
 public:
  bool up = true;        // the plug sits in a socket and may be lifted
  bool upp = false;      // rising
  bool dragon = false;   // being dragged
  bool swiped = false;   // moved sideways during this drag
  bool keepmoveing = false;
  bool xmov = true;      // sliding to xmove (with keepmoveing)
  bool downn = false;    // lowering into a socket
  bool upmoveing = false;
  bool downmoveing = false;
  engine::RaycastHit down;  // the downward probe's last hit
  engine::Vector3 upvalue, downvalue, xmove;
  engine::Vector3 presentpos;  // where the plug was when lifted
  engine::Vector3 droppos;     // where it goes when released
  engine::Ref<GameKnot::selecter> selecter;  // the picker
  engine::Ref<GameKnot::decider> decider;    // the win judge
  int speed = 5;  // units per second
  engine::Ref<engine::AudioSource> aS;
  engine::Ref<engine::GameObject> StartPan;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;

  void movetop();
  void dropdown(engine::Vector3 next);
  void reseting();

  // Sideways movement per frame for a pointer movement of `pixels` (virtual-screen pixels): the
  // pointer's horizontal axis (a tenth of its pixels) x 5 x 0.017453292, at most 0.5 either way.
  static float SlideFor(float pixels);
  // The most a plug goes from the middle of the row.
  static constexpr float kRowHalfWidth = 2.5f;
  static constexpr float kLift = 0.9f;

  // Defined with the registration, where every class it refers to is complete.
  static void Reflect(engine::Reflector<moveup>& r);

 private:
  // Casts 10 units straight down from the plug (its own collider is not hit: the ray starts in it).
  bool ProbeDown(engine::RaycastHit& hit) const;
  bool MoveTo(engine::Vector3 target, float step);
  float lastPointerX_ = 0;
};

}  // namespace GameKnot
