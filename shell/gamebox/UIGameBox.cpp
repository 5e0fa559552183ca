/*
 * Drives the hub's game list from the network answer to clickable buttons. OnEnable either starts
 * the request or, when the URL is empty or not https, takes the failure path at once; both
 * callbacks meet in OnRefreshLayout, which merges a usable answer and then rebuilds the buttons
 * whatever the outcome. The shared state is boxIdDesc: Merge edits it in place and BuildButtons
 * only reads it, so the merge must come first. It is not reset between refreshes, so a later
 * answer builds on what earlier ones changed.
 */
#include "shell/gamebox/UIGameBox.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/gamebox/HttpsTool.h"
#include "shell/hub/GameAudioController.h"
#include "shell/hub/GameBoxManager.h"
#include "shell/hub/GameDefine.h"

using namespace engine;
using json = nlohmann::json;

namespace {
// A member counts as present when it exists and is not null.
const json* Member(const json& obj, const char* name) {
  // The returned pointer points into obj, so it must not outlive the parsed answer.
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

void Warn(const std::string& msg) { Debug::LogWarning("kx " + msg); }

// The answer is logged as it came, up to this many bytes: enough for any real list.
constexpr std::size_t kLoggedAnswerBytes = 2048;
}  // namespace

std::optional<std::int32_t> UIGameBox::ReadInt32(const json& v) {
  constexpr long long lo = std::numeric_limits<std::int32_t>::min();
  constexpr long long hi = std::numeric_limits<std::int32_t>::max();
  // Unsigned must be tested first: is_number_integer is also true for unsigned values, and one
  // above the long long range would turn negative when read as signed.
  if (v.is_number_unsigned()) {
    auto u = v.get<unsigned long long>();
    if (u <= (unsigned long long)hi) return (std::int32_t)u;
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    long long n = v.get<long long>();
    if (n >= lo && n <= hi) return (std::int32_t)n;
    return std::nullopt;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 is accepted as 3 while 3.5 is refused. Both int32 limits are exact as doubles, and the
    // range check has to come before the cast, which is undefined for values that do not fit.
    if (std::isfinite(d) && d == std::floor(d) && d >= (double)lo && d <= (double)hi) return (std::int32_t)d;
    return std::nullopt;
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    std::int32_t n = 0;
    // from_chars takes a leading '-' but no '+' or leading space. "12abc" stops early, so end is
    // not the end of the text; "99999999999" sets ec. Both give an empty result.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

bool UIGameBox::ReadState(const json& v) {
  if (v.is_number_integer()) return v.get<long long>() == 1;  // signed and unsigned
  if (v.is_string()) return v.get_ref<const std::string&>() == "1";
  return false;  // true, 1.0, "yes", objects...: the text is not "1"
}

void UIGameBox::Awake() {
  if (!btnSound)
    if (Transform* t = transform()->Find("btnSound")) btnSound = t->gameObject()->GetComponent<Button>();
  if (!btnSound) Debug::LogWarning("UIGameBox: no button \"btnSound\"");
  // The template has to be set before OnEnable runs, because a rejected URL makes that method
  // build the buttons immediately. A reference set in the scene wins over the loaded one.
  if (!boxItemPre) boxItemPre = Resources::LoadPrefab("Prefabs/BoxItemPre");
}

void UIGameBox::OnEnable() {
  const std::string url = GameDefine::UrlGameBoxId();
  if (url.empty()) {
    // No host is built in: without one the request fails at once and the authored list shows.
    OnGetBoxDescCallBackFail("no list service host configured (setting \"listServiceHost\")");
    return;
  }
  // rfind with position 0 tests the prefix only, without searching the rest of the URL. The
  // comparison is case-sensitive.
  if (url.rfind("https://", 0) != 0) {
    // The answer decides which games the hub offers: it is only taken from a verified peer.
    OnGetBoxDescCallBackFail("the list service must be reached over https: \"" + url + "\"");
    return;
  }
  // The lambdas hold a bare this, so they rely on the routine ending together with this component.
  StartCoroutine(HttpsTool::Ins()->GetRequest(
      url, [this](const std::string& s) { OnGetBoxDescCallBackSuc(s); },
      [this](const std::string& s) { OnGetBoxDescCallBackFail(s); }));
}

// Looked up afresh on each call; null when the button or its "off" child is missing, so callers
// check it.
GameObject* UIGameBox::offMark() const {
  if (!btnSound) return nullptr;
  Transform* t = btnSound->transform()->Find("off");
  return t ? t->gameObject() : nullptr;
}

void UIGameBox::Start() {
  GameAudioController* audio = GameAudioController::Ins();
  // The mark must match the real state before the first click, since OnClickChangeSound reads it
  // as the state before the click. The listener is added here and not in OnEnable, where each new
  // enabling would add another one.
  if (GameObject* off = offMark()) off->SetActive(!audio->isAudioOn());
  if (btnSound) btnSound->onClick.AddListener([this] { OnClickChangeSound(); });
}

void UIGameBox::OnGetBoxDescCallBackSuc(std::string str) {
  Debug::Log("kx" + TextExcerpt(str, kLoggedAnswerBytes));
  OnRefreshLayout(str, true);
}

void UIGameBox::OnGetBoxDescCallBackFail(std::string str) {
  Debug::Log("kx" + TextExcerpt(str, kLoggedAnswerBytes));
  OnRefreshLayout(str, false);
}

// The failure path passes isSuc false, so str, then an error text, is never parsed. A refused
// answer only skips the merge; the buttons are built in any case.
void UIGameBox::OnRefreshLayout(std::string str, bool isSuc) {
  if (isSuc && !isTest) {
    json answer;
    std::string why;
    if (!ParseJsonBounded(str, kOutsideJsonDepth, answer, why))
      Warn("list answer is not a JSON object we can read (" + why + "); the authored list stays");
    else if (!answer.is_object())
      Warn("list answer is not a JSON object but " + JsonExcerpt(answer) + "; the authored list stays");
    else
      Merge(answer);
  }
  BuildButtons();
}

// Works field by field: an unusable value is logged and leaves that field as it was, while the
// others still apply. Box fields already taken therefore stay changed even if confList turns out
// to be unusable.
void UIGameBox::Merge(const json& answer) {
  const json* data = Member(answer, "data");
  if (!data) {
    Warn("list answer has no \"data\"; the authored list stays");
    return;
  }
  if (!data->is_object()) {
    Warn("list answer's \"data\" is not an object; the authored list stays");
    return;
  }
  if (const json* v = Member(*data, "id")) {
    if (auto n = ReadInt32(*v)) boxIdDesc.id = *n;
    else Warn("data.id is not a number: " + JsonExcerpt(*v));
  }
  if (const json* v = Member(*data, "channel_name")) {
    if (v->is_string()) boxIdDesc.chanelName = v->get<std::string>();
    else Warn("data.channel_name is not a string: " + JsonExcerpt(*v));
  }
  if (const json* v = Member(*data, "name")) {
    if (v->is_string()) boxIdDesc.gameName = v->get<std::string>();
    else Warn("data.name is not a string: " + JsonExcerpt(*v));
  }
  const json* list = Member(*data, "confList");
  if (!list) return;
  if (!list->is_array()) {
    Warn("data.confList is not a list; the authored games stay");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const json& el = (*list)[i];
    const std::string where = "confList[" + std::to_string(i) + "]";
    if (!el.is_object()) {
      Warn(where + " is not an object; skipped");
      continue;
    }
    const json* idv = Member(el, "id");
    if (!idv) {
      Warn(where + " has no id; skipped");
      continue;
    }
    auto id = ReadInt32(*idv);
    if (!id) {
      Warn(where + ".id is not a number: " + JsonExcerpt(*idv) + "; skipped");
      continue;
    }
    // Points into boxIdDesc.items, which this loop never resizes. An answer can only change games
    // already in the list, not add one. If the answer repeats an id, its later entry overwrites
    // the earlier; among items sharing an id, only the first is changed.
    BoxIdDescItem* item = nullptr;
    for (auto& it : boxIdDesc.items)
      if (it.id == *id) { item = &it; break; }
    if (!item) {
      Debug::Log("kx " + where + ": no game with id " + std::to_string(*id) + "; ignored");
      continue;
    }
    if (const json* name = Member(el, "name")) {
      if (name->is_string()) item->gameName = name->get<std::string>();
      else Warn(where + ".name is not a string: " + JsonExcerpt(*name) + "; the name stays");
    }
    // An absent or null state keeps the current one, but a present value that ReadState does not
    // recognise, such as true, hides the game.
    if (const json* state = Member(el, "state")) item->state = ReadState(*state);
  }
}

void UIGameBox::BuildButtons() {
  // The buttons of an earlier refresh go first, so each refresh shows exactly one set.
  for (auto& b : buttons_)
    if (b) Object::DestroyImmediate(b.get());
  buttons_.clear();
  if (!layout) {
    Debug::LogWarning("UIGameBox: no layout for the game buttons");
    return;
  }
  if (!boxItemPre) {
    Debug::LogError("UIGameBox: no game button template \"Prefabs/BoxItemPre\"");
    return;
  }
  for (const auto& item : boxIdDesc.items) {
    GameObject* go = Instantiate(boxItemPre, layout.get());
    if (!go) continue;
    // The object is named after the game's home scene ("Sketch" for "SketchMainMenu"), so its
    // path stays the same whatever name the list service gives the game.
    const std::string home = "MainMenu";
    // The size test keeps the subtraction from wrapping round and also refuses a scene called just
    // "MainMenu", which would give an empty object name. "SketchMainMenu" has 14 characters, so
    // the 8 from position 6 are compared and "Sketch" remains.
    const bool isHome = item.sceneName.size() > home.size() && item.sceneName.compare(item.sceneName.size() - home.size(), home.size(), home) == 0;
    go->name = isHome ? item.sceneName.substr(0, item.sceneName.size() - home.size())
               : item.gameName.empty() ? "BoxItem" : item.gameName;
    // A missing picture leaves the button without an image (the sprite loader logs it).
    if (auto* img = go->GetComponent<Image>()) img->sprite = Sprite::Load("Images/ButtonBg/" + item.gameName);
    // The search for another Text below the button happens only when there is no "Label" child; a
    // "Label" without a Text leaves the button unlabelled.
    Transform* labelAt = go->transform()->Find("Label");
    if (auto* label = labelAt ? labelAt->gameObject()->GetComponent<Text>() : go->GetComponentInChildren<Text>(true))
      label->text = item.gameName;
    if (Transform* p = go->transform()->Find("Progress")) {
      std::string progress = ProgressOf(item);
      if (auto* t = p->gameObject()->GetComponent<Text>()) t->text = progress;
      // An item without a progress key gives an empty text, and the whole line is hidden.
      p->gameObject()->SetActive(!progress.empty());
    }
    go->SetActive(item.state);
    if (auto* button = go->GetComponent<Button>()) {
      // The click handler runs long after this loop, so it keeps its own copy of the scene name
      // instead of a reference into the list.
      const std::string scene = item.sceneName;
      button->onClick.AddListener([scene] {
        // The manager is looked up at click time, so one that appears after the buttons were built
        // is still used.
        if (GameBoxManager::Ins) {
          GameBoxManager::Ins->OnTranslationToScene(scene);
        } else {
          Debug::LogWarning("UIGameBox: no hub manager; loading \"" + scene + "\" directly");
          SceneManager::LoadScene(scene);
        }
      });
    } else {
      Debug::LogError("UIGameBox: the game button template has no Button on its root");
    }
    // Hidden games are recorded too, so that the next refresh can destroy their buttons.
    buttons_.emplace_back(go);
  }
  // One line with the list as built, so a run's log shows what the player sees.
  std::string shown;
  for (const auto& item : boxIdDesc.items)
    shown += (shown.empty() ? "" : ", ") + item.gameName + (item.state ? "" : " (hidden)");
  Debug::Log("UIGameBox: buttons " + shown);
}

std::string UIGameBox::ProgressOf(const BoxIdDescItem& item) {
  if (item.progressKey.empty()) return {};
  int stored = PlayerPrefs::GetInt(item.progressKey, item.progressDefault);
  // Stored 11 with first level 0 is shown as 12; stored 5 with first level 1 as 5. The sum is done
  // in long long because a stored 2147483647 with first level 0 would overflow an int.
  long long shown = (long long)stored - item.progressFirst + 1;
  if (shown < 1) {
    // A value before the game's first level is not progress the game can have written.
    Debug::LogWarning("UIGameBox: \"" + item.progressKey + "\" holds " + std::to_string(stored) + ", before the first level " +
                      std::to_string(item.progressFirst) + "; shown as level 1");
    shown = 1;
  }
  return item.progressText + std::to_string(shown);
}

// The old state must be read before SetSound changes it: an interstitial is requested only when
// sound was on before the click. The mark is then set from the controller's new state rather than
// simply flipped.
void UIGameBox::OnClickChangeSound() {
  GameAudioController* audio = GameAudioController::Ins();
  GameObject* off = offMark();
  // Without an "off" mark the switch's own state tells whether sound was on before this click.
  const bool wasOn = off ? !off->activeSelf() : audio->isAudioOn();
  audio->SetSound();
  if (wasOn) {
    if (AdsMgr::ins) AdsMgr::ins->RequestNativeInterstitialAd(nullptr);
    else Debug::LogWarning("UIGameBox: no ad manager for the interstitial");
  }
  if (off) off->SetActive(!audio->isAudioOn());
}

// Without an ad manager the click does nothing but log a warning; the two handlers below behave
// the same way.
void UIGameBox::ButtonPrivateClicked() {
  if (AdsMgr::ins) AdsMgr::ins->ShowPrivacyDialog(0);
  else Debug::LogWarning("UIGameBox: no ad manager for the privacy policy");
}

void UIGameBox::Button8plusClicked() {
  if (AdsMgr::ins) AdsMgr::ins->ShowPrivacyDialog(1);
  else Debug::LogWarning("UIGameBox: no ad manager for the age tips");
}

void UIGameBox::ButtonCxxClicked() {
  if (AdsMgr::ins) AdsMgr::ins->Jump(3);
  else Debug::LogWarning("UIGameBox: no ad manager for the link");
}
