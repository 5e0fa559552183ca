#include "shell/gamebox/WebService.h"

#include <exception>

#include "engine/core/Debug.h"

using namespace engine;

NetSettings WebService::FromSettings(const Settings& s) {
  NetSettings n;
  // NetService replaces a time-out that is not a positive number by its default, so a setting of
  // 0 or a negative value can never turn the time-out off.
  n.connectTimeout = s.GetNumber("connectTimeout", n.connectTimeout);
  n.totalTimeout = s.GetNumber("totalTimeout", n.totalTimeout);
  n.trustedCaFile = s.GetString("trustedCaFile");
  return n;
}

WebService::WebService(Engine& e) : engine_(e), net_(FromSettings(e.settings)) {}

void WebService::BeginFrame() {
  // Completion callbacks run from here; one that fails is reported like a failing component hook
  // and the frame goes on (the other callbacks have run already).
  try {
    net_.Poll();
  } catch (const std::exception& ex) {
    engine_.ReportUnhandled("web request callback", ex.what());
  } catch (...) {
    engine_.ReportUnhandled("web request callback", "unknown error");
  }
}
