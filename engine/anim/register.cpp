// Registers the animation components so that scenes and templates can use them.
#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"

GB_REGISTER(engine::Animator, "Animator");
