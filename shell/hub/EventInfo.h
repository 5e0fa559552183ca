#pragma once
// Identifiers of the events carried by the event centre.
#include <cstdint>
#include <string>

enum class EventInfo : int32_t {
  NONE = 0,
  OnTranslationToHome = 1,  // just before the hub scene loads; games' persistent objects go away
  HideExitCanvas = 2,       // bool: show (true) or hide the hub manager's exit canvas
  ShowToast = 3,            // string: a toast text
  OnRefreshMainLayout = 4,
  OnTranslationToPL = 5,
};

// The enumerator's name, as error messages show it ("ShowToast").
std::string EventInfoName(EventInfo e);
