// The rope kit's components.
#include "engine/content/Reflect.h"
#include "engine/kits/rope/Rope.h"
#include "engine/kits/rope/RopeRenderer.h"

// Makes both components available to content under these type names.
GB_REGISTER(engine::Rope, "Engine.Rope");
GB_REGISTER(engine::RopeRenderer, "Engine.RopeRenderer");
