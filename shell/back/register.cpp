// The back key's shared piece and the quit dialog.
#include "engine/content/Reflect.h"
#include "shell/back/BackKey.h"
#include "shell/back/QuitDialog.h"

GB_REGISTER(BackKey, "BackKey");
GB_REGISTER(BackKeyTaken, "BackKeyTaken");
GB_REGISTER(QuitDialog, "QuitDialog");
