/*
 * Lays out a compliance panel and closes it again. Adapt copies the first authored configuration
 * into config, fills the background, text and close button from it, and ends with AdaptArea, where
 * each kind of panel insets its own text area through Inset. These steps all read config, so it
 * has to be set first.
 */
#include "ads/quor/QuorPanel.h"

#include "ads/quor/QuorLayout.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Debug;

namespace {

// The size, in canvas units, of the launcher's canvas; the screen when there is none.
engine::Vector2 LauncherCanvasSize() {
  if (engine::GameObject* tools = engine::GameObject::Find("QuorTools"))
    if (auto* rt = dynamic_cast<engine::RectTransform*>(tools->transform())) {
      // Brings the layout up to date before rect() is read; an empty rectangle falls through to
      // the screen size.
      rt->SyncLayout();
      const engine::Rect r = rt->rect();
      if (r.width > 0 && r.height > 0) return {r.width, r.height};
    }
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

void QuorPanel::Adapt() {
  // Without a configuration the error is logged and the layout goes on with the default one: empty
  // text, black, zero margins.
  if (!configs.empty()) config = configs.front();
  else Debug::LogError("QuorPanel " + gameObject()->name + ": no configuration authored");
  engine::Object::DontDestroyOnLoad(gameObject());

  if (engine::Image* background = panel.get()) {
    background->sprite = config.panel;
    // Has to come before rect() is read below, because the scale is worked out from the size set
    // here.
    background->SetNativeSize();
    const bool landscape = engine::Screen::height() < engine::Screen::width();
    const engine::Rect r = background->rectTransform()->rect();
    const float scale = quor::BackgroundScale(landscape, LauncherCanvasSize(), {r.width, r.height});
    if (scale != 1) background->transform()->localScale = {scale, scale, 1};
  }
  if (engine::Text* text = content.get()) {
    text->color = config.color == QuorWordColor::WHITE ? engine::Color::white() : engine::Color::black();
    text->SetText(config.content);
  }
  if (engine::Image* button = close.get()) {
    button->sprite = config.close;
    button->SetNativeSize();
  }
  AdaptArea();
}

void QuorPanel::Inset(engine::RectTransform* area) const {
  // Stretch takes left, bottom, right, top, which is not the order in which the configuration
  // declares its margins.
  if (area)
    area->Stretch(static_cast<float>(config.left), static_cast<float>(config.bottom), static_cast<float>(config.right),
                  static_cast<float>(config.top));
}

void QuorPanel::ClosePanel() {
  // By its tag: a switched-off camera is not the main one to Camera::main.
  if (engine::GameObject* go = engine::GameObject::FindWithTag("MainCamera"))
    if (auto* camera = go->GetComponent<engine::Camera>()) camera->SetEnabled(true);
  // Hidden, not destroyed, so that QuorTools::Show can switch the same object on again.
  gameObject()->SetActive(false);
}

void QuorPrivacyPolicy::AdaptArea() { Inset(maskView.get()); }

void QuorAgeAppropriate::AdaptArea() {
  if (engine::Text* text = content.get()) Inset(text->rectTransform());
}
