// The shell's layout pieces for the games' screens.
#include "engine/content/Reflect.h"
#include "shell/layout/BannerStrip.h"
#include "shell/layout/CameraFitWidth.h"

GB_REGISTER(BannerStrip, "BannerStrip");
GB_REGISTER(CameraFitWidth, "CameraFitWidth");
