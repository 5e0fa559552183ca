#pragma once
// The question and tip texts of every level, from one JSON text resource ("InfoQuestion"),
// keyed by the shown level number (index + 1). Loaded once per gameplay scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

struct InfoQuestion {
  int _id = 0;
  std::string _strQuestion;
  std::string _strTips;
  static void Reflect(engine::Reflector<InfoQuestion>& r) {
    r.Field("_id", &InfoQuestion::_id);
    r.Field("_strQuestion", &InfoQuestion::_strQuestion);
    r.Field("_strTips", &InfoQuestion::_strTips);
  }
};

struct ListInfoQuestion {
  std::vector<InfoQuestion> InfoQuestions;
  // Fills the list from the file's text. A record member that is absent or of another type
  // reads as the type's default; false (with `error`) when the text is not a JSON object with
  // a list "InfoQuestions".
  bool Parse(const std::string& text, std::string& error);
};

class FileControl : public engine::Component {
 public:
  static engine::Ref<FileControl> Instance;
  std::string s_File_Info_Object = "InfoQuestion";
  ListInfoQuestion _listInfoQuestion;

  void Awake() override;
  void OnDestroy() override;
  void LoadData();
  // The first record with `_id` == level; none when there is no such record.
  std::optional<std::string> GetQuestion(int level) const;
  std::optional<std::string> GetTips(int level) const;

  static void Reflect(engine::Reflector<FileControl>& r) { r.Field("s_File_Info_Object", &FileControl::s_File_Info_Object); }

 private:
  const InfoQuestion* Find(int level) const;
};
