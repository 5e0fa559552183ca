/*
 * Switches off contact between chosen pairs of Dash's layers; without the runner and ragdoll pair,
 * limbs could set off the runners' own trigger capsules.
 */
#include "games/dash/DashLayers.h"

#include "engine/physics3d/Physics.h"

namespace Dash {

void SetUpLayers() {
  engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRunnerLayer);
  engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRagdollLayer);
  engine::Physics::IgnoreLayerCollision(kRagdollLayer, kObstacleLayer);
  engine::Physics::IgnoreLayerCollision(kRunnerLayer, kFloorLayer);
  engine::Physics::IgnoreLayerCollision(kObstacleLayer, kFloorLayer);
}

}  // namespace Dash
