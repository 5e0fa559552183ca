#include "shell/hub/GameDefine.h"

#include "engine/core/Engine.h"

std::string GameDefine::UrlGameBoxId() {
  std::string host = engine::Engine::Current().settings.GetString("listServiceHost");
  if (host.empty()) return "";
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + GameBoxListPath;
}
