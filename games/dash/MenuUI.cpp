#include "games/dash/MenuUI.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/DashTypes.h"
#include "engine/ui/RectTransform.h"

namespace Dash {

engine::Ref<UICoinsDisplay> UICoinsDisplay::instance;

namespace {
// The names file, a text resource beside Dash's other data, read once per engine: every computer
// runner of a stage draws its name from it.
constexpr const char* kNamesResource = "dash/Names.txt";
std::optional<std::string>& NamesText() {
  static std::optional<std::string> text;
  return text;
}
const bool kReset = (engine::Engine::AddResetHook([] {
                       UICoinsDisplay::instance = nullptr;
                       NamesText().reset();
                     }),
                     true);
}  // namespace

void UICoinsDisplay::Awake() {
  instance = this;
  coins = StoredCoins();
  UpdateCoins(coins);
}

void UICoinsDisplay::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void UICoinsDisplay::UpdateCoins(int amount) {
  coins = amount;
  if (coinsText) coinsText->SetText(std::to_string(amount));
}

void UIProgressBar::Awake() { UpdateProgressBar(); }

void UIProgressBar::UpdateProgressBar() {
  int l = StoredPlayerLevel(1);
  if (l < 1) {
    engine::Debug::LogWarning("UIProgressBar: playerLevel " + std::to_string(l) + " read as 1");
    l = 1;
  }
  if (currentLevelText) currentLevelText->SetText(std::to_string(l));
  if (nextLevelText) nextLevelText->SetText(std::to_string(l + 1));
  int c = engine::PlayerPrefs::GetInt("levelsCompleted", 0);
  const int needed = l / 2 + 1;
  for (auto& s : splitters_)
    if (s) engine::Object::Destroy(s.get());
  splitters_.clear();
  // A bar with more splitters than this would be a comb of hairlines (and a damaged stored level of
  // 100000 would build 50,001 objects): past it the bar only fills.
  constexpr int kMostSplitters = 40;
  if (needed > kMostSplitters && useSplitters)
    engine::Debug::Log("UIProgressBar: " + std::to_string(needed) + " duel wins needed, more than " + std::to_string(kMostSplitters) +
                       " splitters can show; the bar only fills");
  if (useSplitters && fillImage && spliterPrefab && needed <= kMostSplitters) {
    // One splitter per duel win needed, each at the end of its share of the bar.
    for (int i = 0; i < needed; ++i) {
      engine::GameObject* s = engine::Instantiate(spliterPrefab, fillImage->transform());
      if (!s) break;
      splitters_.emplace_back(s);
      if (auto* rt = dynamic_cast<engine::RectTransform*>(s->transform())) {
        float x = (float)(i + 1) / needed;
        rt->anchorMin = {x, 0};
        rt->anchorMax = {x, 1};
        rt->anchoredPosition = {0, 0};
      }
    }
  }
  if (fillImage) fillImage->fillAmount = (float)c / (float)needed;
}

void PlayerName::Awake() {
  if (field) field->SetText(engine::PlayerPrefs::GetString("playerName", "小火柴人"));
}

void PlayerName::SaveName() {
  if (!field) return;
  engine::PlayerPrefs::SetString("playerName", field->text);
  engine::Debug::Log("PlayerName: " + field->text);
}

void RandomName::SetName(const std::string& name) { gameObject()->name = name; }

void RandomName::GetRandomName() {
  if (names.empty()) {
    std::string text = textFile;
    if (text.empty()) {
      if (!NamesText()) NamesText() = engine::Resources::LoadText(kNamesResource);
      if (!NamesText()) return;
      text = *NamesText();
    }
    size_t start = 0;
    while (true) {
      size_t nl = text.find('\n', start);
      names.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  if (names.empty()) return;
  SetName(names[engine::Random::Range(0, (int)names.size())]);
}

void Menu::Start() {
  // Their panels are bound in the scene; these listeners only make the buttons live.
  if (priBtn) priBtn->onClick.AddListener([] {});
  if (ageBtn) ageBtn->onClick.AddListener([] {});
}

}  // namespace Dash
