// libFuzzer target: any bytes as the list service's answer, through the hub screen's merge as the
// hub runs it (the screen built from its real template, with the ad and hub managers).
//
// Nothing may crash, and whatever the answer says the screen ends with exactly one button per
// authored game, in authored order, each shown exactly as its merged state says; the games' ids
// and scenes never change (only names and states come from the answer).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "shell/gamebox/UIGameBox.h"

namespace {

struct Hub {
  engine::Engine engine;
  UIGameBox* screen = nullptr;
  UIGameBox::BoxIdDesc authored;

  Hub() {
    engine::Debug::SetConsole(false);
    std::string error;
    if (!engine.buildList.Load(engine.config.contentDir, error)) std::abort();
    engine::Instantiate(engine::Resources::LoadPrefab("SDKManager"));
    engine::Instantiate(engine::Resources::LoadPrefab("Hub/GameBoxManager"));
    engine::GameObject* root = engine::Instantiate(engine::Resources::LoadPrefab("Hub/GameBoxScreen"));
    screen = root ? root->GetComponentInChildren<UIGameBox>() : nullptr;
    if (!screen || screen->boxIdDesc.items.empty()) std::abort();
    authored = screen->boxIdDesc;
    engine.Frame(1.f / 60);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One hub for the whole run; it is left to the end of the process on purpose.
  static Hub* hub = new Hub();
  UIGameBox& s = *hub->screen;
  s.boxIdDesc = hub->authored;
  s.OnRefreshLayout(std::string(reinterpret_cast<const char*>(data), size), true);

  const auto& items = s.boxIdDesc.items;
  if (items.size() != hub->authored.items.size() || s.buttons().size() != items.size()) std::abort();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& b = s.buttons()[i];
    if (!b || b->activeSelf() != items[i].state) std::abort();
    if (items[i].id != hub->authored.items[i].id || items[i].sceneName != hub->authored.items[i].sceneName)
      std::abort();
  }
  hub->engine.Frame(1.f / 60);  // the replaced buttons go at the end of the frame
  if (hub->engine.unhandledErrors != 0) std::abort();
  return 0;
}
