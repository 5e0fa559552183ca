/*
 * Three scene components that hold no references to each other and meet only through the values
 * GameManager stores. Content fills their fields and binds their buttons through the strings in
 * Reflect, so renaming one of those strings also means changing the content. The CompleteMethod
 * handlers are not reflected and have to be called from code.
 */
#pragma once
// What a won level pays: the win screen's reward view (gems, +10 % on the skin bar, a rewarded
// video for +20 %), the offer of the next locked skin when the bar is full, and the skin shop
// (skins for gems, the skin in use, gems for a video). Every reward is stored at once, before its
// animation ends.
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameGlide {

// The percentage is kept twice: the stored one changes at once, while the members here follow it
// step by step.
class rewardsystem : public engine::Component {
 public:
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> pourcentText;
  engine::Ref<engine::GameObject> lockscinpanel;
  engine::Ref<engine::GameObject> nextBTN;
  engine::Ref<engine::Text> lvlNumber;
  engine::Ref<engine::Text> coincornerTxt;
  engine::Ref<engine::GameObject> PopObj;
  engine::Ref<engine::GameObject> Pop2Obj;
  // Switched on one after another; the number of entries decides how many coins a won level pays.
  std::vector<engine::Ref<engine::GameObject>> coinsAnim;
  // The percentage on display. It lags behind the stored value while an animation runs.
  int pourcent = 0;

  void OnEnable() override;
  void Start() override;
  void nextbutton();
  void BTN_Reward_percent();
  void CompleteMethod(bool completed, std::string advertiser);

  static void Reflect(engine::Reflector<rewardsystem>& r) {
    r.Field("img", &rewardsystem::img);
    r.Field("pourcentText", &rewardsystem::pourcentText);
    r.Field("lockscinpanel", &rewardsystem::lockscinpanel);
    r.Field("nextBTN", &rewardsystem::nextBTN);
    r.Field("lvlNumber", &rewardsystem::lvlNumber);
    r.Field("coincornerTxt", &rewardsystem::coincornerTxt);
    r.Field("PopObj", &rewardsystem::PopObj);
    r.Field("Pop2Obj", &rewardsystem::Pop2Obj);
    r.Field("coinsAnim", &rewardsystem::coinsAnim);
    r.Method("nextbutton", &rewardsystem::nextbutton);
    r.Method("BTN_Reward_percent", &rewardsystem::BTN_Reward_percent);
  }

 private:
  engine::Coroutine animfill();
  engine::Coroutine Reward_percent();
  void OnNext();
  void ShowPercent();
};

class unlockskins : public engine::Component {
 public:
  // Entry k - 1 is the picture of skin k.
  std::vector<engine::Ref<engine::GameObject>> skins;
  // Number of the skin on offer, from 1; 0 means none is left. Start works it out again, whatever
  // content supplied.
  int saveSkin = 0;
  engine::Ref<engine::GameObject> panelskin;
  engine::Ref<engine::GameObject> panelunlock;

  void Start() override;
  void btn_unlock();
  void btn_no();
  void CompleteMethod(bool completed, std::string advertiser);

  static void Reflect(engine::Reflector<unlockskins>& r) {
    r.Field("skins", &unlockskins::skins);
    r.Field("saveSkin", &unlockskins::saveSkin);
    r.Field("panelskin", &unlockskins::panelskin);
    r.Field("panelunlock", &unlockskins::panelunlock);
    r.Method("btn_unlock", &unlockskins::btn_unlock);
    r.Method("btn_no", &unlockskins::btn_no);
  }

 private:
  void Unlock();
};

class manageskin : public engine::Component {
 public:
  // Shop cards by skin number; the loops that set prices start at 1, so entry 0 is the default
  // skin's place.
  std::vector<engine::Ref<engine::GameObject>> players;
  std::vector<engine::Ref<engine::GameObject>> activebackground;
  engine::Ref<engine::GameObject> DefaultSkinE;
  engine::Ref<engine::GameObject> DefaultSkinB;
  engine::Ref<engine::Text> coincorner;
  // Entry k - 1 is the price of skin k in coins. A skin without an entry cannot be bought.
  std::vector<int> price;

  void Start() override;
  void btn_buy(int player);
  void selectSkin(int i);
  void getback();
  void btn_reward_coins();
  void CompleteMethod(bool completed, std::string advertiser);

  static void Reflect(engine::Reflector<manageskin>& r) {
    r.Field("players", &manageskin::players);
    r.Field("activebackground", &manageskin::activebackground);
    r.Field("DefaultSkinE", &manageskin::DefaultSkinE);
    r.Field("DefaultSkinB", &manageskin::DefaultSkinB);
    r.Field("coincorner", &manageskin::coincorner);
    r.Field("price", &manageskin::price);
    r.Method("btn_buy", &manageskin::btn_buy);
    r.Method("selectSkin", &manageskin::selectSkin);
    r.Method("getback", &manageskin::getback);
    r.Method("btn_reward_coins", &manageskin::btn_reward_coins);
  }

 private:
  // The argument is the first card to refresh; the walk goes on from there to kSkinCount or the
  // end of players.
  void RefreshCards(int last);
  // Ignores a number outside activebackground, so a stored skin without a background does no harm.
  void Highlight(int k, bool on);
  void ShowCoins();
};

}  // namespace GameGlide
