/*
 * Declares home screen components that show stored progress and let the player's name be edited.
 * The coin counter, level bar and name field fill themselves in Awake; after that, callers must
 * ask for a refresh through UpdateCoins or UpdateProgressBar. RandomName instead changes its own
 * object's name, drawing from a list it builds on first use.
 */
#pragma once
// Dash's home screen pieces: the coin counter, the level bar, the player's editable name, the
// random names of computer runners ("Names.txt") and the home buttons.
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Dash {

class UICoinsDisplay : public engine::Component {
 public:
  static engine::Ref<UICoinsDisplay> instance;
  engine::Ref<engine::Text> coinsText;
  // A copy of the amount on show; UpdateCoins changes it without writing to storage.
  int coins = 0;

  void Awake() override;
  void OnDestroy() override;
  // Shows `amount` (the caller has stored it).
  void UpdateCoins(int amount);
  static void Reflect(engine::Reflector<UICoinsDisplay>& r) { r.Field("coinsText", &UICoinsDisplay::coinsText); }
};

class UIProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> nextLevelText;
  engine::Prefab spliterPrefab;
  bool useSplitters = true;

  void Awake() override;
  // Wins needed are level / 2 + 1 in whole numbers: level 5 needs 3, so splitters stand at 1/3,
  // 2/3 and 1, and 2 completed fill two thirds. A stored level below 1 counts as 1.
  void UpdateProgressBar();
  static void Reflect(engine::Reflector<UIProgressBar>& r) {
    r.Field("fillImage", &UIProgressBar::fillImage);
    r.Field("currentLevelText", &UIProgressBar::currentLevelText);
    r.Field("nextLevelText", &UIProgressBar::nextLevelText);
    r.Field("spliterPrefab", &UIProgressBar::spliterPrefab);
    r.Field("useSplitters", &UIProgressBar::useSplitters);
    r.Method("UpdateProgressBar", &UIProgressBar::UpdateProgressBar);
  }

 private:
  // Kept so that the next update can destroy the old splitters before it builds new ones.
  std::vector<engine::Ref<engine::GameObject>> splitters_;
};

class PlayerName : public engine::Component {
 public:
  engine::Ref<engine::InputField> field;
  void Awake() override;
  void SaveName();
  static void Reflect(engine::Reflector<PlayerName>& r) {
    r.Field("field", &PlayerName::field);
    r.Method("SaveName", &PlayerName::SaveName);
  }
};

class RandomName : public engine::Component {
 public:
  std::string textFile;  // the names, one a line; empty: the text resource "Names.txt"
  // Split from the text by the first GetRandomName and then reused, so a later change to textFile
  // has no effect once it is filled.
  std::vector<std::string> names;

  void SetName(const std::string& name);
  // Leaves the object's name unchanged when no text can be loaded.
  void GetRandomName();
  static void Reflect(engine::Reflector<RandomName>& r) {
    r.Field("textFile", &RandomName::textFile);
    r.Method("SetName", &RandomName::SetName);
    r.Method("GetRandomName", &RandomName::GetRandomName);
  }
};

class Menu : public engine::Component {
 public:
  engine::Ref<engine::Button> priBtn;
  engine::Ref<engine::Button> ageBtn;
  void Start() override;
  static void Reflect(engine::Reflector<Menu>& r) {
    r.Field("priBtn", &Menu::priBtn);
    r.Field("ageBtn", &Menu::ageBtn);
  }
};

}  // namespace Dash
