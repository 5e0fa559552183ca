#include "app/Window.h"

#include <cstdio>

#include "ads/HostService.h"
#include "engine/core/Engine.h"
#include "engine/core/LocalDateTime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/platform/Window.h"
#ifndef GAMEBOX_NO_DESKTOP_OVERLAY
#include "ads/desktop_overlay/DesktopOverlay.h"
#define GAMEBOX_DESKTOP_OVERLAY 1
#endif

namespace app {

int RunWindow(engine::Engine& e, const Options& o) {
  if (!engine::HasDisplay()) {
    std::fprintf(stderr, "gamebox: %s\n", engine::NoDisplayMessage().c_str());
    return 2;
  }
#ifdef GAMEBOX_DESKTOP_OVERLAY
  // The simulated channel SDK draws its ads, placeholders and toasts over the game.
  ads::EnableDesktopOverlay(e);
#endif
  engine::WindowOptions w;
  w.width = o.windowW;
  w.height = o.windowH;
  w.screenshotPath = o.screenshot;
  w.screenshotAt = o.screenshotAt;
  // A screenshot, a recorded session and the replay of one run on the fixed frame time: the frame
  // count defines the time, so the same frames are seen on every machine.
  auto* script = e.FindService<engine::ScriptedInput>();
  if (!o.screenshot.empty() || !o.recordFile.empty() || (script && script->replaysHostAnswers())) w.fixedDt = o.fixedDt;
  if (o.seconds >= 0) w.maxSeconds = o.seconds;
  return engine::RunWindowed(e, w);
}

namespace {

// Connects the host's answer delivery and the desktop ad overlay to the recorder once they exist,
// at the start of each frame before any other service. They are not made here: made earlier than
// usual they would take their hook turn before others of the same order, which the replay would not.
class RecordHooks : public engine::EngineService {
 public:
  explicit RecordHooks(engine::Engine& e) : e_(e) {}
  engine::FrameSlot frameSlot() const override { return engine::FrameSlot::RecordHooks; }
  void BeginFrame() override {
    if (!recorder) return;
    engine::SessionRecorder* r = recorder;
    if (auto* host = e_.FindService<ads::HostService>(); host && !host->onAnswer)
      host->onAnswer = [r](const engine::HostMessage& m) {
        r->Add({{"answer", {{"object", m.object}, {"method", m.method}, {"payload", m.payload}}}});
      };
#ifdef GAMEBOX_DESKTOP_OVERLAY
    if (auto* overlay = e_.FindService<ads::DesktopOverlay>(); overlay && !overlay->onTake)
      overlay->onTake = [r](bool all) { r->Add({{"overlay", all ? "blocked" : "taken"}}); };
#endif
  }
  engine::SessionRecorder* recorder = nullptr;

 private:
  engine::Engine& e_;
};

}  // namespace

bool StartRecording(engine::Engine& e, const Options& o, std::string& error) {
  // What the window would work out later is settled now, so the header holds it for the replay.
  if (!e.settings.Has("clock")) e.settings.Set("clock", engine::LocalDateTime::SystemNow().ToString());
  engine::ApplyDesktopLanguage(e);
  engine::RecordHeader h;
  h.seed = o.seed;
  h.fixedDt = o.fixedDt;
  h.screenW = o.screenW;
  h.screenH = o.screenH;
  h.windowW = o.windowW;
  h.windowH = o.windowH;
  h.scene = o.scene;
  h.settings = e.settings.values;
  h.sets = o.sets;
  auto& rec = e.Service<engine::SessionRecorder>();
  if (!rec.Open(o.recordFile, h, error)) return false;
  engine::SessionRecorder* r = &rec;
  e.Service<engine::SdlInput>().record = [r](nlohmann::json ev) { r->Add(std::move(ev)); };
  if (auto* script = e.FindService<engine::ScriptedInput>())
    script->onApplied = [r](const nlohmann::json& ev) {
      // A replayed record's answers are written where the host service delivers them.
      if (!ev.contains("answer")) r->Add(ev);
    };
  e.Service<RecordHooks>().recorder = r;
  return true;
}

void FinishRecording(engine::Engine& e, const Options& o) {
  auto* rec = e.FindService<engine::SessionRecorder>();
  if (!rec) return;
  const long events = rec->events();
  if (rec->Finish())
    std::fprintf(stderr, "gamebox: recorded %ld events in %ld frames to %s\n", events, e.time.frameCount, o.recordFile.c_str());
}

}  // namespace app
