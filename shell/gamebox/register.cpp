// Components of the hub screen.
#include "engine/content/Reflect.h"
#include "shell/gamebox/UIGameBox.h"

GB_REGISTER(UIGameBox, "UIGameBox");
GB_REGISTER(UIGameBox::BoxIdDesc, "BoxIdDesc");
GB_REGISTER(UIGameBox::BoxIdDescItem, "BoxIdDescItem");

