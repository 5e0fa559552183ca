// Components of the daily sign-in panel.
#include "engine/content/Reflect.h"
#include "shell/signin/DailyAwardFrame.h"

GB_REGISTER(DailyAwardFrame, "DailyAwardFrame");
GB_REGISTER(DailyAwardOpen, "DailyAwardOpen");
