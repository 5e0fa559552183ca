/*
 * Loads the skins once into a shared cache, puts them on runners and runs the shop that browses
 * and sells them. CharacterSkin and SkinShopManager both take their list from LoadSkins and their
 * starting index from the stored "selectedSkin", so that index depends on the list's order. In the
 * shop, SelectSkin hands a skin to UISkinHolder, which shows it as locked or unlocked, and
 * ChangeSkin wears and stores it only if it is owned. Buy updates the stored coins first and the
 * display afterwards.
 */
#include "games/dash/Skins.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/DashTypes.h"
#include "engine/render/Mesh.h"
#include "games/dash/DashAds.h"
#include "games/dash/MenuUI.h"
#include "games/dash/SoundManager.h"

namespace Dash {

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise.
std::vector<SkinRef>& Cache() {
  static std::vector<SkinRef> v;
  return v;
}
// Separate from the cache because a load that found no skins also counts as done.
bool& Loaded() {
  static bool b = false;
  return b;
}
// The skin a search of the scene found last.
engine::Ref<CharacterSkin>& FirstSkin() {
  static engine::Ref<CharacterSkin> r;
  return r;
}
const bool kReset = (engine::Engine::AddResetHook([] {
                       Cache().clear();
                       // Has to be reset along with the cache; otherwise the next engine would
                       // take the emptied list as the final result.
                       Loaded() = false;
                       FirstSkin() = nullptr;
                     }),
                     true);

// The first skin of the scene, as a search of it finds. Objects made later come after it, so while
// it is there and shown it stays the first: the runners of a stage, spawned one after another,
// find it without searching the whole scene once each.
CharacterSkin* FirstSkinInScene() {
  CharacterSkin* c = FirstSkin().get();
  // A hidden skin, or one already due to be destroyed, is not reused; the scene is searched again
  // instead.
  if (c && c->gameObject()->activeInHierarchy() && !c->gameObject()->destroyRequested()) return c;
  c = engine::FindObjectOfType<CharacterSkin>();
  FirstSkin() = c;
  return c;
}
}  // namespace

// A skin unlocked from the start needs no stored key.
bool CharacterInfo::Owned() const { return isPreUnlocked || engine::PlayerPrefs::GetInt(StateKey(), 0) != 0; }

const std::vector<SkinRef>& LoadSkins() {
  if (Loaded()) return Cache();
  // Set before reading, so a failed load is not repeated, nor its errors logged again, on each
  // call.
  Loaded() = true;
  for (auto& [name, j] : engine::Resources::LoadAll("dash/Skins")) {
    auto info = std::make_shared<CharacterInfo>();
    // The error list is new for each skin, so one unreadable skin is left out without affecting
    // the rest.
    std::vector<std::string> errors;
    engine::ReadContext ctx;
    ctx.file = "data/dash/Skins/" + name + ".json";
    ctx.errors = &errors;
    bool ok = engine::FieldCodec<CharacterInfo>::Read(j, *info, ctx);
    if (!ok || !errors.empty()) {
      for (auto& e : errors) engine::Debug::LogError(e);
      engine::Debug::LogError("CharacterSkin: skin \"" + name + "\" cannot be read");
      continue;
    }
    // Assigned after the read, so the resource name wins over any name the data might set.
    info->name = name;
    Cache().push_back(info);
  }
  if (Cache().empty()) engine::Debug::LogError("CharacterSkin: no skins in \"dash/Skins\"");
  return Cache();
}

// ---------------------------------------------------------------------------------------------

void CharacterSkin::Init() {
  if (skinList.empty()) InitSkinList();
  // A random skin takes precedence over the stored selection.
  if (randomSkin) RandomSkin();
  else if (selected >= 0 && selected < (int)skinList.size()) SetUp(skinList[selected]);
}

void CharacterSkin::InitSkinList() {
  character = FirstSkinInScene();
  skinList = LoadSkins();
  selected = engine::PlayerPrefs::GetInt("selectedSkin", 0);
  // A stored index outside the list (skins removed since) wears the first skin.
  if (selected < 0 || selected >= (int)skinList.size()) {
    // An empty list gets no warning here, since LoadSkins has already logged it. The index still
    // becomes 0, which Init's range test then rejects.
    if (!skinList.empty()) engine::Debug::LogWarning("CharacterSkin: selectedSkin " + std::to_string(selected) + " is out of range");
    selected = 0;
  }
}

void CharacterSkin::RandomSkin() {
  if (skinList.empty()) InitSkinList();
  if (skinList.empty()) return;
  // The upper bound is exclusive: five skins give indices 0 to 4.
  SetUp(skinList[engine::Random::Range(0, (int)skinList.size())]);
}

void CharacterSkin::SetUp(SkinRef info) {
  // A null argument keeps the current skin and applies it again; with no skin at all, nothing
  // changes.
  if (info) skin = info;
  if (!skin) return;
  engine::GameObject* root = skinnedMesh ? skinnedMesh.get() : gameObject();
  // Passing true includes inactive children, so parts that are switched on later already wear the
  // skin.
  for (auto* mr : root->GetComponentsInChildren<engine::MeshRenderer>(true)) mr->material = skin->skinMaterial;
}

// ---------------------------------------------------------------------------------------------

void UISkinHolder::SetSkin(SkinRef info) {
  mySkin = info;
  if (!mySkin) return;
  if (mySkin->Owned()) Unlock();
  else Lock();
  // Set for owned skins too, although Unlock has just hidden the cost text.
  if (skinCost) skinCost->SetText(std::to_string(mySkin->cost));
  if (skinIcon) skinIcon->sprite = mySkin->icon;
}

void UISkinHolder::Unlock() {
  if (skinLock) skinLock->SetActive(false);
  if (skinIcon) skinIcon->gameObject()->SetActive(true);
  if (skinCost) skinCost->gameObject()->SetActive(false);
}

void UISkinHolder::Lock() {
  if (skinLock) skinLock->SetActive(true);
  if (skinIcon) skinIcon->gameObject()->SetActive(false);
  if (skinCost) skinCost->gameObject()->SetActive(true);
}

void UISkinHolder::Buy() {
  if (!mySkin || engine::PlayerPrefs::GetInt(mySkin->StateKey(), 0) != 0) return;
  // The balance is worked out before anything is written: 100 coins against a cost of 120 gives
  // -20 and is refused, while exactly 120 gives 0 and is allowed.
  int now = StoredCoins() - mySkin->cost;
  if (now < 0) {
    engine::Debug::Log("UISkinHolder: not enough coins for " + mySkin->name);
    return;
  }
  engine::PlayerPrefs::SetInt("coins", now);
  engine::PlayerPrefs::SetInt(mySkin->StateKey(), 1);
  // Only refreshes the counter; the new balance is already stored above.
  if (UICoinsDisplay::instance) UICoinsDisplay::instance->UpdateCoins(now);
  engine::Debug::Log("UISkinHolder: bought " + mySkin->name);
  // Runs the ownership test again, which now succeeds and switches the holder to its unlocked
  // look.
  SetSkin(mySkin);
  if (SoundManager::instance) SoundManager::instance->PlaySound(buy);
}

// ---------------------------------------------------------------------------------------------

void SkinShopManager::Awake() {
  // The audio source and animator are fetched first because SelectSkin, called at the end, uses
  // both.
  audioSource = GetComponent<engine::AudioSource>();
  anim = GetComponent<engine::Animator>();
  if (character) character->Init();
  skinList = LoadSkins();
  selected = engine::PlayerPrefs::GetInt("selectedSkin", 0);
  if (selected < 0 || selected >= (int)skinList.size()) {
    engine::Debug::LogWarning("SkinShopManager: selectedSkin " + std::to_string(selected) + " is out of range");
    selected = 0;
  }
  SelectSkin(selected);
}

// Changes only what is shown, not what is worn or stored. With three skins, id 0 hides the left
// arrow and id 2 hides the right one.
void SkinShopManager::SelectSkin(int id) {
  if (anim) anim->SetTrigger("Swipe");
  if (audioSource && swipe) audioSource->PlayOneShot(swipe);
  if (leftArrow) leftArrow->SetActive(id > 0);
  if (skinHolder && id >= 0 && id < (int)skinList.size()) skinHolder->SetSkin(skinList[id]);
  if (rightArrow) rightArrow->SetActive(id < (int)skinList.size() - 1);
}

void SkinShopManager::ChangeSkin(int amount) {
  int next = selected + amount;
  // A step past either end is ignored before the ad request and before `selected` changes.
  if (next < 0 || next > (int)skinList.size() - 1) return;
  kAds.RequestNativeInterstitialAd();
  selected = next;
  SelectSkin(selected);
  const SkinRef& s = skinList[selected];
  // Locked skins can be browsed, but the stored choice stays at the last owned skin, and the shop
  // opens there next time.
  if (!s->Owned()) return;
  engine::PlayerPrefs::SetString("Skin Selected", s->name);
  if (character) character->SetUp(s);
  // This index is what InitSkinList and Awake read back; the name stored above is not used by
  // either.
  engine::PlayerPrefs::SetInt("selectedSkin", selected);
}

}  // namespace Dash
