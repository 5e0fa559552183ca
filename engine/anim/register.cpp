// Registers the animation components so that scenes and templates can use them, and the canonical
// form of animator controllers and clips (content/anim/) through their records.
#include "engine/anim/AnimRecords.h"
#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/content/ContentFormat.h"

GB_REGISTER(engine::Animator, "Animator");

namespace {
const bool kAnimFormat = [] {
  engine::RegisterContentFormat("anim/", [](const engine::json& in, const std::string& label, engine::json& out,
                                            std::vector<std::string>& errors) {
    std::string error;
    bool ok;
    if (engine::IsControllerJson(in)) {
      engine::AnimControllerRecord r;
      ok = engine::ReadAnimRecord(in, r, error);
      if (ok) out = engine::FieldCodec<engine::AnimControllerRecord>::Write(r);
    } else {
      engine::AnimClipRecord r;
      ok = engine::ReadAnimRecord(in, r, error);
      if (ok) out = engine::FieldCodec<engine::AnimClipRecord>::Write(r);
    }
    if (!ok) errors.push_back(label + ": " + error);
    return ok;
  });
  return true;
}();
}  // namespace
