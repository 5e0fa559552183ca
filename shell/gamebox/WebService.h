#pragma once
// The engine's web request service: one NetService per engine, polled once a frame before the
// components start and update, so a request that completes in a frame is seen by the coroutines
// of that same frame. The frame never waits on the network: Poll() only lets libcurl move the
// transfers forward without blocking.
//
// Settings (engine settings, seconds): "connectTimeout" (default 5), "totalTimeout" (default 10),
// "trustedCaFile" (an extra certificate authority file; verification is always on).
#include "engine/core/Engine.h"
#include "engine/net/NetService.h"

class WebService : public engine::EngineService {
 public:
  explicit WebService(engine::Engine& e);
  engine::FrameSlot frameSlot() const override { return engine::FrameSlot::WebAnswers; }
  void BeginFrame() override;

  engine::NetService& net() { return net_; }
  // The settings read from the engine's settings, with the defaults filled in.
  static engine::NetSettings FromSettings(const engine::Settings& s);

 private:
  engine::Engine& engine_;
  engine::NetService net_;
};
