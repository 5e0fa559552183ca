/*
 * Hides a panel from a button on the same object or through a direct call to Close.
 */
#include "shell/hub/PanelClose.h"

#include "engine/ui/Selectable.h"

void PanelClose::Start() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { Close(); });
}

void PanelClose::Close() {
  // Resolved at each call; an explicit target wins over the parent.
  engine::GameObject* t = target ? target.get() : (transform()->parent() ? transform()->parent()->gameObject() : nullptr);
  if (t) t->SetActive(false);
}
