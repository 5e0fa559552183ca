// Motion pieces that screens place: dialogs popping in, buttons squashing, idle motion, the view
// making room for a result panel.
#include "engine/content/Reflect.h"
#include "shell/motion/Motion.h"

GB_REGISTER(PopIn, "PopIn");
GB_REGISTER(ButtonSquash, "ButtonSquash");
GB_REGISTER(IdleMotion, "IdleMotion");
GB_REGISTER(ViewAbove, "ViewAbove");
