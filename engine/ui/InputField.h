#pragma once
// A one-line text entry. A click focuses it (it becomes the selected object); typed text arrives
// from Input (window text events or scripted "text" lines), Backspace deletes a character and
// Return ends the edit; focus moving away ends it too. onValueChanged runs on every change,
// onEndEdit once per edit. The IntegerNumber content type accepts only digits and one leading
// minus sign; ParseInteger reads such a text without overflowing.
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

  std::string text;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Signal<std::string> onValueChanged;
  Signal<std::string> onEndEdit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Replaces the text through the content type's rules and the character limit; raises
  // onValueChanged when it changed.
  void SetText(const std::string& s);
  void SetTextWithoutNotify(const std::string& s);
  // Appends typed UTF-8 text, character by character, through the content type's rules.
  void Append(const std::string& utf8);
  void Backspace();
  // Whether `c` (one UTF-8 character) may be inserted at character position `pos` of `current`.
  bool IsValidChar(const std::string& current, size_t pos, const std::string& c) const;

  // An integer text ("-12", "007") as an int; nothing for an empty, malformed or out-of-range
  // text.
  static std::optional<int> ParseInteger(const std::string& s);

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void LateUpdate() override;
  // Called by the UI service while focused, with this frame's input.
  void ProcessInput(const std::string& typed, bool backspace, bool submit);

  static void Reflect(Reflector<InputField>& r) {
    r.Base<Selectable>();
    r.Field("text", &InputField::text);
    r.Field("contentType", &InputField::contentType);
    r.Field("characterLimit", &InputField::characterLimit);
    r.Field("textComponent", &InputField::textComponent);
    r.Field("placeholder", &InputField::placeholder);
    r.Field("onValueChanged", &InputField::onValueChanged);
    r.Field("onEndEdit", &InputField::onEndEdit);
    r.Method("ActivateInputField", &InputField::ActivateInputField);
    r.Method("DeactivateInputField", &InputField::DeactivateInputField);
    r.Method("SetText", &InputField::SetText);
  }

 private:
  void ShowText();
  bool focused_ = false;
  bool editing_ = false;
};

}  // namespace engine

GB_ENUM(engine::InputField::ContentType, {"Standard", engine::InputField::ContentType::Standard},
        {"Autocorrected", engine::InputField::ContentType::Autocorrected},
        {"IntegerNumber", engine::InputField::ContentType::IntegerNumber},
        {"DecimalNumber", engine::InputField::ContentType::DecimalNumber},
        {"Alphanumeric", engine::InputField::ContentType::Alphanumeric}, {"Name", engine::InputField::ContentType::Name},
        {"EmailAddress", engine::InputField::ContentType::EmailAddress},
        {"Password", engine::InputField::ContentType::Password}, {"Pin", engine::InputField::ContentType::Pin})
