// Registers the figure components so that scenes and templates can use them.
#include "engine/anim/Figure2D.h"
#include "engine/anim/Figure3D.h"
#include "engine/content/Codecs.h"

GB_REGISTER(engine::Figure2D, "Figure2D");
GB_REGISTER(engine::Figure3D, "Figure3D");
