// Components of the daily sign-in panel.
#include "engine/content/Reflect.h"
#include "shell/signin/DailyAwardFrame.h"

GB_REGISTER(DailyAwardFrame, "DailyAwardFrame");
GB_REGISTER(DailyAwardOpen, "DailyAwardOpen");

static const bool gb_signin_reset = [] {
  engine::Engine::AddResetHook([] { DailyAwardFrame::clock = nullptr; });
  return true;
}();
