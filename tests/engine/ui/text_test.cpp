#include "engine/ui/text.hpp"
#include "engine/ui/text_markup.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <vector>

namespace {

using engine::Color;
using engine::TextRun;

const Color BASE(1, 1, 1, 1);
// The same colours as #fcba03 and #03A9F4 in the cases below, each channel divided by 255. Runs
// are compared with ==, so the constants must be computed to the very same floats.
const Color GOLD(252 / 255.0f, 186 / 255.0f, 3 / 255.0f, 1);
const Color BLUE(3 / 255.0f, 169 / 255.0f, 244 / 255.0f, 1);
const Color RED(1, 0, 0, 1);

TEST(ColorMarkupTest, SplitsTextIntoColouredRuns) {
  // A closing tag returns to the colour around it, so "c" in the nested case is blue again. Tags
  // that cannot be read stay in the text, and neighbouring runs of equal colour become one.
  struct Case {
    const char* what;
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", "Waiting...", {{"Waiting...", BASE}}},
      {"empty", "", {}},
      {"one tag", "Become <color=#fcba03>GODLIKE</color> in 3 games (1/3)",
       {{"Become ", BASE}, {"GODLIKE", GOLD}, {" in 3 games (1/3)", BASE}}},
      {"nested", "<color=#03A9F4>a<color=red>b</color>c</color>d",
       {{"a", BLUE}, {"b", RED}, {"c", BLUE}, {"d", BASE}}},
      {"unclosed colours to the end", "ToastText: <color=#03A9F4>hello", {{"ToastText: ", BASE}, {"hello", BLUE}}},
      {"stray close shows", "a</color>b", {{"a</color>b", BASE}}},
      {"bad colour shows", "<color=#zz>x</color>", {{"<color=#zz>x</color>", BASE}}},
      {"no closing bracket", "1 <color=red 2", {{"1 <color=red 2", BASE}}},
      {"quoted, upper-case tag", "<COLOR=\"#FF0000\">x</Color>", {{"x", RED}}},
      {"same colour joins", "a<color=#FFFFFF>b</color>c", {{"abc", BASE}}},
      {"a lone bracket", "3 < 4", {{"3 < 4", BASE}}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseColorMarkup(c.text, BASE), c.runs) << c.what;
  EXPECT_EQ(engine::StripColorMarkup("<color=#e807dd>ToastText: </color>NOT ENOUGH GOLD"), "ToastText: NOT ENOUGH GOLD");
}

using TextTest = test::UiFixture;

TEST_F(TextTest, LabelsDrawTheirRunsInTheirColour) {
  auto& label = MakeRect("Score", nullptr, {0, 0}, {300, 80}).Object().Add<engine::Text>();
  label.SetColor(Color(1, 235 / 255.0f, 4 / 255.0f, 1));
  label.SetText("<color=red>8</color>th");
  ASSERT_EQ(label.Runs().size(), 2u);
  EXPECT_EQ(label.Runs()[1], (TextRun{"th", label.GetColor()}));
  EXPECT_EQ(label.ShownText(), "8th");
  label.SetColor(engine::WHITE);
  EXPECT_EQ(label.Runs()[1].color, engine::WHITE) << "a new colour is seen at once";
  label.SetRichText(false);
  EXPECT_EQ(label.ShownText(), "<color=red>8</color>th");
  EXPECT_FALSE(label.TakesPresses()) << "labels do not take presses unless asked";
}

}  // namespace
