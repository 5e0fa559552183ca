// The content checker: loads every scene of the build list and every template under
// content/prefabs, runs each scene headless for a few seconds, and fails on any content error
// (unknown type or field, bad value, dangling reference), unhandled error, or a character that no
// font of the text font chain has (it would show as a box).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace {
// Measures every text of the scene, shown or not, so a character that no font has is reported.
void MeasureTexts() {
  for (engine::Text* t : engine::FindObjectsOfType<engine::Text>(true)) (void)t->preferredWidth();
}
}  // namespace

int main(int argc, char** argv) {
  std::string content = argc > 1 ? argv[1] : GAMEBOX_CONTENT_DIR;
  double seconds = argc > 2 ? std::stod(argv[2]) : 3.0;
  engine::Debug::SetConsole(false);
  int failures = 0;
  std::vector<std::string> problems;
  int sink = engine::Debug::AddSink([&](const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Error &&
        (e.message.rfind("content error:", 0) == 0 || e.message.rfind("unhandled error", 0) == 0 ||
         e.message.rfind("fonts: no glyph", 0) == 0))
      problems.push_back(e.message);
  });
  std::vector<engine::BuildEntry> scenes;
  {
    engine::EngineConfig cfg;
    cfg.contentDir = content;
    engine::Engine e(cfg);
    std::string err;
    if (!e.buildList.Load(content, err)) {
      std::fprintf(stderr, "content check: %s\n", err.c_str());
      return 1;
    }
    scenes = e.buildList.entries();
  }
  for (auto& s : scenes) {
    problems.clear();
    engine::EngineConfig cfg;
    cfg.contentDir = content;
    engine::Engine e(cfg);
    e.settings.Set("host", "none");
    e.Boot(s.name);
    e.RunSeconds(seconds);
    MeasureTexts();
    if (!problems.empty()) {
      ++failures;
      std::printf("FAIL scene %s #%d\n", s.name.c_str(), s.number);
      for (auto& p : problems) std::printf("  %s\n", p.c_str());
    } else {
      std::printf("ok   scene %s #%d\n", s.name.c_str(), s.number);
    }
  }
  std::error_code ec;
  std::filesystem::path prefabs = std::filesystem::path(content) / "prefabs";
  if (std::filesystem::is_directory(prefabs, ec))
    for (auto& f : std::filesystem::recursive_directory_iterator(prefabs)) {
      if (f.path().extension() != ".json") continue;
      std::string rel = std::filesystem::relative(f.path(), prefabs).replace_extension().string();
      problems.clear();
      engine::EngineConfig cfg;
      cfg.contentDir = content;
      engine::Engine e(cfg);
      e.settings.Set("host", "none");
      engine::Prefab p = engine::Resources::LoadPrefab(rel);
      if (p) engine::Instantiate(p);
      else problems.push_back("cannot load the template");
      e.RunFrames(10);
      MeasureTexts();
      if (!problems.empty()) {
        ++failures;
        std::printf("FAIL template %s\n", rel.c_str());
        for (auto& pr : problems) std::printf("  %s\n", pr.c_str());
      } else {
        std::printf("ok   template %s\n", rel.c_str());
      }
    }
  engine::Debug::RemoveSink(sink);
  std::printf("content check: %zu scenes, %d failures\n", scenes.size(), failures);
  return failures ? 1 : 0;
}
