/*
 * Declares the stage's interface components, whose references and prefabs are bound by name
 * through Reflect. UIManager is the shared entry point, reached through its static instance, and
 * its InitTracker takes the same runner, skin and size that Tracker::SetUp takes. A Tracker keeps
 * its runner as a target and has its own Update, so it works frame by frame after SetUp.
 * UILeaderBoard holds the row prefab and the places for rows, while UILeaderInfo is one row,
 * coloured from a ColorSets.
 */
#pragma once
// The stage HUD: one progress marker per runner on a strip (rows stacked by spawn order), the end
// panel with its buttons, the leaderboard rows (the eliminated runner struck through) and the
// bonus payout texts.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/dash/Skins.h"

namespace Dash {

// A forward declaration is enough because this header names the runner only in pointers and Refs;
// code that calls into it needs its full header.
class mCharacterController;

class UIManager : public engine::Component {
 public:
  static engine::Ref<UIManager> instance;
  engine::Ref<engine::GameObject> restartButton, nextLevelButton, restartForAdsButton;
  engine::Ref<engine::GameObject> HUDPanel;
  engine::Ref<engine::Text> bonusCoins, playerLevel, finished;
  engine::Ref<engine::GameObject> AdBg;
  engine::Ref<engine::Animator> gameOverAnim;
  engine::Prefab trackerPrefab;

  void Awake() override;
  void OnDestroy() override;
  void InitTracker(mCharacterController* newTarget, SkinRef skin, float sizeMultiplyier);
  void GameOver();

  // The quoted names are the keys that content is matched by, so a C++ field can be renamed freely
  // while its string stays the same.
  static void Reflect(engine::Reflector<UIManager>& r) {
    r.Field("restartButton", &UIManager::restartButton);
    r.Field("nextLevelButton", &UIManager::nextLevelButton);
    r.Field("restartForAdsButton", &UIManager::restartForAdsButton);
    r.Field("HUDPanel", &UIManager::HUDPanel);
    r.Field("bonusCoins", &UIManager::bonusCoins);
    r.Field("playerLevel", &UIManager::playerLevel);
    r.Field("finished", &UIManager::finished);
    r.Field("AdBg", &UIManager::AdBg);
    r.Field("gameOverAnim", &UIManager::gameOverAnim);
    r.Field("trackerPrefab", &UIManager::trackerPrefab);
  }
};

class Tracker : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  float value = 0;
  engine::Vector2 minAnchor, maxAnchor;
  // Held as a Ref although SetUp takes a raw pointer, so it can be tested for null once the runner
  // is gone.
  engine::Ref<mCharacterController> target;
  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;
  void SetUp(mCharacterController* newTarget, SkinRef skin, float sizeMultiplyier);
  void Update() override;
  // Only the image comes from content; the target, anchors and value are runtime state and are
  // left out on purpose of binding.
  static void Reflect(engine::Reflector<Tracker>& r) { r.Field("image", &Tracker::image); }
};

// White panel and black text stand until content supplies other colours.
struct ColorSet {
  engine::Color panelColor = engine::Color::white();
  engine::Color textColor = engine::Color::black();
  static void Reflect(engine::Reflector<ColorSet>& r) {
    r.Field("panelColor", &ColorSet::panelColor);
    r.Field("textColor", &ColorSet::textColor);
  }
};

// Nests through ColorSet's own Reflect, so one colorSets entry carries three pairs, six colours in
// all.
struct ColorSets {
  ColorSet player, place, dead;
  static void Reflect(engine::Reflector<ColorSets>& r) {
    r.Field("player", &ColorSets::player);
    r.Field("place", &ColorSets::place);
    r.Field("dead", &ColorSets::dead);
  }
};

class UILeaderInfo : public engine::Component {
 public:
  engine::Ref<engine::Image> mainPanel;
  engine::Ref<engine::Text> placeText, nameText;
  engine::Ref<engine::Image> firstImage, deadImage;
  engine::Ref<engine::Animator> lineAnim;
  ColorSets colorSets;

  void SetLeaderInfo(int place, const std::string& playerName, bool dead, bool isPlayer);
  static void Reflect(engine::Reflector<UILeaderInfo>& r) {
    r.Field("mainPanel", &UILeaderInfo::mainPanel);
    r.Field("placeText", &UILeaderInfo::placeText);
    r.Field("nameText", &UILeaderInfo::nameText);
    r.Field("firstImage", &UILeaderInfo::firstImage);
    r.Field("deadImage", &UILeaderInfo::deadImage);
    r.Field("lineAnim", &UILeaderInfo::lineAnim);
    r.Field("colorSets", &UILeaderInfo::colorSets);
  }

 private:
  void Colors(const ColorSet& s, bool text);
};

class UILeaderBoard : public engine::Component {
 public:
  engine::Prefab leaderInfoPrefab;
  // Order matters: FitToRows counts the first `rows` entries as the ones in use.
  std::vector<engine::Ref<engine::Transform>> infoPlaces;

  void Awake() override;
  // Ends the board's own rectangle under the first `rows` places.
  void FitToRows(size_t rows);
  static void Reflect(engine::Reflector<UILeaderBoard>& r) {
    r.Field("leaderInfoPrefab", &UILeaderBoard::leaderInfoPrefab);
    r.Field("infoPlaces", &UILeaderBoard::infoPlaces);
  }
};

}  // namespace Dash
