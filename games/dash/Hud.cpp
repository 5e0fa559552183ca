/*
 * Shows the runners' progress during a race and the result after it. UIManager creates trackers
 * under the HUD panel, and each one polls its runner every frame and moves its marker.
 * GameManager's end coroutines call UIManager::GameOver, which fills in the bonus figures, opens
 * the panel and requests the ads. The leaderboard reads GameManager's finishedPlayers once, in its
 * Awake, so the ranking must be complete before the board wakes.
 */
#include "games/dash/Hud.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/DashTypes.h"
#include "games/dash/CharacterController.h"
#include "games/dash/DashAds.h"
#include "games/dash/GameManager.h"
#include "games/dash/Inputs.h"

namespace Dash {

engine::Ref<UIManager> UIManager::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { UIManager::instance = nullptr; }), true);
}  // namespace

void UIManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
}

void UIManager::OnDestroy() {
  // A duplicate destroyed in Awake must leave the surviving instance in place.
  if (instance.get() == this) instance = nullptr;
}

void UIManager::InitTracker(mCharacterController* newTarget, SkinRef skin, float sizeMultiplyier) {
  if (!HUDPanel) return;
  engine::GameObject* go = engine::Instantiate(trackerPrefab, HUDPanel->transform());
  if (!go) return;
  if (auto* t = go->GetComponent<Tracker>()) t->SetUp(newTarget, skin, sizeMultiplyier);
}

void UIManager::GameOver() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->levelType == LevelType::Bonus) {
    int survivors = BonusCharacterController::instance ? (int)BonusCharacterController::instance->bonusCharacters.size() : 0;
    int level = StoredPlayerLevel(0);
    // The same product, with the same level default of 0, that GameManager::BonusEnd adds to the
    // coins. It is the gain of this run, not the total: 5 survivors at level 3 show 15.
    if (bonusCoins) bonusCoins->SetText(std::to_string(survivors * level));
    if (finished) finished->SetText(std::to_string(survivors));
    if (playerLevel) playerLevel->SetText(std::to_string(level));
  }
  if (gameOverAnim) gameOverAnim->SetTrigger("Open");
  engine::Debug::Log("[UIManager] game over panel");
  // The patch ad's background is up while the ad is; without a host the request completes (and
  // closes) at once, and the background goes with it.
  engine::Ref<engine::GameObject> bg = AdBg;
  if (bg) bg->SetActive(true);
  kAds.RequestWaterFallPatchAd([bg] {
    engine::Debug::Log("关闭插屏背景");
    if (bg) bg->SetActive(false);
  });
  kAds.RequestNativeInterstitialAd();
}

// ---------------------------------------------------------------------------------------------

void Tracker::Awake() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  if (!image) image = GetComponent<engine::Image>();
  // The row depends on how many runners are registered when the tracker wakes: none gives a height
  // of 0.3, one gives 0.6, two give 0.9.
  int registered = GameManager::instance ? (int)GameManager::instance->players.size() : 0;
  float y = 0.3f * registered + 0.3f;
  if (rectTransform) {
    minAnchor = rectTransform->anchorMin;
    maxAnchor = rectTransform->anchorMax;
    // Equal minimum and maximum anchors pin the marker to one height instead of stretching it.
    minAnchor.y = maxAnchor.y = y;
    rectTransform->anchorMin = minAnchor;
    rectTransform->anchorMax = maxAnchor;
  }
}

void Tracker::SetUp(mCharacterController* newTarget, SkinRef skin, float sizeMultiplyier) {
  target = newTarget;
  if (image && skin) image->color = skin->skinColor;
  transform()->localScale = engine::Vector3::one() * sizeMultiplyier;
}

void Tracker::Update() {
  // Once the target is gone the marker stays where it last was.
  if (!target || !rectTransform) return;
  value = target->GetCurrentPosNormilized();
  // Progress serves directly as the horizontal anchor, so 0.5 puts the marker halfway across its
  // parent whatever the panel's width.
  minAnchor.x = maxAnchor.x = value;
  rectTransform->anchorMin = minAnchor;
  rectTransform->anchorMax = maxAnchor;
  // Clears any offset from the anchor, which would otherwise shift the marker away from the
  // runner's progress.
  rectTransform->anchoredPosition = {0, 0};
}

// ---------------------------------------------------------------------------------------------

void UILeaderBoard::Awake() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->levelType != LevelType::Race) return;
  const auto& fin = gm->finishedPlayers;
  // Rows for the places there are: finishers beyond the authored places are not shown.
  size_t rows = std::min(fin.size(), infoPlaces.size());
  if (rows < fin.size())
    engine::Debug::LogWarning("UILeaderBoard: " + std::to_string(fin.size()) + " finishers, " + std::to_string(infoPlaces.size()) + " places");
  // Whether a row is the eliminated one is judged against all finishers, not the rows shown: with
  // five finishers and four places, no row is marked. A skipped entry leaves a gap, and the
  // following places keep their numbers.
  for (size_t i = 0; i < rows; ++i) {
    if (!infoPlaces[i] || !fin[i]) continue;
    engine::GameObject* row = engine::Instantiate(leaderInfoPrefab, infoPlaces[i].get());
    if (!row) continue;
    if (auto* info = row->GetComponent<UILeaderInfo>())
      info->SetLeaderInfo((int)i + 1, fin[i]->name, i == fin.size() - 1, fin[i]->CompareTag("Player"));
  }
  FitToRows(rows);
}

void UILeaderBoard::FitToRows(size_t rows) {
  // A board hung from its top edge, with places hung from it, ends as far under the last place it
  // shows as its first place is under its top: a heat of two or three leaves no empty card.
  auto* board = dynamic_cast<engine::RectTransform*>(transform());
  // With the pivot at the top edge, a change of height moves the bottom edge and leaves the top
  // where it is.
  if (!board || board->pivot.y != 1 || rows == 0 || rows > infoPlaces.size()) return;
  auto* first = dynamic_cast<engine::RectTransform*>(infoPlaces[0].get());
  auto* last = dynamic_cast<engine::RectTransform*>(infoPlaces[rows - 1].get());
  // The sums below measure down from the board's top, which holds only for direct children
  // anchored there.
  auto hung = [board](engine::RectTransform* p) { return p && p->parent() == board && p->anchorMin.y == 1 && p->anchorMax.y == 1; };
  if (!hung(first) || !hung(last)) return;
  // Takes the first place's top edge and the last place's bottom edge as distances below the
  // board's top. With height 40, pivot 0.5 and positions -50 and -150, margin is 30 and depth 170,
  // so the board becomes 200 high.
  float margin = -(first->anchoredPosition.y + first->sizeDelta.y * (1 - first->pivot.y));
  float depth = -(last->anchoredPosition.y - last->sizeDelta.y * last->pivot.y);
  board->sizeDelta.y = depth + margin;
}

void UILeaderInfo::Colors(const ColorSet& s, bool text) {
  if (mainPanel) mainPanel->color = s.panelColor;
  // With text false the label colours stay as they are.
  if (text && nameText) nameText->color = s.textColor;
  if (text && placeText) placeText->color = s.textColor;
}

void UILeaderInfo::SetLeaderInfo(int place, const std::string& playerName, bool dead, bool isPlayer) {
  auto show = [](auto& ref, bool on) {
    if (ref) ref->gameObject()->SetActive(on);
  };
  // First place is tested before dead, so a sole finisher, who is also last, is shown as the
  // winner.
  if (place == 1) {
    show(firstImage, true);
    show(placeText, false);
    show(deadImage, false);
    Colors(colorSets.place, false);
  } else if (dead) {
    show(placeText, false);
    show(deadImage, true);
    if (lineAnim) lineAnim->gameObject()->SetActive(true);
    Colors(colorSets.dead, true);
  } else {
    show(placeText, true);
    if (placeText) placeText->SetText(std::to_string(place));
    show(deadImage, false);
    Colors(colorSets.place, true);
  }
  if (place != 1) show(firstImage, false);
  if (nameText) nameText->SetText(playerName);
  // Comes last so that the player's colours replace those chosen above. In first place it also
  // colours the text, which that branch leaves alone.
  if (isPlayer) Colors(colorSets.player, true);
}

}  // namespace Dash
