// Components of the hub spine.
#include "engine/content/Reflect.h"
#include "shell/hub/GameAudioController.h"
#include "shell/hub/GameBoxManager.h"
#include "shell/hub/Open.h"
#include "shell/hub/PanelClose.h"
#include "shell/hub/SceneFade.h"
#include "shell/hub/UiClickSound.h"

// The type and its registered name are given separately, so the class can be renamed while the
// string stays.
GB_REGISTER(Open, "Open");
GB_REGISTER(GameBoxManager, "GameBoxManager");
// Toast and ExitToMain are both declared in GameBoxManager.h.
GB_REGISTER(Toast, "Toast");
GB_REGISTER(ExitToMain, "ExitToMain");
GB_REGISTER(GameAudioController, "GameAudioController");
// Declared in GameAudioController.h.
GB_REGISTER(UserPrivacy, "UserPrivacy");
GB_REGISTER(PanelClose, "PanelClose");
GB_REGISTER(SceneFade, "SceneFade");
GB_REGISTER(UiClickSound, "UiClickSound");
