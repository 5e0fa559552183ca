#include "games/dash/DashLayers.h"

#include "engine/physics3d/Physics.h"

namespace Dash {

void SetUpLayers() {
  engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRunnerLayer);
  engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRagdollLayer);
  engine::Physics::IgnoreLayerCollision(kRagdollLayer, kObstacleLayer);
}

}  // namespace Dash
