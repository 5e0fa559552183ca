// Every shipped scene and template, loaded, written in the canonical form and loaded again, gives
// the same objects; and what is shipped is already in that form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/Codecs.h"
#include "engine/content/ContentFormat.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"

using namespace engine;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The objects a content file builds, every template expanded, references as paths.
json Objects(Engine& e, const json& j, bool isTemplate, const std::string& label, std::vector<std::string>& errors) {
  Scene s;
  std::vector<GameObject*> roots;
  if (isTemplate) {
    if (GameObject* r = BuildTemplate(e, j, label, &s, nullptr, errors)) roots.push_back(r);
  } else {
    BuildSceneFromJson(e, s, j, label, errors);
    roots = s.rootObjects();
  }
  json out = json::array();
  for (GameObject* r : roots) {
    WriteScope scope(isTemplate ? r : nullptr, false);
    out.push_back(SerializeObject(r));
  }
  for (GameObject* r : roots) e.DestroyNow(r);
  return out;
}

TEST(ShippedContent, EverySceneAndTemplateLoadsTheSameFromItsCanonicalForm) {
  const fs::path content = GAMEBOX_CONTENT_DIR;
  Engine e;
  e.settings.Set("host", "none");
  std::string err;
  ASSERT_TRUE(e.buildList.Load(content.string(), err)) << err;
  std::vector<std::pair<std::string, bool>> files;  // path in the content folder, is a template
  for (auto& s : e.buildList.entries()) files.push_back({s.file, false});
  for (auto& f : fs::recursive_directory_iterator(content / "prefabs"))
    if (f.path().extension() == ".json") files.push_back({f.path().lexically_relative(content).generic_string(), true});
  ASSERT_GT(files.size(), 100u) << "the shipped scenes and templates";
  for (auto& [rel, isTemplate] : files) {
    std::string text = ReadFile(content / rel);
    std::vector<std::string> errors;
    json before = Objects(e, json::parse(text), isTemplate, rel, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    FormatResult r = FormatContent(text, rel, rel);
    ASSERT_TRUE(r.ok) << r.errors.front();
    EXPECT_EQ(r.text, text) << rel << " is not in the canonical form";
    json after = Objects(e, json::parse(r.text), isTemplate, rel + " (canonical)", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(before, after) << rel;
  }
}

}  // namespace
