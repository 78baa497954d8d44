#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::Key;
using engine::TextInput;

class TextInputTest : public test::UiFixture {
 protected:
  TextInputTest() {
    engine::Image& box = MakeImage("NameInput", nullptr, {0, 200}, {700, 120});
    input = &box.Object().Add<TextInput>();
    label = &MakeRect("Label", &box.Object(), {0, 0}, {680, 100}).Object().Add<engine::Text>();
    input->SetLabel(label);
    input->OnChange().Add([this](const std::string& v) { changes.push_back(v); });
    input->OnEndEdit().Add([this](const std::string& v) { ended.push_back(v); });
  }
  void Type(const std::string& text) {
    Queue().Type(text);
    RunFrames(1);
  }
  void Press(Key key) {
    Queue().PressKey(key);
    RunFrames(2);
  }
  TextInput* input = nullptr;
  engine::Text* label = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(TextInputTest, ATapFocusesItAndTypingEditsAtTheCaret) {
  Type("ignored");
  EXPECT_EQ(input->Value(), "") << "no keyboard before it is focused";
  // The field is centred here, 200 above the canvas centre.
  Tap({540, 1160});
  ASSERT_TRUE(input->IsFocused());
  Type("Cube Tran");
  // The caret goes from 9 to 8, 7 and back to 8, so the "i" lands between "Cube Tra" and "n".
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Right);
  Type("i");
  EXPECT_EQ(input->Value(), "Cube Train");
  Press(Key::End);
  Press(Key::Backspace);
  EXPECT_EQ(input->Value(), "Cube Trai");
  EXPECT_EQ(label->GetText(), "Cube Trai") << "the label shows the text";
  EXPECT_EQ(changes.back(), "Cube Trai");

  Press(Key::Return);
  EXPECT_FALSE(input->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Cube Trai"});
  Type("x");
  EXPECT_EQ(input->Value(), "Cube Trai");
}

TEST_F(TextInputTest, TheCharacterLimitCountsCharactersAndCutsWhatIsTyped) {
  struct Case {
    const char* what;
    int limit;
    std::vector<std::string> typed;
    std::string value;
  } cases[] = {
      {"no limit", 0, {"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmnopqrstuvwxyz"},
      {"cut in one piece", 5, {"abcdefg"}, "abcde"},
      {"cut over pieces", 5, {"abc", "def", "g"}, "abcde"},
      {"letters of two bytes", 4, {"Trần Văn"}, "Trần"},
      {"control characters stay out", 0, {"a\tb\nc"}, "abc"},
  };
  for (const Case& c : cases) {
    // The field is shared by the cases, so each starts by clearing the text and closes with
    // EndEdit. "Trần" is four characters but more than four bytes, so a limit counted in bytes
    // would lose the "n".
    input->SetValue("", false);
    input->SetCharacterLimit(c.limit);
    input->Focus();
    for (const std::string& piece : c.typed) Type(piece);
    EXPECT_EQ(input->Value(), c.value) << c.what;
    input->EndEdit();
  }
  input->SetCharacterLimit(0);
  input->SetValue("a name of twenty-five ch");
  // The field is not being edited here, yet the cut to 18 characters is still reported through
  // OnChange.
  input->SetCharacterLimit(18);
  EXPECT_EQ(input->Value(), "a name of twenty-f") << "a lower limit cuts the text";
  EXPECT_EQ(changes.back(), "a name of twenty-f");
}

TEST_F(TextInputTest, APressElsewhereEndsTheEdit) {
  input->Focus();
  Type("Bob");
  // This point is well below the field, which covers y 1100..1220.
  Tap({540, 300});
  EXPECT_FALSE(input->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Bob"});
  input->SetInteractable(false);
  Tap({540, 1160});
  EXPECT_FALSE(input->IsFocused()) << "not interactable: no keyboard";
}

}  // namespace
