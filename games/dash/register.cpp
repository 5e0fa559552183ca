// Dash's components and its stage scenes: race stages from 801 and bonus stages from 841 (the
// numbers tools/levels/gen_dash.py writes into DashStages.h and into every loader).
#include <string>

#include "engine/content/Codecs.h"
#include "engine/core/Engine.h"
#include "games/dash/CameraController.h"
#include "games/dash/CharacterController.h"
#include "games/dash/Course.h"
#include "games/dash/DashStages.h"
#include "games/dash/GameManager.h"
#include "games/dash/Hud.h"
#include "games/dash/Inputs.h"
#include "games/dash/LevelLoader.h"
#include "games/dash/MenuUI.h"
#include "games/dash/Skins.h"
#include "games/dash/SoundManager.h"

// Each registration pairs a class with a text name made of "Dash." and the class name. The prefix
// keeps these names apart from those of other games: GameGlide, for one, has its own GameManager
// and SoundManager classes.
GB_REGISTER(Dash::GameManager, "Dash.GameManager");
GB_REGISTER(Dash::mCharacterController, "Dash.mCharacterController");
GB_REGISTER(Dash::PlayerInput, "Dash.PlayerInput");
GB_REGISTER(Dash::AIInput, "Dash.AIInput");
GB_REGISTER(Dash::PlayerInputUI, "Dash.PlayerInputUI");
GB_REGISTER(Dash::BonusCharacterController, "Dash.BonusCharacterController");
GB_REGISTER(Dash::BonusCharacter, "Dash.BonusCharacter");
GB_REGISTER(Dash::ActionTrigger, "Dash.ActionTrigger");
GB_REGISTER(Dash::Finish, "Dash.Finish");
GB_REGISTER(Dash::Obstacle, "Dash.Obstacle");
GB_REGISTER(Dash::Spikes, "Dash.Spikes");
GB_REGISTER(Dash::WaterEffect, "Dash.WaterEffect");
GB_REGISTER(Dash::AnimationTime, "Dash.AnimationTime");
GB_REGISTER(Dash::PlaySoundAnimEvent, "Dash.PlaySoundAnimEvent");
GB_REGISTER(Dash::LevelLoader, "Dash.LevelLoader");
GB_REGISTER(Dash::UILoaderButton, "Dash.UILoaderButton");
GB_REGISTER(Dash::SoundManager, "Dash.SoundManager");
// CountDown exposes Three, Two, One and Go by name, and they play clips 0 to 3, so the clips list
// must be filled in that order; an index past its end plays nothing.
GB_REGISTER(Dash::CountDown, "Dash.CountDown");
GB_REGISTER(Dash::CharacterSkin, "Dash.CharacterSkin");
GB_REGISTER(Dash::SkinShopManager, "Dash.SkinShopManager");
GB_REGISTER(Dash::UISkinHolder, "Dash.UISkinHolder");
GB_REGISTER(Dash::UICoinsDisplay, "Dash.UICoinsDisplay");
GB_REGISTER(Dash::UIProgressBar, "Dash.UIProgressBar");
GB_REGISTER(Dash::PlayerName, "Dash.PlayerName");
GB_REGISTER(Dash::RandomName, "Dash.RandomName");
GB_REGISTER(Dash::Menu, "Dash.Menu");
GB_REGISTER(Dash::CameraController, "Dash.CameraController");
GB_REGISTER(Dash::mEventTrigger, "Dash.mEventTrigger");
GB_REGISTER(Dash::PathEvents, "Dash.PathEvents");
GB_REGISTER(Dash::UIManager, "Dash.UIManager");
GB_REGISTER(Dash::Tracker, "Dash.Tracker");
GB_REGISTER(Dash::UILeaderBoard, "Dash.UILeaderBoard");
GB_REGISTER(Dash::UILeaderInfo, "Dash.UILeaderInfo");

namespace {
// Initialising this constant runs the lambda, so the scenes are listed without a caller; the
// stored true has no meaning of its own.
const bool kScenes = [] {
  // Numbers start at the first scene while names count from 1: with 801 as the first, stage 1 is
  // 801 "DashRace1" and stage 40 is 840. A 41st would take 841, where the bonus stages begin.
  for (int k = 1; k <= Dash::kRaceStages; ++k) engine::BuildList::AddStatic(Dash::kFirstRaceScene + k - 1, "DashRace" + std::to_string(k));
  for (int k = 1; k <= Dash::kBonusStages; ++k)
    engine::BuildList::AddStatic(Dash::kFirstBonusScene + k - 1, "DashBonus" + std::to_string(k));
  return true;
}();
}  // namespace
