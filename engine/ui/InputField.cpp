/*
 * Edits a line of UTF-8 text one character at a time under the content type's rules and the
 * character limit. ProcessInput feeds a frame's input to Append and Backspace while the field is
 * focused; these change text, refresh the label through ShowText and then raise onValueChanged.
 * Selection turns focused_ and editing_ on, and DeactivateInputField turns them off and raises
 * onEndEdit. LateUpdate brings the label and placeholder back in line with text and blinks the
 * caret.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"

#include "engine/render/Font.h"

namespace engine {
namespace {
size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    NextCodepoint(s, i);
    ++n;
  }
  return n;
}
}  // namespace

std::optional<int> InputField::ParseInteger(const std::string& s) {
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') { neg = s[0] == '-'; i = 1; }
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // Stops before v can overflow, yet lets 2147483648 through so that "-2147483648" still parses;
    // without the minus the range check below refuses it.
    if (v > (long long)INT_MAX + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return (int)v;
}

bool InputField::IsValidChar(const std::string& current, size_t pos, const std::string& c) const {
  if (c.empty() || c == "\n" || c == "\r" || c == "\t") return false;
  unsigned char ch = (unsigned char)c[0];
  bool ascii = c.size() == 1;
  switch (contentType) {
    case ContentType::IntegerNumber:
      // No digit may go in front of an existing minus: with "-5", position 0 is refused and
      // position 1 accepted.
      if (ascii && std::isdigit(ch)) return !(current.size() > 0 && pos == 0 && current[0] == '-');
      return ascii && ch == '-' && pos == 0 && current.find('-') == std::string::npos;
    case ContentType::DecimalNumber:
      if (ascii && std::isdigit(ch)) return !(current.size() > 0 && pos == 0 && current[0] == '-');
      if (ascii && ch == '-') return pos == 0 && current.find('-') == std::string::npos;
      return ascii && ch == '.' && current.find('.') == std::string::npos;
    case ContentType::Pin:
      return ascii && std::isdigit(ch);
    case ContentType::Alphanumeric:
      return ascii && std::isalnum(ch);
    case ContentType::Name:
      return !ascii || std::isalpha(ch) || ch == ' ' || ch == '\'' || ch == '-';
    case ContentType::EmailAddress:
      return ascii && (std::isalnum(ch) || std::string("@.!#$%&'*+-/=?^_`{|}~").find((char)ch) != std::string::npos);
    default:
      return ascii ? std::isprint(ch) != 0 : true;
  }
}

// Refused characters are skipped and do not count towards the limit: for IntegerNumber with a
// limit of 2, "1a23" becomes "12".
void InputField::SetTextWithoutNotify(const std::string& s) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    NextCodepoint(s, i);
    std::string c = s.substr(start, i - start);
    if (characterLimit > 0 && (int)count >= characterLimit) break;
    if (!IsValidChar(out, count, c)) continue;
    out += c;
    ++count;
  }
  text = out;
  ShowText();
}

void InputField::SetText(const std::string& s) {
  std::string before = text;
  SetTextWithoutNotify(s);
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::Append(const std::string& utf8) {
  std::string before = text;
  size_t count = CharCount(text);
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    NextCodepoint(utf8, i);
    std::string c = utf8.substr(start, i - start);
    if (characterLimit > 0 && (int)count >= characterLimit) break;
    if (!IsValidChar(text, count, c)) continue;
    text += c;
    ++count;
  }
  if (text != before) {
    ShowText();
    onValueChanged.Invoke(text);
  }
}

void InputField::Backspace() {
  if (text.empty()) return;
  // Removes a whole code point, not one byte: for "é" (C3 A9) i moves from A9 to C3 and both go.
  size_t i = text.size() - 1;
  while (i > 0 && ((unsigned char)text[i] & 0xC0) == 0x80) --i;  // back to the lead byte
  text.erase(i);
  ShowText();
  onValueChanged.Invoke(text);
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin) t->text = std::string(CharCount(text), '*');
    else t->text = text;
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  editing_ = true;
  Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (editing_) {
    // Both flags are cleared before the signal runs, so a handler that ends the edit again returns
    // at once and onEndEdit is not raised twice.
    editing_ = false;
    onEndEdit.Invoke(text);
  }
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (IsInteractable()) {
    focused_ = true;
    editing_ = true;
  }
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

// Code that assigns text directly bypasses ShowText, so the label and placeholder are compared
// here and written only when they differ.
void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (Text* t = textComponent.get()) {
    std::string shown = (contentType == ContentType::Password || contentType == ContentType::Pin) ? std::string(CharCount(text), '*') : text;
    if (t->text != shown) t->text = shown;
  }
  if (Graphic* p = placeholder.get()) {
    bool show = text.empty();
    if (p->enabled() != show) p->SetEnabled(show);
  }
  // A blinking caret while focused.
  if (Text* t = textComponent.get()) {
    // The caret shows in the first half of each second: 12.3 leaves 0.3 and shows it, 12.7 hides
    // it.
    double now = Engine::Current().time.unscaledTime;
    t->SetCaret(focused_ && std::fmod(now, 1.0) < 0.5);
  }
}

void InputField::ProcessInput(const std::string& typed, bool backspace, bool submit) {
  if (!focused_) return;
  // Typed text goes in first and submit comes last, so onEndEdit receives this frame's changes.
  if (!typed.empty()) Append(typed);
  if (backspace) Backspace();
  if (submit) {
    DeactivateInputField();
    // The edit has already ended, so an OnDeselect that follows finds focused_ false and raises
    // nothing. If another object is selected by now, it stays selected.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject.get() == gameObject()) es->SetSelectedGameObject(nullptr);
  }
}

}  // namespace engine
