// Knot's components and scenes: the home scene "KnotMainMenu" (in the build list), level k at
// scene number 126 + k.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/knot/Audiomanager.h"
#include "games/knot/KnotLevelCount.h"
#include "games/knot/KnotLevels.h"
#include "games/knot/check.h"
#include "games/knot/decider.h"
#include "games/knot/helpinghand.h"
#include "games/knot/levelloder.h"
#include "games/knot/levelnumber.h"
#include "games/knot/moveup.h"
#include "games/knot/selecter.h"
#include "games/knot/ui.h"
#include "games/knot/ViewFit.h"

namespace GameKnot {

// Lists the plug's state by name for the engine. The probe hit `down` and lastPointerX_ are not
// listed: ProbeDown refills the first during a drag, and Start and Update rewrite the second. The
// strings are separate from the C++ names, so renaming a member must leave its string alone
// wherever data refers to it.
void moveup::Reflect(engine::Reflector<moveup>& r) {
  r.Field("up", &moveup::up);
  r.Field("upp", &moveup::upp);
  r.Field("dragon", &moveup::dragon);
  r.Field("swiped", &moveup::swiped);
  r.Field("keepmoveing", &moveup::keepmoveing);
  r.Field("xmov", &moveup::xmov);
  r.Field("downn", &moveup::downn);
  r.Field("upmoveing", &moveup::upmoveing);
  r.Field("downmoveing", &moveup::downmoveing);
  r.Field("upvalue", &moveup::upvalue);
  r.Field("downvalue", &moveup::downvalue);
  r.Field("xmove", &moveup::xmove);
  r.Field("presentpos", &moveup::presentpos);
  r.Field("droppos", &moveup::droppos);
  r.Field("selecter", &moveup::selecter);
  r.Field("decider", &moveup::decider);
  r.Field("speed", &moveup::speed);
  r.Field("aS", &moveup::aS);
  r.Field("StartPan", &moveup::StartPan);
  // movetop returns at once while `up` is false, so calling it by name cannot lift a plug that has
  // already finished rising.
  r.Method("movetop", &moveup::movetop);
  r.Method("reseting", &moveup::reseting);
}

// `hit` is not listed, since the picker's raycast fills it again on a press that gets that far.
void selecter::Reflect(engine::Reflector<selecter>& r) {
  r.Field("lefted", &selecter::lefted);
  r.Field("leftingon", &selecter::leftingon);
  r.Field("leftingoff", &selecter::leftingoff);
  r.Method("resetting", &selecter::resetting);
}

void decider::Reflect(engine::Reflector<decider>& r) {
  r.Field("selecter", &decider::selecter);
  r.Field("deviceanimation", &decider::deviceanimation);
  r.Field("lefted", &decider::lefted);
  r.Field("intouch", &decider::intouch);
  r.Field("timer", &decider::timer);
  r.Field("starttime", &decider::starttime);
  r.Field("winpanel", &decider::winpanel);
  r.Field("papereffect", &decider::papereffect);
  r.Field("lastLevel", &decider::lastLevel);
  // The plug calls lefteed when it is lifted and dropeed once it has finished lowering into a
  // socket, so the two bracket a move.
  r.Method("lefteed", &decider::lefteed);
  r.Method("dropeed", &decider::dropeed);
}

void check::Reflect(engine::Reflector<check>& r) { r.Field("ropedecider", &check::ropedecider); }

void helpinghand::Reflect(engine::Reflector<helpinghand>& r) {
  r.Field("blueplugin", &helpinghand::blueplugin);
  r.Field("a", &helpinghand::a);
  r.Field("b", &helpinghand::b);
}

}  // namespace GameKnot

// These stand outside the namespace, so the class is written with its full name. The quoted name
// is a separate string that does not follow a rename of the class.
GB_REGISTER(GameKnot::moveup, "GameKnot.moveup");
GB_REGISTER(GameKnot::selecter, "GameKnot.selecter");
GB_REGISTER(GameKnot::decider, "GameKnot.decider");
GB_REGISTER(GameKnot::check, "GameKnot.check");
GB_REGISTER(GameKnot::ui, "GameKnot.ui");
GB_REGISTER(GameKnot::helpinghand, "GameKnot.helpinghand");
GB_REGISTER(GameKnot::levelnumber, "GameKnot.levelnumber");
GB_REGISTER(GameKnot::levelloder, "GameKnot.levelloder");
GB_REGISTER(GameKnot::Audiomanager, "GameKnot.Audiomanager");
GB_REGISTER(GameKnot::ViewFit, "GameKnot.ViewFit");

namespace {
// The constant exists for its initializer, which adds the level scenes during static
// initialization, before main runs. The value true only gives it something to hold.
const bool kScenes = [] {
  // Levels count from 1 and the bound is inclusive: k = 1 adds scene kLevelOffset + 1 under the
  // name "KnotLevel1", and k = kShippedLevels adds the last.
  for (int k = 1; k <= GameKnot::kShippedLevels; ++k)
    engine::BuildList::AddStatic(GameKnot::kLevelOffset + k, "KnotLevel" + std::to_string(k));
  return true;
}();
}  // namespace
