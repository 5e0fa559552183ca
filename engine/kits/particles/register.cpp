// The particle kit's component.
#include "engine/content/Reflect.h"
#include "engine/kits/particles/ParticleBurst.h"

GB_REGISTER(engine::ParticleBurst, "Engine.ParticleBurst");
