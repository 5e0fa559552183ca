#pragma once
// Physics layers of Dash's stages. Runners carry one trigger capsule on their root (the layer
// "Runner"); their limbs (layer "Ragdoll") are solid, so a knocked-down runner falls onto the
// course; obstacles are triggers on the layer the computer runners look for.
namespace Dash {

constexpr int kRunnerLayer = 8;
constexpr int kRagdollLayer = 9;
constexpr int kObstacleLayer = 10;
constexpr int kFloorLayer = 11;  // the course's solid blocks: only the limbs land on them

// Runners never touch each other or the floor, and limbs only meet the floor and scenery.
void SetUpLayers();

}  // namespace Dash
