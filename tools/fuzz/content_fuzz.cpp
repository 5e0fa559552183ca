// libFuzzer target: any bytes as one content file, read by the loader as the program reads it.
// The input's first line is "PATH [SCENE]": PATH is a JSON file of the content folder (a scene,
// a template, an animation, build.json, sorting_layers.json or a data record) whose text is
// replaced by the rest of the input; SCENE, if given, is the scene the program then boots into.
// Without a scene, a template is instantiated, an animation loaded as a controller and as a clip,
// a data record read as JSON and with its folder; build.json and sorting_layers.json boot the
// program. A few frames run after that.
//
// The content folder is copied once to a scratch folder; each input replaces one file there and
// puts the original back afterwards. Nothing may crash or abort, and a broken file is a content
// error (or a refused build list), never an unhandled error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace {

struct Copy {
  fs::path dir;
  std::set<std::string> files;  // the JSON files an input may replace, relative to `dir`

  Copy() {
    engine::Debug::SetConsole(false);
    dir = fs::temp_directory_path() / ("gamebox-content-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(GAMEBOX_CONTENT_DIR, dir, fs::copy_options::recursive);
    for (auto& f : fs::recursive_directory_iterator(dir))
      if (f.is_regular_file() && f.path().extension() == ".json") files.insert(fs::relative(f.path(), dir).string());
  }
};

Copy* g_copy = nullptr;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Content path of a file without its folder prefix and extension: "prefabs/Hub/X.json" -> "Hub/X".
std::string ContentPath(const std::string& rel, const std::string& folder) {
  std::string p = rel.substr(folder.size());
  return p.substr(0, p.size() - 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Copy* copy = [] {
    g_copy = new Copy();
    std::atexit([] { std::error_code ec; fs::remove_all(g_copy->dir, ec); });
    return g_copy;
  }();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t eol = input.find('\n');
  if (eol == std::string::npos) return 0;
  std::istringstream head(input.substr(0, eol));
  std::string rel, scene;
  head >> rel >> scene;
  if (!copy->files.count(rel)) return 0;

  const fs::path file = copy->dir / rel;
  const std::string original = Read(file);
  Write(file, input.substr(eol + 1));
  {
    engine::EngineConfig cfg;
    cfg.contentDir = copy->dir.string();
    cfg.headless = true;
    engine::Engine e(cfg);
    e.settings.Set("host", "none");
    if (!scene.empty() || rel == "build.json" || rel == "sorting_layers.json") {
      if (e.Boot(scene)) e.RunFrames(4, 1.f / 30);
    } else if (rel.rfind("prefabs/", 0) == 0) {
      engine::Prefab p = engine::Resources::LoadPrefab(ContentPath(rel, "prefabs/"));
      if (p) engine::Instantiate(p);
      e.RunFrames(3, 1.f / 30);
    } else if (rel.rfind("anim/", 0) == 0) {
      auto& anim = e.Service<engine::AnimatorService>();
      std::string error;
      anim.LoadController(ContentPath(rel, ""));
      anim.LoadClip(ContentPath(rel, ""), error);
    } else if (rel.rfind("data/", 0) == 0) {
      const std::string path = ContentPath(rel, "data/");
      engine::Resources::LoadJson(path);
      engine::Resources::LoadAll(path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/')));
    } else if (rel.rfind("scenes/", 0) == 0) {
      std::string error;
      e.buildList.Load(cfg.contentDir, error);
      for (const auto& entry : e.buildList.entries())
        if (entry.file == rel) {
          if (e.Boot(entry.name)) e.RunFrames(4, 1.f / 30);
          break;
        }
    }
    if (e.unhandledErrors != 0) std::abort();
  }
  Write(file, original);
  return 0;
}
