/*
 * Drives the menu screen: it builds the level buttons, shows the tip stock and switches music and
 * sound. Start fills the list first, then the tip count, then wires the settings buttons and
 * places their markers. The static Instance lets other code reach the menu, as GetKeyByVideo does
 * to refresh the tip count after a reward. Scene references are tested before use, so a screen
 * lacking some of them still runs.
 */
#include "games/riddle/MenuControl.h"

#include <sstream>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/riddle/KeySave.h"
#include "games/riddle/RiddleAds.h"
#include "games/riddle/SoundManager.h"
#include "games/riddle/btLevel.h"

engine::Ref<MenuControl> MenuControl::Instance;

namespace {
// The comma expression registers the hook during static initialisation and yields true for the
// constant. The hook keeps Instance from carrying a menu over an engine reset.
const bool kReset = (engine::Engine::AddResetHook([] { MenuControl::Instance = nullptr; }), true);

// Floats in the log line as the list's arithmetic gives them ("0.5", "1", "-0.1").
std::string Num(float v) {
  // Default stream formatting drops trailing zeros, where std::to_string would give "0.500000".
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

void MenuControl::Awake() {
  Instance = this;
  // The privacy and age buttons carry no behaviour of the menu's own.
  if (priBtn) priBtn->onClick.AddListener([] {});
  if (ageBtn) ageBtn->onClick.AddListener([] {});
}

void MenuControl::OnDestroy() {
  // Cleared only if it still points here; a newer menu may already have taken Instance over in its
  // Awake.
  if (Instance.get() == this) Instance = nullptr;
}

void MenuControl::Start() {
  AutoAddbtLevel();
  GetKeyHelp();
  if (btShowSetting) btShowSetting->onClick.AddListener([this] { ShowSetting(); });
  if (btCloseSetting) btCloseSetting->onClick.AddListener([this] { CloseSetting(); });
  if (btOnMusic) btOnMusic->onClick.AddListener([this] { OnMusic(); });
  if (btOffMusic) btOffMusic->onClick.AddListener([this] { OffMusic(); });
  if (btOnSound) btOnSound->onClick.AddListener([this] { OnSound(); });
  if (btOffSound) btOffSound->onClick.AddListener([this] { OffSound(); });
  // The markers show the switches as they stand (the sound manager outlives this screen).
  if (auto* s = Riddle::SoundManager::Instance()) {
    MoveMarker(imChoiceMusic.get(), s->isMusic ? btOnMusic.get() : btOffMusic.get());
    MoveMarker(imChoiceSound.get(), s->isSound ? btOnSound.get() : btOffSound.get());
  }
}

void MenuControl::AutoAddbtLevel() {
  // Read before the buttons are made, because AddLevel hands MaxLevelWin to each of them.
  MaxLevelWin = Riddle::LevelsWon();
  // Also guards the division by MaxLevel below.
  if (MaxLevel <= 0) return;
  for (int lv = 0; lv < MaxLevel; ++lv) AddLevel(lv);
  // Scroll so that the frontier shows: the list is read from the top (value 1) down, the frontier
  // six buttons from the top. Before six levels are passed that is the top of the list.
  float x = (float)(MaxLevelWin - 6) / (float)MaxLevel;
  // With 40 levels and 16 won, x is 10 / 40 = 0.25 and the bar goes to 0.75. With 3 won, x is
  // -0.075 and is raised to 0, which leaves the bar at 1, the top.
  if (x < 0) x = 0;
  if (x > 1) x = 1;
  if (scrollVertical) scrollVertical->SetValue(1 - x);
  engine::Debug::Log("LevelWin:" + std::to_string(MaxLevelWin) + "maxlevel:" + std::to_string(MaxLevel) + "temp:" + Num(x) +
                     " VL :" + Num(1 - x));
}

void MenuControl::AddLevel(int _lv) {
  if (!levelButton) {
    engine::Debug::LogError("MenuControl: no level button template");
    return;
  }
  engine::GameObject* go = engine::Instantiate(levelButton, engine::Vector3::zero(), engine::Quaternion::identity());
  if (!go) return;
  if (parentLevel) go->transform()->SetParent(parentLevel.get(), true);
  // Set after the parenting, so the button ends at local scale 1 whatever SetParent did to it.
  go->transform()->localScale = engine::Vector3(1, 1, 1);
  go->name = "Level" + std::to_string(_lv);
  // Levels count from 0 here, in the object's name as well as in what btLevel receives.
  if (auto* b = go->GetComponent<btLevel>()) b->SetInforbtLevel(_lv, MaxLevelWin);
  else engine::Debug::LogError("MenuControl: the level button template has no btLevel");
}

void MenuControl::GetKeyHelp() {
  if (txtKey) txtKey->text = std::to_string(Riddle::TipStock());
}

// Adds to the stock and shows the total that AddTips returns, so no second read of the stock is
// needed.
void MenuControl::ToGetKey() {
  int n = Riddle::AddTips();
  if (txtKey) txtKey->text = std::to_string(n);
}

void MenuControl::StartGame() {
  if (Bg) Bg->SetActive(false);
  Riddle::RequestNativeInterstitialAd2();
  Riddle::CloseFloatIcon();
}

void MenuControl::Setbtn() { Riddle::RequestNativeInterstitialAd(); }

void MenuControl::ShowSetting() {
  if (panelSettings) panelSettings->SetActive(true);
  Riddle::PlayClick();
}

void MenuControl::CloseSetting() {
  if (panelSettings) panelSettings->SetActive(false);
  Riddle::PlayClick();
}

// Copies the position of the chosen button; a missing marker or button leaves everything where it
// is.
void MenuControl::MoveMarker(engine::GameObject* marker, engine::Button* to) {
  if (marker && to) marker->transform()->SetPosition(to->transform()->position());
}

void MenuControl::OnMusic() {
  if (auto* s = Riddle::SoundManager::Instance()) s->ChangeIsMusic(true);
  MoveMarker(imChoiceMusic.get(), btOnMusic.get());
  Riddle::PlayClick();
}

void MenuControl::OffMusic() {
  if (auto* s = Riddle::SoundManager::Instance()) s->ChangeIsMusic(false);
  MoveMarker(imChoiceMusic.get(), btOffMusic.get());
  Riddle::PlayClick();
}

void MenuControl::OnSound() {
  // Sound is a plain flag, while music goes through ChangeIsMusic. The flag is written before
  // PlayClick, so the click is requested under the new setting.
  if (auto* s = Riddle::SoundManager::Instance()) s->isSound = true;
  MoveMarker(imChoiceSound.get(), btOnSound.get());
  Riddle::PlayClick();
}

void MenuControl::OffSound() {
  if (auto* s = Riddle::SoundManager::Instance()) s->isSound = false;
  MoveMarker(imChoiceSound.get(), btOffSound.get());
  Riddle::PlayClick();
}

void GetKeyByVideo::Click() {
  Riddle::PlayClick();
  // The reward arrives later, when the menu may be gone, so Instance is looked up inside the
  // callback and not captured at the click. Without a menu the tips are still added, only with no
  // text to refresh.
  Riddle::RequestRewardVideoAd(AdsMgr::OwnedBy(this, [] {
    if (MenuControl* m = MenuControl::Instance.get()) m->ToGetKey();
    else Riddle::AddTips();
  }));
}
