#pragma once
// The kit's launcher: a canvas object named "QuorTools" that opens the privacy policy and the
// age-appropriateness tips panels (its buttons, QuorBtn, send it "ShowPrivacyPolicy" and
// "ShowAgeAppropriateTips"). One launcher lives at a time and survives scene loads; its canvas
// matches width or height by the screen's longer side (quor::LauncherMatch). Each panel is made
// from its template on first use, stretched over the launcher, and shown again on later uses.
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class QuorTools : public engine::Component {
 public:
  engine::Prefab privacyPolicy;
  engine::Prefab AgeAppropriateTips;
  engine::Ref<engine::GameObject> privacyPolicyObj;
  engine::Ref<engine::GameObject> AgeAppropriateTipsObj;

  void Awake() override;
  void ShowPrivacyPolicy();
  void ShowAgeAppropriateTips();

  static void Reflect(engine::Reflector<QuorTools>& r) {
    r.Field("privacyPolicy", &QuorTools::privacyPolicy);
    r.Field("AgeAppropriateTips", &QuorTools::AgeAppropriateTips);
    r.Method("ShowPrivacyPolicy", &QuorTools::ShowPrivacyPolicy);
    r.Method("ShowAgeAppropriateTips", &QuorTools::ShowAgeAppropriateTips);
  }

 private:
  void Show(const engine::Prefab& prefab, engine::Ref<engine::GameObject>& obj);
};
