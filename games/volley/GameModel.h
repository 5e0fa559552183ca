#pragma once
#include <string>

#include "engine/content/Reflect.h"

namespace GameVolley {

// The five modes. Menus and unlocks list the extra ones as GoodPeople, Grenade, AvoidPlayer, Task.
enum class GameModel { Normal = 0, GoodPeople = 1, AvoidPlayer = 2, Grenade = 3, Task = 4 };

// "Normal", "GoodPeople", "AvoidPlayer", "Grenade", "Task": the prefix of the mode's scene names.
std::string ModeName(GameModel m);

}  // namespace GameVolley

GB_ENUM(GameVolley::GameModel, {"Normal", GameVolley::GameModel::Normal}, {"GoodPeople", GameVolley::GameModel::GoodPeople},
        {"AvoidPlayer", GameVolley::GameModel::AvoidPlayer}, {"Grenade", GameVolley::GameModel::Grenade},
        {"Task", GameVolley::GameModel::Task})
