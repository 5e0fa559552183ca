// The ad layer's components.
#include "ads/AdsMgr.h"
#include "ads/AdsMgr1.h"
#include "ads/OpenAdsMgr.h"
#include "engine/content/Reflect.h"

// Pairs each ad component class with the name it is registered under.
GB_REGISTER(AdsMgr, "AdsMgr");
GB_REGISTER(AdsMgr1, "AdsMgr1");
GB_REGISTER(open::AdsMgr, "open.AdsMgr");
