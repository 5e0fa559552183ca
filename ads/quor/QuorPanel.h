#pragma once
// The kit's compliance panels: the privacy policy and the age-appropriateness tips. Each is laid
// out from an authored configuration (text, background and close images, margins, text colour)
// when it is created, and fits its background to the "QuorTools" canvas it is opened on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

enum class QuorWordColor : std::int32_t { BLACK = 0, WHITE = 1 };

// One panel's configuration.
struct QuorPanelConfig {
  std::string content;       // the panel's text
  engine::Sprite close;      // the close button's image
  engine::Sprite panel;      // the background image
  std::int32_t top = 0;      // margins of the text area inside the background, in layout units
  std::int32_t bottom = 0;
  std::int32_t right = 0;
  std::int32_t left = 0;
  QuorWordColor color = QuorWordColor::BLACK;

  static void Reflect(engine::Reflector<QuorPanelConfig>& r) {
    r.Field("content", &QuorPanelConfig::content);
    r.Field("close", &QuorPanelConfig::close);
    r.Field("panel", &QuorPanelConfig::panel);
    r.Field("top", &QuorPanelConfig::top);
    r.Field("bottom", &QuorPanelConfig::bottom);
    r.Field("right", &QuorPanelConfig::right);
    r.Field("left", &QuorPanelConfig::left);
    r.Field("color", &QuorPanelConfig::color);
  }
};
// The configurations of the two panels have no fields of their own.
using QuorPrivacyPolicyConfig = QuorPanelConfig;
using QuorAgeAppropriateConfig = QuorPanelConfig;

class QuorPanel : public engine::Component {
 public:
  // Authored configurations; the first is the one used.
  std::vector<QuorPanelConfig> configs;
  QuorPanelConfig config;
  engine::Ref<engine::Text> content;
  engine::Ref<engine::Image> panel;
  engine::Ref<engine::Image> close;

  void Awake() override { Adapt(); }

  // Lays the panel out from its configuration (see QuorPanel.cpp); run when the panel is created.
  void Adapt();
  // Enables the main camera and hides the panel.
  void ClosePanel();

  static void Reflect(engine::Reflector<QuorPanel>& r) {
    r.Field("configs", &QuorPanel::configs);
    r.Field("content", &QuorPanel::content);
    r.Field("panel", &QuorPanel::panel);
    r.Field("close", &QuorPanel::close);
    r.Method("ClosePanel", &QuorPanel::ClosePanel);
  }

 protected:
  // Insets `area` into its parent by the configuration's margins: right and top from the
  // top-right corner, left and bottom from the bottom-left corner.
  void Inset(engine::RectTransform* area) const;
  // The panel's own step after the shared layout.
  virtual void AdaptArea() {}
};

class QuorPrivacyPolicy : public QuorPanel {
 public:
  engine::Ref<engine::RectTransform> maskView;  // the scrolling text area's mask
  static void Reflect(engine::Reflector<QuorPrivacyPolicy>& r) {
    r.Base<QuorPanel>();
    r.Field("maskView", &QuorPrivacyPolicy::maskView);
  }

 protected:
  void AdaptArea() override;
};

class QuorAgeAppropriate : public QuorPanel {
 public:
  static void Reflect(engine::Reflector<QuorAgeAppropriate>& r) { r.Base<QuorPanel>(); }

 protected:
  void AdaptArea() override;
};

GB_ENUM(QuorWordColor, {"BLACK", QuorWordColor::BLACK}, {"WHITE", QuorWordColor::WHITE})
