#pragma once
// The app's own quit dialog ("确定要退出游戏吗？"), asked by the back key on the hub: "退出"
// quits, "取消" (or back again) closes it. One instance, made from the template "Hub/QuitDialog"
// under the hub manager on first use, so it survives scene loads with it.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

class QuitDialog : public engine::Component {
 public:
  static engine::Ref<QuitDialog> ins;

  // Shows the dialog (made on first use); null when the template cannot be loaded.
  static QuitDialog* Open();
  // The dialog when it is showing, else null.
  static QuitDialog* Shown();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Confirm();  // "退出"
  void Hide();     // "取消"

  static void Reflect(engine::Reflector<QuitDialog>& r) {
    r.Method("Confirm", &QuitDialog::Confirm);
    r.Method("Hide", &QuitDialog::Hide);
  }
};
