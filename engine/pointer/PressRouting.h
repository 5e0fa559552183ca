#pragma once
// The press, drag and release of the primary pointer, shared by the 2D and 3D pointer services:
// on a press that no UI element takes, `pick` names the object under the pointer, whose
// components get OnMouseDown; while held that object gets OnMouseDrag each frame, and on release
// OnMouseUp, wherever the pointer then is.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void RoutePointerPress(Engine& e, Ref<GameObject>& pressed, const std::function<GameObject*()>& pick);

}  // namespace engine
