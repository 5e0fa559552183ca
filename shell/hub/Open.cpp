/*
 * Opens the hub after a scaled wait, resetting the time scale first because a leftover 0 would
 * stall it.
 */
#include "shell/hub/Open.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "shell/hub/GameDefine.h"

engine::Coroutine Open::Start1() {
  engine::Time::SetTimeScale(1);
  co_await engine::WaitForSeconds(2);  // scaled time
  engine::SceneManager::LoadScene(GameDefine::GameBox);
}
