// Input fields: integer parsing and validation of typed text, focus by click, end of edit.
#include <gtest/gtest.h>

#include <climits>

#include "UiTestSupport.h"
#include "engine/ui/InputField.h"

using namespace engine;
using namespace uitest;

namespace {

// The whole text has to be an integer that fits in an int; otherwise the result is nullopt, not a
// partial or clamped value.
TEST(InputFieldParse, IntegerTexts) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // "12a" and " 12" are refused although std::stoi would take both as 12. Leading zeros are
  // accepted and stay decimal.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", std::nullopt},   // one past the largest int
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {" 12", std::nullopt},
      {"1-2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An empty optional differs from one holding 0, so a refused text cannot pass as zero.
    EXPECT_EQ(InputField::ParseInteger(c.text), c.value);
  }
}

TEST(InputFieldTyping, IntegerContentTypeKeepsOnlyAnInteger) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement(canvas, "Field", {}, {400, 100});
  AddImage(go);
  auto* f = go->AddComponent<InputField>();
  f->contentType = InputField::ContentType::IntegerNumber;
  f->characterLimit = 4;
  std::vector<std::string> changes;
  f->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
  // Kept in turn are "-", "1", "2" and "3", which fills the limit of 4 since the minus counts; "4"
  // and "5" no longer fit.
  f->Append("-1a2.3-45");
  EXPECT_EQ(f->text, "-123");  // letters, the dot and a second minus are dropped; limit of 4
  EXPECT_EQ(InputField::ParseInteger(f->text), -123);
  // One Append raises one change event, however many characters it carries.
  EXPECT_EQ(changes.size(), 1u);
  // SetText replaces the old text and goes through the same filter, so the "x" is dropped.
  f->SetText("x9");
  EXPECT_EQ(f->text, "9");
}

TEST(InputFieldTyping, ClickFocusesTypedTextArrivesReturnEndsTheEdit) {
  Engine e;
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeElement(canvas, "Field", {}, {400, 100});
  AddImage(go);
  GameObject* label = MakeElement(go, "Text", {}, {400, 100});
  auto* text = label->AddComponent<Text>();
  // The label is as large as the field and lies over it, so it must not take the click meant for
  // the field's image.
  text->raycastTarget = false;
  auto* f = go->AddComponent<InputField>();
  f->textComponent = text;
  std::vector<std::string> ended;
  f->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  e.RunFrames(1);
  EXPECT_FALSE(f->isFocused());
  // The centre of the screen. The 400 x 100 field spans 340 to 740 by 910 to 1010 there, so the
  // later tap at {100, 100} misses it.
  Tap(e, {540, 960});
  EXPECT_TRUE(f->isFocused());
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject.get(), go);
  Type(e, "你好");
  Type(e, "ab");
  Press(e, KeyCode::Backspace);
  EXPECT_EQ(f->text, "你好a");
  EXPECT_EQ(text->text, "你好a");
  Press(e, KeyCode::Return);
  EXPECT_FALSE(f->isFocused());
  // Return raises the end event once, with the final text.
  EXPECT_EQ(ended, (std::vector<std::string>{"你好a"}));
  // Clicking elsewhere after a new edit ends it too, once.
  Tap(e, {540, 960});
  // The text survived the first edit, so typing continues after "你好a".
  Type(e, "!");
  Tap(e, {100, 100});
  EXPECT_EQ(ended, (std::vector<std::string>{"你好a", "你好a!"}));
}

}  // namespace
