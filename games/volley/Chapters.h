#pragma once
// The chapter menus: a vertical pager of pages, each page a row of level buttons numbered from its
// `beginWithLevel`. A Normal button's levelID is the level's scene number; an extra mode's is the
// level number. A button shows locked until its level was entered (the first level of every extra
// mode is always open), and the best stars once won.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace GameVolley {

class LevelButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> unlocked;
  engine::Ref<engine::GameObject> locked;
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::Text> levelText;
  int levelID = 0;

  void UpdateButtonState();
  void PlayLevel();

  static void Reflect(engine::Reflector<LevelButton>& r) {
    r.Field("unlocked", &LevelButton::unlocked);
    r.Field("locked", &LevelButton::locked);
    r.Field("stars", &LevelButton::stars);
    r.Field("levelText", &LevelButton::levelText);
    r.Field("levelID", &LevelButton::levelID);
    r.Method("UpdateButtonState", &LevelButton::UpdateButtonState);
    r.Method("PlayLevel", &LevelButton::PlayLevel);
  }
};

class Chapter : public engine::Component {
 public:
  int beginWithLevel = 1;
  std::vector<engine::Ref<LevelButton>> levelButtons;

  void OnEnable() override;

  static void Reflect(engine::Reflector<Chapter>& r) { r.Field("beginWithLevel", &Chapter::beginWithLevel); }
};

class UIChapters : public engine::Component {
 public:
  static constexpr float kPageHeight = 1400;
  std::vector<engine::Ref<engine::Transform>> chapters;
  engine::Ref<engine::Transform> chapterList;
  float myY = 0;

  void Start() override;
  void Update() override;
  void MoveUp();
  void MoveDown();

  static void Reflect(engine::Reflector<UIChapters>& r) {
    r.Field("chapters", &UIChapters::chapters);
    r.Field("chapterList", &UIChapters::chapterList);
    r.Field("myY", &UIChapters::myY);
    r.Method("MoveUp", &UIChapters::MoveUp);
    r.Method("MoveDown", &UIChapters::MoveDown);
  }
};

}  // namespace GameVolley
