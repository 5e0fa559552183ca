#include "shell/hub/GameDefine.h"

#include "engine/core/Engine.h"
#include "engine/net/Url.h"

std::string GameDefine::UrlGameBoxId() {
  std::string host = engine::Engine::Current().settings.GetString("listServiceHost");
  if (host.empty()) return "";
  // A host written without a scheme ("127.0.0.1:8443") is taken as https.
  return engine::JoinUrl(host, GameBoxListPath);
}
