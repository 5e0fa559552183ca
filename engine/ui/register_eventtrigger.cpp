// Registers the press-and-release trigger so that scenes can bind it.
#include "engine/ui/EventTrigger.h"

GB_REGISTER(engine::EventTrigger, "EventTrigger");
