#pragma once
// A button of the kit: on a menu (UGUI, a screen button it binds itself to) or on a 3D object
// (COLLISION, hit by a ray from the main camera through the pointer when it is pressed). An AGE
// button opens the age-appropriateness tips and a PRIVACY button the privacy policy, through the
// launcher object "QuorTools"; the other kinds do nothing here.
#include <cstdint>
#include <string>

#include "ads/quor/QuorTypes.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class QuorBtn : public engine::Component {
 public:
  enum class BtnType : std::int32_t { AGE = 0, PRIVACY = 1, AD_CLICK_EVENT = 2, ACCOMPANYING = 3 };
  enum class UseType : std::int32_t { UGUI = 0, COLLISION = 1 };

  // Carried for the kit's other set-ups; no behaviour here.
  QuorType::Channel channel = QuorType::Channel::NONE;
  bool isActive = true;
  std::string key;
  std::string callBack;

  BtnType btnType = BtnType::AGE;
  UseType useType = UseType::UGUI;

  void Start() override;
  void Update() override;
  // What a press does.
  void OnPress();

  static void Reflect(engine::Reflector<QuorBtn>& r) {
    r.Field("channel", &QuorBtn::channel);
    r.Field("isActive", &QuorBtn::isActive);
    r.Field("btnType", &QuorBtn::btnType);
    r.Field("useType", &QuorBtn::useType);
    r.Field("key", &QuorBtn::key);
    r.Field("callBack", &QuorBtn::callBack);
  }
};

GB_ENUM(QuorBtn::BtnType, {"AGE", QuorBtn::BtnType::AGE}, {"PRIVACY", QuorBtn::BtnType::PRIVACY},
        {"AD_CLICK_EVENT", QuorBtn::BtnType::AD_CLICK_EVENT}, {"ACCOMPANYING", QuorBtn::BtnType::ACCOMPANYING})
GB_ENUM(QuorBtn::UseType, {"UGUI", QuorBtn::UseType::UGUI}, {"COLLISION", QuorBtn::UseType::COLLISION})
