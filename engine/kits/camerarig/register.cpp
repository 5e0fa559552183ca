// Registers the camera rig's components so that scenes and templates can use them.
#include "engine/content/Codecs.h"
#include "engine/kits/camerarig/BezierPath.h"
#include "engine/kits/camerarig/CameraRig.h"

GB_REGISTER(engine::BezierPath, "BezierPath");
GB_REGISTER(engine::PathFollower, "PathFollower");
GB_REGISTER(engine::CameraTargetGroup, "CameraTargetGroup");
GB_REGISTER(engine::VirtualCamera, "VirtualCamera");
GB_REGISTER(engine::CameraBrain, "CameraBrain");
