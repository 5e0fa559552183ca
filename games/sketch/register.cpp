// Sketch's components and scenes: the home scene at 23, level k at 23 + k.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "games/sketch/DrawLine.h"
#include "games/sketch/NEXTlevel.h"
#include "games/sketch/SketchLevelCount.h"
#include "games/sketch/SketchLevels.h"
#include "games/sketch/StarPop.h"
#include "games/sketch/Triggers.h"
#include "games/sketch/checker.h"
#include "games/sketch/hint.h"
#include "games/sketch/levelloadder.h"
#include "games/sketch/levelnumber.h"

// The string is the qualified type name with a dot for the scope, so both halves of a line have to
// change together.
GB_REGISTER(GameSketch::checker, "GameSketch.checker");
GB_REGISTER(GameSketch::hint, "GameSketch.hint");
GB_REGISTER(GameSketch::DrawLine, "GameSketch.DrawLine");
GB_REGISTER(GameSketch::levelnumber, "GameSketch.levelnumber");
GB_REGISTER(GameSketch::levelloadder, "GameSketch.levelloadder");
GB_REGISTER(GameSketch::NEXTlevel, "GameSketch.NEXTlevel");
GB_REGISTER(GameSketch::onlineornot, "GameSketch.onlineornot");
GB_REGISTER(GameSketch::wrongdrawing, "GameSketch.wrongdrawing");
GB_REGISTER(GameSketch::StarPop, "GameSketch.StarPop");

namespace {
// Filled in during static initialisation; the returned true only gives the constant a value.
const bool kScenes = [] {
  engine::BuildList::AddStatic(GameSketch::kHomeSceneNumber, GameSketch::kHomeScene);
  // k = 1 adds scene 24 as "SketchLevel1" and k = 100 adds scene 123 as "SketchLevel100". The
  // numbers must stay consecutive, because NEXTlevel moves on by loading the active scene's number
  // plus 1.
  for (int k = 1; k <= GameSketch::kShippedLevels; ++k)
    engine::BuildList::AddStatic(GameSketch::kFirstLevelScene + k - 1, "SketchLevel" + std::to_string(k));
  return true;
}();
}  // namespace
