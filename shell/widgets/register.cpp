// The small shared widgets: launcher, ad controls, mute switch, music player, backgrounds and
// the unlock control.
#include "engine/content/Reflect.h"
#include "shell/widgets/AdWidgets.h"
#include "shell/widgets/BackgroundManager.h"
#include "shell/widgets/ItemToUnLock.h"
#include "shell/widgets/Main.h"
#include "shell/widgets/MusicManager.h"
#include "shell/widgets/ShowFlo.h"
#include "shell/widgets/SoundCtr.h"

GB_REGISTER(Main, "Main");
GB_REGISTER(OpenSetting, "OpenSetting");
GB_REGISTER(SdkEvent, "SdkEvent");
GB_REGISTER(patch, "patch");
GB_REGISTER(SdkController, "SdkController");
GB_REGISTER(ShowFlo, "ShowFlo");
GB_REGISTER(SoundCtr, "SoundCtr");
GB_REGISTER(MusicManager, "MusicManager");
GB_REGISTER(BackgroundManager, "BackgroundManager");
GB_REGISTER(CustomGradient, "CustomGradient");
GB_REGISTER(ItemToUnLock, "ItemToUnLock");
