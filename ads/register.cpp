// The ad layer's components.
#include "ads/AdsMgr.h"
#include "engine/content/Reflect.h"

GB_REGISTER(AdsMgr, "AdsMgr");
