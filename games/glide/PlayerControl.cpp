/*
 * Update turns swipe flags into a target through set_Direction, FixedUpdate carries the runner
 * towards it, and a later Update notices the arrival and ends the slide, sends it on along
 * next_dir or starts the dive. These steps share next_Position and the movement flags:
 * set_Direction sets them together and the reset methods clear them. OnTriggerEnter runs alongside
 * and changes lis_cubes_add, whose size gives the stack height, the dive depth and the length of
 * the final glide. Once is_win is set, both loops take their runway branch until EndRun sets
 * game_stop, which halts them and the pickups.
 */
#include "games/glide/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "games/glide/CameraFollow.h"
#include "games/glide/GameManager.h"
#include "games/glide/GlideAds.h"
#include "games/glide/ManageUi.h"
#include "games/glide/Markers.h"
#include "games/glide/SoundManager.h"

namespace GameGlide {

namespace {

using engine::Vector3;

// The tag is tried first and the object name second. With neither present the limit on that side
// is x = 0.
float BoundX(const char* tag, const char* name) {
  engine::GameObject* go = engine::GameObject::FindWithTag(tag);
  if (!go) go = engine::GameObject::Find(name);
  if (!go) {
    engine::Debug::LogWarning(std::string("PlayerControl: no \"") + tag + "\" object; the runway has no sideways bound there");
    return 0;
  }
  return go->transform()->position().x;
}

// The bonus a score zone names: 100 for "+100" ... 900 for "+900"; 0 for any other name.
int ZoneBonus(const std::string& name) {
  // The whole name has to match: "+300" gives 300 at k = 3, while "300" and "+1000" give 0.
  for (int k = 1; k <= 9; ++k)
    if (name == "+" + std::to_string(k * 100)) return k * 100;
  return 0;
}

// Yaw in degrees for the model, with forward as 0. Exact comparison is enough because
// set_Direction lets only board directions through.
float FacingAngle(Vector3 dir) {
  if (dir == kBack) return 180;
  if (dir == kRight) return 90;
  if (dir == kLeft) return -90;
  return 0;
}

void SetText(engine::Text* t, int v) {
  if (t) t->text = std::to_string(v);
}

}  // namespace

// Looked up at each call; null without a main camera or without a CameraFollow on it, so callers
// test the result.
CameraFollow* PlayerControl::Cam() const {
  engine::Camera* c = engine::Camera::main();
  return c ? c->GetComponent<CameraFollow>() : nullptr;
}

ManageUi* PlayerControl::Ui() const { return engine::FindObjectOfType<ManageUi>(); }

void PlayerControl::Start() {
  left_max = BoundX("left_max", "left max");
  right_max = BoundX("right_max", "right max");

  if (ManageUi* ui = Ui()) {
    scoreText = ui->score_text;
    scoreTotal = ui->total_score;
  }
  // The count starts from the stored total, because each coin pickup writes gemscore back as the
  // new total.
  gemscore = GameManager::getcoin();
  lis_cubes_add.clear();

  // The first child of the placement object is the default character. It has to be recorded before
  // activetedSkin runs, which destroys it when another skin is worn.
  if (chracter_placement && chracter_placement->transform()->childCount() > 0) {
    character_model = chracter_placement->transform()->GetChild(0)->gameObject();
    anim = character_model->GetComponentInChildren<engine::Animator>();
  }
  // The camera follows the placement object and not the model, so swapping the model leaves its
  // target valid.
  if (CameraFollow* cam = Cam()) cam->target = chracter_placement ? chracter_placement->transform() : nullptr;
  activetedSkin();
}

void PlayerControl::activetedSkin() {
  const int k = GameManager::getactivSkin();
  if (k == 0 || !chracter_placement) return;
  GameManager* gm = GameManager::instance.get();
  // Skin numbers start at 1 and list indexes at 0, so skin 3 is PlayersList[2]; skin 0 is the
  // default character and returned above.
  if (!gm || k < 1 || k > (int)gm->PlayersList.size() || !gm->PlayersList[k - 1]) {
    engine::Debug::LogWarning("PlayerControl: skin " + std::to_string(k) + " does not exist; wearing the default character");
    return;
  }
  // The old model goes at once, so that it is no longer under the placement object when the new
  // one is added.
  if (character_model) engine::Object::DestroyImmediate(character_model.get());
  engine::GameObject* model = engine::Instantiate(gm->PlayersList[k - 1], chracter_placement->transform());
  if (!model) return;
  character_model = model;
  anim = model->GetComponentInChildren<engine::Animator>();
}

void PlayerControl::Trigger(const std::string& name) {
  if (anim) anim->SetTrigger(name);
}

// The lowest world y among the enabled renderers of the runner and its children, cubes included;
// the runner's own y when none is enabled.
float PlayerControl::Bottom() const {
  bool any = false;
  float lo = 0;
  for (auto* r : GetComponentsInChildren<engine::RendererBase>()) {
    if (!r->isActiveAndEnabled()) continue;
    float y = r->bounds().min().y;
    // The first renderer replaces the starting 0; otherwise a runner wholly above y = 0 would
    // report 0.
    lo = any ? std::min(lo, y) : y;
    any = true;
  }
  return any ? lo : transform()->position().y;
}

// ------------------------------------------------------------------------------------------------
// Frame logic.

void PlayerControl::Update() {
  if (game_stop) return;
  if (is_win) {
    RunwayDrag();
    return;
  }
  // A swipe counts only at rest. is_moving_to_hole stays set through the whole dive, after
  // hole_active is cleared, so a swipe cannot start a slide under the tween.
  if (!is_Moving && !is_Moving_auto && !is_moving_to_hole && swipe_script) {
    const bool flags[4] = {swipe_script->swipe_left, swipe_script->swipe_right, swipe_script->swipe_up, swipe_script->swipe_down};
    const Vector3 dirs[4] = {kLeft, kRight, kForward, kBack};
    for (int i = 0; i < 4; ++i) {
      if (!flags[i]) continue;
      SoundManager::PlaySound("swipe");
      set_Direction(dirs[i]);
      if (ManageUi* ui = Ui()) ui->hide_swipe_panel();
    }
  }
  const float dist = Vector3::Distance(transform()->position(), next_Position);
  if (!is_Moving) {
    if (is_Moving_auto && dist <= min_distance) {
      // The reset comes first: it snaps the runner to the target and clears next_Position, and
      // set_Direction then measures from the snapped place and writes the new target.
      reset_all_auto_move();
      set_Direction(next_dir);
    } else if (hole_active && dist <= min_distance) {
      Dive();
    }
  }
  // The distance is measured afresh because a redirect above may just have set is_Moving and a new
  // target. Reusing dist, which was within min_distance, would end that slide at once.
  if (is_Moving && Vector3::Distance(transform()->position(), next_Position) <= min_distance) reset_all();
}

void PlayerControl::RunwayDrag() {
  using engine::Input;
  const float dt = engine::Time::deltaTime();
  Vector3 p = Input::mousePosition();
  float d = 0;
  bool drag = false;
  if (Input::GetMouseButtonDown(0)) {
    start_pos = p;
    is_tap = true;
  }
  if (Input::GetMouseButton(0) && is_tap) {
    // Pointer travel since the last frame, limited to one unit either way: 40 pixels at dt 0.02
    // and speed 0.5 give 0.4.
    d = std::clamp((p.x - start_pos.x) * dt * speed_left_right, -1.f, 1.f);
    start_pos = p;
    drag = true;
  }
  if (Input::GetMouseButtonUp(0)) is_tap = false;
  // The arrow keys steer at the drag's full rate.
  if (Input::GetKey(engine::KeyCode::Left)) d = -1, drag = true;
  // Right is tested last, so it wins when both arrow keys are held.
  if (Input::GetKey(engine::KeyCode::Right)) d = 1, drag = true;
  if (!drag) return;
  Vector3 pos = transform()->position();
  // A rate of 0.4 at dt 0.02 moves 1.76 units, and the full rate 4.4. std::clamp requires left_max
  // not to exceed right_max.
  pos.x = std::clamp(pos.x + d * dt * 220, left_max, right_max);
  transform()->SetPosition(pos);
}

// ------------------------------------------------------------------------------------------------
// Slides.

void PlayerControl::set_Direction(Vector3 dir) {
  // A zero direction (no redirect met yet) sends nowhere: the ray would hit nothing.
  if (!IsBoardDirection(dir)) return;
  Vector3 here = transform()->position();
  // The ray starts a quarter unit above the lowest visible point, so its height follows what is
  // drawn and not the pivot.
  Vector3 origin{here.x, Bottom() + 0.25f, here.z};
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, dir, hit, engine::Physics::Infinity, layer_ground)) {
    engine::GameObject* obj = hit.collider->gameObject();
    const std::string& tag = obj->tag;
    // next_dir is kept for the arrival, when Update passes it back to this method. A marker
    // without its component leaves the earlier value in place.
    if (tag == "auto") {
      if (auto* m = obj->GetComponent<type_collider>()) next_dir = DirectionOf(m->type);
    } else if (tag == "change_dir") {
      if (auto* m = obj->GetComponent<Change_direction>()) next_dir = NextDirection(m->type, dir, next_dir);
    }
    const bool onCentre = tag == "stop" || tag == "change_dir" || tag == "hole";
    next_Position = onCentre ? obj->transform()->position() : hit.point;
    next_Position.y = here.y;
    // Walls and "auto" markers are approached to 3 units: a forward slide that hits at z = 20 ends
    // at z = 17. The y was set to the runner's own, so the slide stays level.
    if (!onCentre) next_Position = next_Position - dir * 3.f;
    // A target within 1 unit starts no slide: no movement flag is set, and the target is cleared
    // below.
    if (Vector3::Distance(here, next_Position) > 1) {
      Hole* hole = obj->GetComponent<Hole>();
      if (tag == "hole" || obj->name == "hole" || hole) {
        hole_active = true;
        is_moving_to_hole = true;
        if (hole && hole->pos_transfert) {
          hole_next_pos = hole->pos_transfert->position();
        } else {
          // Without an exit the runner comes up where it dived, so the dive still completes and
          // swipes are accepted again.
          engine::Engine::Current().ReportContentError("PlayerControl: the hole \"" + obj->name + "\" has no exit");
          hole_next_pos = next_Position;
        }
      } else if (tag == "auto" || tag == "change_dir") {
        is_Moving_auto = true;
      } else {
        is_Moving = true;
      }
      Trigger("surfing");
      if (character_model)
        character_model->transform()->localRotation = transform()->rotation() * engine::Quaternion::Euler(0, FacingAngle(dir), 0);
    } else {
      next_Position = Vector3{};
    }
    // Anything hit on the ground layer ends the search, even if too near to slide to. The finish
    // is therefore reached only in a direction where the ground ray finds nothing.
    return;
  }
  if (engine::Physics::Raycast(origin, dir, hit, engine::Physics::Infinity, layer_win)) {
    is_win = true;
    Trigger("dance");
    if (character_model) character_model->transform()->localRotation = transform()->rotation();
    if (CameraFollow* cam = Cam()) cam->in_win = true;
    engine::Debug::Log("Glide: on the finish runway with " + std::to_string(cubeCount()) + " cubes");
  }
}

// The position is passed by value, so callers can hand in next_Position although it is cleared
// here. The snap removes the remaining gap of up to min_distance.
void PlayerControl::Arrive(Vector3 at) {
  if (auto* rb = Body()) rb->SetVelocity({});
  transform()->SetPosition(at);
  next_Position = Vector3{};
}

void PlayerControl::reset_all() {
  is_Moving = false;
  Arrive(next_Position);
  Trigger("idle");
  is_Moving_auto = false;
}

// Unlike reset_all this sends no "idle" trigger, as the runner is about to be sent on.
void PlayerControl::reset_all_auto_move() {
  is_Moving_auto = false;
  Arrive(next_Position);
}

// is_moving_to_hole is left set on purpose of the dive that follows; the end of the tween sequence
// clears it.
void PlayerControl::reset_all_hole() {
  hole_active = false;
  Arrive(next_Position);
}

void PlayerControl::Dive() {
  const float y0 = transform()->position().y;
  // A taller stack dives deeper: from y = 1 with 5 cubes the depth is 1 - 17 = -16.
  const float depth = y0 - (cubeCount() + 12);
  reset_all_hole();
  // Read after the reset, so that the dive starts exactly on the hole's target point.
  Vector3 at = transform()->position();
  engine::Transform* t = transform();
  // Down, across and up take half a second each. The runner surfaces at its old height y0; only x
  // and z of the exit are used.
  sequence = engine::Tweens::Sequence();
  sequence.Append(engine::DOMove(t, {at.x, depth, at.z}, 0.5f).SetEase(engine::Ease::Linear))
      .Append(engine::DOMove(t, {hole_next_pos.x, depth, hole_next_pos.z}, 0.5f).SetEase(engine::Ease::Linear))
      .Append(engine::DOMove(t, {hole_next_pos.x, y0, hole_next_pos.z}, 0.5f).SetEase(engine::Ease::Linear))
      .SetLink(this)
      .OnComplete([this] { is_moving_to_hole = false; });
}

// ------------------------------------------------------------------------------------------------
// Physics steps.

void PlayerControl::FixedUpdate() {
  if (game_stop) return;
  engine::Rigidbody* rb = Body();
  if (is_win) {
    if (rb) {
      Vector3 v = rb->velocity();
      // Only the z speed is forced; x and y keep what physics gave them.
      rb->SetVelocity({v.x, v.y, speed_win});
    }
    // With a fixed step of 0.02 s the timer grows to 0.06 in three steps and the fourth sheds a
    // cube.
    if (timer <= 0.05f) {
      timer += engine::Time::fixedDeltaTime();
    } else {
      timer = 0;
      Shed();
    }
    return;
  }
  if (is_Moving || is_move_return || is_Moving_auto || hole_active) {
    Vector3 p = transform()->position();
    // MoveTowards does not overshoot, so the last step lands on the target. Speed 36 at a 0.02 s
    // step moves 0.72 units.
    transform()->SetPosition(Vector3::MoveTowards(p, next_Position, speed * engine::Time::fixedDeltaTime()));
  }
}

// The container rises one unit per cube while cube n hangs at local y -n. With three cubes they
// sit at 2, 1 and 0 relative to the container's parent.
void PlayerControl::StackHeight() {
  if (!container_cubes) return;
  engine::Transform* c = container_cubes->transform();
  c->localPosition = {c->localPosition.x, (float)cubeCount(), c->localPosition.z};
}

// The newest cube is the lowest one. Its entry is dropped even if the object is already gone, so
// the count stays in step.
void PlayerControl::RemoveNewestCube() {
  if (lis_cubes_add.empty()) return;
  if (engine::GameObject* cube = lis_cubes_add.back().get()) engine::Object::Destroy(cube);
  lis_cubes_add.pop_back();
}

// One call removes one cube and lowers the container by its height; the first call that finds the
// stack empty ends the run.
void PlayerControl::Shed() {
  if (!lis_cubes_add.empty()) {
    RemoveNewestCube();
    if (container_cubes) container_cubes->transform()->localPosition.y -= 1;
    return;
  }
  EndRun();
}

// Returns null without a prefab. A popup with a RectTransform is shifted by -180, -90, 0, 90 or
// 180 in turn, and the popup destroys itself after 3 seconds.
engine::GameObject* PlayerControl::Popup() {
  if (!scoreGoUp) return nullptr;
  engine::GameObject* panel = engine::GameObject::FindWithTag("gameplaypanel");
  engine::GameObject* pop = engine::Instantiate(scoreGoUp, panel ? panel->transform() : nullptr);
  if (!pop) return nullptr;
  engine::Object::Destroy(pop, 3);
  // Popups of pickups in quick succession stand side by side rather than on top of each other.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(pop->transform()))
    rt->anchoredPosition.x += ((popups_++ % 5) - 2) * 90.f;
  return pop;
}

void PlayerControl::EndRun() {
  SoundManager::PlaySound("final_win");
  if (container_cubes) {
    engine::Transform* c = container_cubes->transform();
    if (engine::Transform* second = c->GetChild(1)) engine::Object::Destroy(second->gameObject());
    c->localPosition.y -= 1;
  }
  engine::RaycastHit hit;
  std::string zone;
  // The first collider within 100 units below, on whatever layer, names the zone. Its name is
  // shown even when it carries no bonus.
  if (engine::Physics::Raycast(transform()->position(), Vector3{0, -1, 0}, hit, 100, engine::Physics::AllLayers)) {
    zone = hit.collider->gameObject()->name;
    if (engine::GameObject* pop = Popup())
      if (auto* t = pop->GetComponentInChildren<engine::Text>()) t->text = zone;
    if (int bonus = ZoneBonus(zone)) {
      scr += bonus;
      SetText(scoreTotal.get(), scr);
    }
  }
  engine::Debug::Log("Glide: level won over \"" + zone + "\", score " + std::to_string(scr));
  is_win = false;
  if (engine::Rigidbody* rb = Body()) rb->SetVelocity({});
  if (celebrate) engine::Instantiate(celebrate, transform()->position(), engine::Quaternion::identity());
  if (ManageUi* ui = Ui()) ui->show_win_panel();
  if (CameraFollow* cam = Cam()) cam->game_end = true;
  // From here Update, FixedUpdate and OnTriggerEnter return at once.
  game_stop = true;
}

// ------------------------------------------------------------------------------------------------
// Pickups and bridges.

void PlayerControl::OnTriggerEnter(engine::Collider* other) {
  if (!other || game_stop) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("ice")) {
    // A cube already in the stack must not be counted or scored twice.
    for (auto& c : lis_cubes_add)
      if (c.get() == go) return;
    isNewLev = false;
    SoundManager::PlaySound("collect_cube");
    Popup();
    scr += 10;
    SetText(scoreTotal.get(), scr);
    // Added before counting, so the first cube gets n = 1 and hangs at -1; StackHeight below then
    // lifts the container to match.
    lis_cubes_add.emplace_back(go);
    const int n = cubeCount();
    if (container_cubes) {
      go->transform()->SetParent(container_cubes->transform(), false);
      go->transform()->localPosition = {0, (float)-n, 0};
      go->transform()->localRotation = engine::Quaternion::identity();
    }
    StackHeight();
    // A carried cube takes no further part in triggers or ray hits.
    if (auto* box = go->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (squareeffect)
      engine::Instantiate(squareeffect, go->transform()->position(), engine::Quaternion::Euler(-90, 0, 0), go->transform());
    return;
  }
  if (go->CompareTag("coin")) {
    engine::Object::Destroy(go);
    gemscore += 1;
    SetText(scoreText.get(), gemscore);
    GameManager::setcoin(gemscore);
    SoundManager::PlaySound("collect_gem");
    return;
  }
  if (go->CompareTag("fill")) {
    Fill_bridge* tile = go->GetComponent<Fill_bridge>();
    // A filled tile costs nothing when crossed again.
    if (!tile || tile->is_fill) return;
    if (!lis_cubes_add.empty()) {
      // The ad is requested for the first tile filled after a cube pickup; isNewLev holds back
      // further requests until the next cube.
      if (!isNewLev) kAds.RequestNativeInterstitialAd2();
      isNewLev = true;
      SoundManager::PlaySound("put_cubes");
      if (auto* mr = go->GetComponent<engine::MeshRenderer>()) mr->SetEnabled(true);
      tile->is_fill = true;
      RemoveNewestCube();
      StackHeight();
      return;
    }
    // No cube to pay with: the runner stops on the tile (a slide towards a hole ends too) and is
    // sent back the way its last redirect reversed gives.
    is_Moving = false;
    is_Moving_auto = false;
    hole_active = false;
    is_moving_to_hole = false;
    if (engine::Rigidbody* rb = Body()) rb->SetVelocity({});
    Vector3 p = transform()->position();
    Vector3 at = go->transform()->position();
    transform()->SetPosition({at.x, p.y, at.z});
    next_Position = Vector3{};
    engine::Debug::Log("Glide: no cube for the bridge tile " + go->name);
    // Called last, since it measures from the position just set. If no redirect was met, next_dir
    // is zero, Reverse returns it unchanged and set_Direction ignores it, leaving the runner on
    // the tile.
    set_Direction(Reverse(next_dir));
  }
}

}  // namespace GameGlide
