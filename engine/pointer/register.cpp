// Pointer presses on colliders come with the first collider of each physics world.
#include "engine/core/Companions.h"
#include "engine/core/Engine.h"
#include "engine/pointer/MouseEvents2D.h"
#include "engine/pointer/MouseEvents3D.h"

namespace {

const bool registered = [] {
  engine::AddCompanion("collider2d", [](engine::Engine& e) { e.Service<engine::MouseEvents2D>(); });
  engine::AddCompanion("collider3d", [](engine::Engine& e) { e.Service<engine::MouseEvents3D>(); });
  return true;
}();

}  // namespace
