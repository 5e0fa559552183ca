/*
 * Loads the question file into a list of records and answers text lookups by level number. Awake
 * claims the shared Instance and loads the file; the getters then search the list through Find. A
 * failed load is reported and leaves lookups without a value.
 */
#include "games/riddle/FileControl.h"

#include <nlohmann/json.hpp>

#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"

engine::Ref<FileControl> FileControl::Instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { FileControl::Instance = nullptr; }), true);
}  // namespace

bool ListInfoQuestion::Parse(const std::string& text, std::string& error) {
  InfoQuestions.clear();
  nlohmann::json j;
  if (!engine::ParseJsonBounded(text, engine::kContentJsonDepth, j, error)) return false;
  // The order matters: indexing by key is only reached once the value is known to be an object
  // that has that key.
  if (!j.is_object() || !j.contains("InfoQuestions") || !j["InfoQuestions"].is_array()) {
    error = "expected an object with a list \"InfoQuestions\"";
    return false;
  }
  for (const auto& r : j["InfoQuestions"]) {
    InfoQuestion q;
    if (r.is_object()) {
      // An id that is not an integer or does not fit an int leaves _id at 0.
      if (auto it = r.find("_id"); it != r.end() && it->is_number_integer() && engine::NumberFits<int>(*it)) q._id = it->get<int>();
      if (auto it = r.find("_strQuestion"); it != r.end() && it->is_string()) q._strQuestion = it->get<std::string>();
      if (auto it = r.find("_strTips"); it != r.end() && it->is_string()) q._strTips = it->get<std::string>();
    }
    // An entry that is not an object still adds a default record.
    InfoQuestions.push_back(std::move(q));
  }
  return true;
}

void FileControl::Awake() {
  if (!Instance) Instance = this;
  LoadData();
}

void FileControl::OnDestroy() {
  // Destroying a second instance must not clear the one in use.
  if (Instance.get() == this) Instance = nullptr;
}

void FileControl::LoadData() {
  auto text = engine::Resources::LoadText(s_File_Info_Object);
  // A broken question file is a content error (the content check fails on it); play goes on
  // with empty questions and tips.
  if (!text) {
    engine::Debug::LogError("Asset is null");
    engine::Engine::Current().ReportContentError("question file \"" + s_File_Info_Object + "\" is missing");
    return;
  }
  std::string error;
  if (!_listInfoQuestion.Parse(*text, error))
    engine::Engine::Current().ReportContentError("question file \"" + s_File_Info_Object + "\": " + error);
}

const InfoQuestion* FileControl::Find(int level) const {
  // The returned pointer goes into the vector, so it must not be kept across another Parse.
  for (const auto& q : _listInfoQuestion.InfoQuestions)
    if (q._id == level) return &q;
  return nullptr;
}

std::optional<std::string> FileControl::GetQuestion(int level) const {
  if (auto* q = Find(level)) return q->_strQuestion;
  return std::nullopt;
}

std::optional<std::string> FileControl::GetTips(int level) const {
  if (auto* q = Find(level)) return q->_strTips;
  return std::nullopt;
}
