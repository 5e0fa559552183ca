#pragma once
// The canonical form of content files: what `content_check --format` writes and what the content
// check holds every shipped file to. A scene or template is built (no hook runs) and written back
// through the reflected fields, keeping only what differs from a new object, component or
// template instance, enums by name; the build list is sorted by number; a module's own files
// (animator controllers and clips under anim/) go through its reflected records; any other JSON
// file keeps its values. All of them are printed by PrintCanonicalJson.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct FormatResult {
  bool ok = false;                  // the file was understood; `text` is its canonical form
  std::string text;
  std::vector<std::string> errors;  // each names the file, the object path and the field
};

// The canonical text of a content file. `relPath` is its path inside the content folder
// ("scenes/GameBox.json"), which says what kind of file it is; `label` names it in errors. Needs
// a current engine whose content folder holds the templates the file uses.
FormatResult FormatContent(const std::string& text, const std::string& relPath, const std::string& label);

// A module's own kind of content file, by its folder in the content tree ("anim/"): reads `in`
// into the module's records and writes them back as `out`; false with errors when it cannot.
using ContentFormatter = std::function<bool(const nlohmann::json& in, const std::string& label, nlohmann::json& out,
                                            std::vector<std::string>& errors)>;
void RegisterContentFormat(const std::string& folder, ContentFormatter f);

}  // namespace engine
