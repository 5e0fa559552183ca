/*
 * Pays coins, bar percentage and skins into GameManager's stored values, and the three views show
 * or animate those values. Video callbacks hold a Ref to their view and test it, so the payment is
 * stored even if the view has gone while the video played. The CompleteMethod handlers are a
 * second way to the same grants, taken only when completed is true. The bar links the views:
 * animfill and GrantPercent raise it, and nextbutton opens the skin offer once it reaches 100.
 */
#include "games/glide/Rewards.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "games/glide/GameManager.h"
#include "games/glide/GlideAds.h"
#include "games/glide/ManageUi.h"
#include "games/glide/SoundManager.h"

namespace GameGlide {

namespace {

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void LogClosed(bool completed, const std::string& advertiser) {
  engine::Debug::Log("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

// Null for a null parent or a missing child, which Show accepts, so the calls can be nested
// without checks.
engine::GameObject* Child(engine::GameObject* go, int i) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->GetChild(i);
  return t ? t->gameObject() : nullptr;
}

// The video's +20 %: stored at once; refused once the bar is past 99 %.
bool GrantPercent() {
  // The stored value may pass 100: 99 becomes 119, while 100 is refused. Readers therefore test
  // for 100 or more, not for equality.
  int p = GameManager::getpourcentage();
  if (p > 99) return false;
  GameManager::setpourcentage(p + 20);
  return true;
}

constexpr int kVideoCoins = 40;
constexpr int kCoinsPerIcon = 4;

}  // namespace

// ------------------------------------------------------------------------------------------------
// The win screen's reward view.

void rewardsystem::OnEnable() { Show(PopObj.get(), true); }

void rewardsystem::ShowPercent() {
  if (pourcentText) pourcentText->text = std::to_string(pourcent) + "%";
}

void rewardsystem::Start() {
  // Read before animfill adds its 10, so the view starts from the old value: 30 stored shows 30%
  // and fills to 40%.
  const int p = GameManager::getpourcentage();
  if (lvlNumber) lvlNumber->text = LevelLabel();
  if (coincornerTxt) coincornerTxt->text = std::to_string(GameManager::getcoin());
  pourcent = p;
  ShowPercent();
  if (img) img->fillAmount = p / 100.f;
  StartCoroutine(animfill());
  if (nextBTN)
    if (auto* b = nextBTN->GetComponent<engine::Button>()) {
      // The listener may outlive this component, so it tests a Ref instead of using this directly.
      engine::Ref<rewardsystem> self(this);
      b->onClick.AddListener([self] {
        if (self) self->OnNext();
      });
    }
}

engine::Coroutine rewardsystem::animfill() {
  // Stored before the first wait, so leaving during the animation keeps the gain. The loop below
  // only moves the display, 1% every 0.1 s.
  GameManager::setpourcentage(GameManager::getpourcentage() + 10);
  for (int i = 0; i < 10; ++i) {
    if (img) img->fillAmount += 0.01f;
    pourcent += 1;
    ShowPercent();
    co_await engine::WaitForSeconds(0.1);
  }
  // Each icon pays 4 coins as it appears; five icons would pay 20 over two seconds.
  for (auto& icon : coinsAnim) {
    Show(icon.get(), true);
    GameManager::setcoin(GameManager::getcoin() + kCoinsPerIcon);
    if (coincornerTxt) coincornerTxt->text = std::to_string(GameManager::getcoin());
    co_await engine::WaitForSeconds(0.4);
  }
  // The button comes last, so the screen cannot be left through it while icons are still paying.
  Show(nextBTN.get(), true);
}

void rewardsystem::BTN_Reward_percent() {
  engine::Ref<rewardsystem> self(this);
  kAds.RequestRewardVideoAd([self] {
    // The bar is stored even when the screen has gone; only the animation needs the view.
    if (GrantPercent() && self) self->StartCoroutine(self->Reward_percent());
  });
}

// Display only, as GrantPercent has stored the 20 already. It adds steps instead of setting a
// value, so it can overlap animfill: 30 plus 10 plus 20 ends at 60 in either order.
engine::Coroutine rewardsystem::Reward_percent() {
  for (int i = 0; i < 20; ++i) {
    if (img) img->fillAmount += 0.01f;
    pourcent += 1;
    ShowPercent();
    co_await engine::WaitForSeconds(0.07);
  }
}

void rewardsystem::CompleteMethod(bool completed, std::string advertiser) {
  LogClosed(completed, advertiser);
  if (completed && GrantPercent()) StartCoroutine(Reward_percent());
}

// Swaps the reward popup for the second one and writes the level label there if the "Level no"
// child exists.
void rewardsystem::OnNext() {
  kAds.RequestNativeInterstitialAd2();
  Show(PopObj.get(), false);
  Show(Pop2Obj.get(), true);
  if (Pop2Obj)
    if (engine::Transform* t = Pop2Obj->transform()->Find("Level no"))
      if (auto* label = t->gameObject()->GetComponent<engine::Text>()) label->text = LevelLabel();
}

void rewardsystem::nextbutton() {
  kAds.RequestNativeInterstitialAd2();
  SoundManager::PlaySound("click");
  const int p = GameManager::getpourcentage();
  // Below 100 the bar is kept and carries over to the next level.
  if (p < 100) {
    engine::Debug::Log("c1");
    GameManager::setLevel(GameManager::getLevel() + 1);
    ReloadScene();
  } else if (!GameManager::AllSkinsOwned()) {
    // Whether a skin is left to offer is read from the skins themselves: skins unlocked by a
    // video are not counted in "count".
    engine::Debug::Log("c2");
    // The level is stored now, but the scene is not reloaded here, because the offer panel has to
    // stay on screen.
    GameManager::setLevel(GameManager::getLevel() + 1);
    Show(lockscinpanel.get(), true);
    // Emptied when the offer opens, so the outcome of the offer does not matter to the bar.
    GameManager::setpourcentage(0);
  } else {
    engine::Debug::Log("c3");
    GameManager::setpourcentage(0);
    ReloadScene();
  }
}

// ------------------------------------------------------------------------------------------------
// The skin offer of a full bar.

void unlockskins::Start() {
  saveSkin = 0;
  // Offers the lowest-numbered skin not owned. With 1 and 2 owned it shows skins[2] and saves 3;
  // with all owned saveSkin stays 0.
  for (int k = 1; k <= kSkinCount; ++k) {
    if (GameManager::getskin(k) == 1) continue;
    if (k - 1 < (int)skins.size()) Show(skins[k - 1].get(), true);
    saveSkin = k;
    break;
  }
}

// Needs a nonzero saveSkin; both callers check it first.
void unlockskins::Unlock() {
  SoundManager::PlaySound("openskin");
  GameManager::setskin(saveSkin, 1);
  Show(panelskin.get(), true);
  kAds.CloseFloatIcon();
  Show(panelunlock.get(), false);
}

void unlockskins::btn_unlock() {
  if (saveSkin == 0) {
    // Every skin is owned: there is nothing to pay a video for.
    engine::Debug::Log("unlockskins: every skin is owned");
    btn_no();
    return;
  }
  engine::Ref<unlockskins> self(this);
  // Copied so that the callback can still store the skin after this view is gone.
  const int skin = saveSkin;
  kAds.RequestRewardVideoAd([self, skin] {
    if (self) self->Unlock();
    else GameManager::setskin(skin, 1);
  });
}

void unlockskins::btn_no() {
  SoundManager::PlaySound("click");
  GameManager::setpourcentage(0);
  ReloadScene();
}

void unlockskins::CompleteMethod(bool completed, std::string advertiser) {
  LogClosed(completed, advertiser);
  if (completed && saveSkin != 0) Unlock();
}

// ------------------------------------------------------------------------------------------------
// The skin shop.

void manageskin::ShowCoins() {
  if (coincorner) coincorner->text = std::to_string(GameManager::getcoin());
}

// Indexed by skin number with 0 as the default skin; numbers outside the list are ignored.
void manageskin::Highlight(int k, bool on) {
  if (k >= 0 && k < (int)activebackground.size()) Show(activebackground[k].get(), on);
}

// Child 2 of a card marks an owned skin and child 3 holds the price of one still for sale, so
// exactly one of them is switched on.
void manageskin::RefreshCards(int first) {
  for (int k = first; k <= kSkinCount && k < (int)players.size(); ++k) {
    engine::GameObject* card = players[k].get();
    const bool owned = GameManager::getskin(k) == 1;
    Show(Child(card, 2), owned);
    Show(Child(card, 3), !owned);
    if (owned && card) engine::Debug::Log(card->name);
  }
}

void manageskin::Start() {
  ShowCoins();
  for (int k = 1; k <= kSkinCount && k < (int)players.size(); ++k) {
    // Cards are indexed by skin number but prices from 0, so skin 1 costs price[0]. The true
    // argument also finds texts that are inactive.
    if (k - 1 < (int)price.size())
      if (engine::GameObject* buy = Child(players[k].get(), 3))
        if (auto* t = buy->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(price[k - 1]);
  }
  RefreshCards(1);
  Highlight(GameManager::getactivSkin(), true);
}

void manageskin::btn_buy(int player) {
  if (player == 0) {
    Show(DefaultSkinE.get(), true);
    Show(DefaultSkinB.get(), false);
    GameManager::setskin(0, 1);
    return;
  }
  if (player < 1 || player > kSkinCount || player - 1 >= (int)price.size()) {
    engine::Debug::LogWarning("manageskin: no skin " + std::to_string(player) + " on sale");
    return;
  }
  if (GameManager::getskin(player) == 1) return;  // owned already: nothing to pay for
  const int p = price[player - 1];
  // All refusals come before the first write, so a failed purchase changes nothing.
  if (GameManager::getcoin() < p) {
    kAds.ShowToast("钻石不足");
    return;
  }
  GameManager::setcountActive(GameManager::getcountActive() + 1);
  SoundManager::PlaySound("openskin");
  // Ownership is stored before the cards are refreshed, because RefreshCards reads it back from
  // GameManager.
  GameManager::setskin(player, 1);
  RefreshCards(0);
  Highlight(GameManager::getactivSkin(), true);
  GameManager::setcoin(GameManager::getcoin() - p);
  ShowCoins();
}

void manageskin::selectSkin(int i) {
  SoundManager::PlaySound("click");
  if (i < 0 || i > kSkinCount || (i != 0 && GameManager::getskin(i) != 1)) {
    engine::Debug::LogWarning("manageskin: skin " + std::to_string(i) + " is not owned");
    return;
  }
  // The old highlight is cleared before the new skin is stored, since afterwards nothing here
  // remembers which one it was.
  Highlight(GameManager::getactivSkin(), false);
  GameManager::setactivSkin(i);
  Highlight(i, true);
}

void manageskin::getback() {
  SoundManager::PlaySound("click");
  kAds.ShowFloatIcon();
  ReloadScene();
}

void manageskin::btn_reward_coins() {
  engine::Ref<manageskin> self(this);
  kAds.RequestRewardVideoAd([self] {
    // The total is read when the video pays out, not when it was requested, so coins spent or
    // earned meanwhile are kept.
    GameManager::setcoin(GameManager::getcoin() + kVideoCoins);
    if (self) self->ShowCoins();
  });
}

void manageskin::CompleteMethod(bool completed, std::string advertiser) {
  LogClosed(completed, advertiser);
  if (!completed) return;
  GameManager::setcoin(GameManager::getcoin() + kVideoCoins);
  ShowCoins();
}

}  // namespace GameGlide
