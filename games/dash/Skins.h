#pragma once
// Runner skins: the records of the data folder "dash/Skins" (their file order fixes the
// "selectedSkin" indices), the skin a runner wears, and the home screen's skin shop with its card.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dash {

struct CharacterInfo {
  std::string name;  // the record's file name: the skin's identity in the store
  engine::Sprite icon;
  int cost = 0;
  bool isPreUnlocked = false;
  engine::Material skinMaterial;
  engine::Color skinColor = engine::Color::white();

  // The store key of "bought": name + "State".
  std::string StateKey() const { return name + "State"; }
  bool Owned() const;

  static void Reflect(engine::Reflector<CharacterInfo>& r) {
    r.Field("icon", &CharacterInfo::icon);
    r.Field("cost", &CharacterInfo::cost);
    r.Field("isPreUnlocked", &CharacterInfo::isPreUnlocked);
    r.Field("skinMaterial", &CharacterInfo::skinMaterial);
    r.Field("skinColor", &CharacterInfo::skinColor);
  }
};

using SkinRef = std::shared_ptr<const CharacterInfo>;

// Every skin record in load order, read once per engine; a broken record is logged and left out.
const std::vector<SkinRef>& LoadSkins();

class CharacterSkin : public engine::Component {
 public:
  bool randomSkin = true;
  SkinRef skin;
  engine::Ref<engine::GameObject> skinnedMesh;  // the figure whose limbs wear the skin's material
  std::vector<SkinRef> skinList;
  engine::Ref<CharacterSkin> character;
  int selected = 0;

  void Init();
  void InitSkinList();
  void RandomSkin();
  void SetUp(SkinRef info);

  static void Reflect(engine::Reflector<CharacterSkin>& r) {
    r.Field("randomSkin", &CharacterSkin::randomSkin);
    r.Field("skinnedMesh", &CharacterSkin::skinnedMesh);
  }
};

class UISkinHolder : public engine::Component {
 public:
  engine::AudioClip buy;
  engine::Ref<engine::Text> skinCost;
  engine::Ref<engine::Image> skinIcon;
  engine::Ref<engine::GameObject> skinLock;
  SkinRef mySkin;

  void SetSkin(SkinRef info);
  void Unlock();
  void Lock();
  void Buy();

  static void Reflect(engine::Reflector<UISkinHolder>& r) {
    r.Field("buy", &UISkinHolder::buy);
    r.Field("skinCost", &UISkinHolder::skinCost);
    r.Field("skinIcon", &UISkinHolder::skinIcon);
    r.Field("skinLock", &UISkinHolder::skinLock);
    r.Method("Buy", &UISkinHolder::Buy);
  }
};

class SkinShopManager : public engine::Component {
 public:
  engine::Ref<UISkinHolder> skinHolder;
  std::vector<SkinRef> skinList;
  engine::Ref<engine::GameObject> leftArrow;
  engine::Ref<engine::GameObject> rightArrow;
  engine::AudioClip swipe;
  engine::Ref<CharacterSkin> character;
  int selected = 0;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void SelectSkin(int id);
  void ChangeSkin(int amount);

  static void Reflect(engine::Reflector<SkinShopManager>& r) {
    r.Field("skinHolder", &SkinShopManager::skinHolder);
    r.Field("leftArrow", &SkinShopManager::leftArrow);
    r.Field("rightArrow", &SkinShopManager::rightArrow);
    r.Field("swipe", &SkinShopManager::swipe);
    r.Field("character", &SkinShopManager::character);
    r.Method("SelectSkin", &SkinShopManager::SelectSkin);
    r.Method("ChangeSkin", &SkinShopManager::ChangeSkin);
  }
};

}  // namespace Dash
