#pragma once
// Small components of Glide's scenes and templates.
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace GameGlide {

// Destroys its own object `timetodestroy` seconds after start.
class destroyingobj : public engine::Component {
 public:
  float timetodestroy = 1;
  void Start() override;
  static void Reflect(engine::Reflector<destroyingobj>& r) { r.Field("timetodestroy", &destroyingobj::timetodestroy); }
};

// Keeps its object on the object tagged "Player".
class groundtrail : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<groundtrail>&) {}

 private:
  engine::Ref<engine::GameObject> player_;
};

class ReturnDistance : public engine::Component {
 public:
  int distance = 0;
  static void Reflect(engine::Reflector<ReturnDistance>& r) { r.Field("distance", &ReturnDistance::distance); }
};

// Works out the whole-number height between `return_object` and itself at start.
class EndDistance : public engine::Component {
 public:
  engine::Ref<engine::GameObject> return_object;
  int distance = 0;
  void Start() override;
  static void Reflect(engine::Reflector<EndDistance>& r) {
    r.Field("return_object", &EndDistance::return_object);
    r.Field("distance", &EndDistance::distance);
  }
};

// A popup or an effect that rises and grows for a moment after it appears (score popups, the
// pickup ring).
class RiseAndFade : public engine::Component {
 public:
  float rise = 120;     // units its local position climbs
  float grow = 1;       // scale factor reached
  float duration = 0.8f;
  void Start() override;
  static void Reflect(engine::Reflector<RiseAndFade>& r) {
    r.Field("rise", &RiseAndFade::rise);
    r.Field("grow", &RiseAndFade::grow);
    r.Field("duration", &RiseAndFade::duration);
  }
};

// Shows the task line of the level being played (one per level template, in level order).
class LevelTask : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  std::vector<std::string> tasks;
  void Start() override;
  static void Reflect(engine::Reflector<LevelTask>& r) {
    r.Field("label", &LevelTask::label);
    r.Field("tasks", &LevelTask::tasks);
  }
};

// Glide's home screen: the level label and the start button.
class MainMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> coinText;
  int levelScene = 10;
  void Awake() override;
  void Start() override;
  void StartGame();
  static void Reflect(engine::Reflector<MainMenu>& r) {
    r.Field("LevelText", &MainMenu::LevelText);
    r.Field("coinText", &MainMenu::coinText);
    r.Field("levelScene", &MainMenu::levelScene);
    r.Method("StartGame", &MainMenu::StartGame);
  }
};

}  // namespace GameGlide
