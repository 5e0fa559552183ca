#pragma once
// The hub screen: one button per game, from the authored list merged with the list service's
// answer. Each time the screen is enabled it asks the service once (HttpsTool), merges the
// answer into `boxIdDesc` (or keeps the authored list when the request fails or the answer
// cannot be used) and builds the buttons afresh. It also carries the global sound button and the
// three compliance buttons that hand over to the ad manager.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"

class UIGameBox : public engine::Component {
 public:
  // One game of the list.
  struct BoxIdDescItem {
    std::int32_t id = 0;       // the key for merging the answer
    std::string gameName;      // also picks the picture "Images/ButtonBg/" + gameName
    bool state = true;         // whether the game's button is shown
    std::string sceneName;     // the home scene the button loads
    // The player's progress shown on the button, read from the game's own key: the stored
    // integer `progressKey` (absent: `progressDefault`) counts from `progressFirst` (shown as
    // 1), after `progressText`. No key: no progress line.
    std::string progressKey;
    std::int32_t progressDefault = 0;
    std::int32_t progressFirst = 0;
    std::string progressText = "关卡 ";
    static void Reflect(engine::Reflector<BoxIdDescItem>& r) {
      r.Field("id", &BoxIdDescItem::id);
      r.Field("gameName", &BoxIdDescItem::gameName);
      r.Field("state", &BoxIdDescItem::state);
      r.Field("sceneName", &BoxIdDescItem::sceneName);
      r.Field("progressKey", &BoxIdDescItem::progressKey);
      r.Field("progressDefault", &BoxIdDescItem::progressDefault);
      r.Field("progressFirst", &BoxIdDescItem::progressFirst);
      r.Field("progressText", &BoxIdDescItem::progressText);
    }
  };
  // The box and its games, in button order.
  struct BoxIdDesc {
    std::int32_t id = 0;
    std::string gameName;
    std::string chanelName;
    std::vector<BoxIdDescItem> items;
    static void Reflect(engine::Reflector<BoxIdDesc>& r) {
      r.Field("id", &BoxIdDesc::id);
      r.Field("gameName", &BoxIdDesc::gameName);
      r.Field("chanelName", &BoxIdDesc::chanelName);
      r.Field("items", &BoxIdDesc::items);
    }
  };

  engine::Ref<engine::Button> btnSound;   // the child "btnSound"; its child "off" shows while sound is off
  engine::Ref<engine::Transform> layout;  // parent of the game buttons
  engine::Prefab boxItemPre;              // the game button, "Prefabs/BoxItemPre"
  BoxIdDesc boxIdDesc;
  bool isTest = false;                    // true: a successful answer is logged and not applied

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void OnGetBoxDescCallBackSuc(std::string str);
  void OnGetBoxDescCallBackFail(std::string str);
  void OnRefreshLayout(std::string str, bool isSuc);
  void OnClickChangeSound();
  void ButtonPrivateClicked();
  void Button8plusClicked();
  void ButtonCxxClicked();

  // The buttons built by the last refresh, in list order (one per item, hidden ones included).
  const std::vector<engine::Ref<engine::GameObject>>& buttons() const { return buttons_; }

  // Reads a member that is a number or a digit string as an int32; empty for anything else
  // (other types, fractions, out of range, text that is not all digits).
  static std::optional<std::int32_t> ReadInt32(const nlohmann::json& v);
  // Whether an answer's "state" shows the game: its text is "1" (the number 1 or the string "1").
  static bool ReadState(const nlohmann::json& v);
  // The progress line of a game ("关卡 12"), empty when it has no progress key.
  static std::string ProgressOf(const BoxIdDescItem& item);

  static void Reflect(engine::Reflector<UIGameBox>& r) {
    r.Field("btnSound", &UIGameBox::btnSound);
    r.Field("layout", &UIGameBox::layout);
    r.Field("boxItemPre", &UIGameBox::boxItemPre);
    r.Field("boxIdDesc", &UIGameBox::boxIdDesc);
    r.Field("isTest", &UIGameBox::isTest);
    r.Method("OnGetBoxDescCallBackSuc", &UIGameBox::OnGetBoxDescCallBackSuc);
    r.Method("OnGetBoxDescCallBackFail", &UIGameBox::OnGetBoxDescCallBackFail);
    r.Method("OnClickChangeSound", &UIGameBox::OnClickChangeSound);
    r.Method("ButtonPrivateClicked", &UIGameBox::ButtonPrivateClicked);
    r.Method("Button8plusClicked", &UIGameBox::Button8plusClicked);
    r.Method("ButtonCxxClicked", &UIGameBox::ButtonCxxClicked);
  }

 private:
  // Merges a parsed answer into boxIdDesc; logs what it cannot use.
  void Merge(const nlohmann::json& answer);
  void BuildButtons();
  engine::GameObject* offMark() const;
  std::vector<engine::Ref<engine::GameObject>> buttons_;
};
