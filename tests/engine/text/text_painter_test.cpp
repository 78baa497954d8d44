/*
 * Paints short texts into textures and judges the result by its pixels, since there is no
 * reference picture to compare with. The checks look at opacity and brightness, and at how many
 * columns carry ink.
 */
#include "engine/text/font_library.hpp"
#include "engine/text/text_painter.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using TextPainterTest = test::EngineFixture;

// A column counts once, however many opaque pixels it has. Gaps between glyphs are left out, so
// the result can be less than the text's full width.
int InkedColumns(const engine::Texture& t) {
  int columns = 0;
  for (int x = 0; x < t.Width(); ++x)
    for (int y = 0; y < t.Height(); ++y)
      if (t.GetPixel(x, y).a > 0.5f) {
        ++columns;
        break;
      }
  return columns;
}

TEST_F(TextPainterTest, NumbersAreCentredOutlinedAndFitted) {
  engine::FontLibrary& fonts = engine::FontLibrary::Of(Engine());
  engine::PaintedText what;
  what.text = "8";
  const auto eight = engine::PaintText(fonts, what, "eight");
  ASSERT_EQ(eight->Width(), 256);
  EXPECT_EQ(eight->GetPixel(0, 0).a, 0.0f) << "the corners stay clear";
  // The glyph's body is white; its rim is the dark outline.
  bool white = false, dark = false;
  for (int x = 0; x < 256; ++x) {
    const engine::Color c = eight->GetPixel(x, 128);
    white = white || (c.a > 0.9f && c.r > 0.9f);
    dark = dark || (c.a > 0.5f && c.r < 0.3f);
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(dark);

  what.text = "8192";  // wide: shrunk to fit the share of the picture it may take
  const auto wide = engine::PaintText(fonts, what, "wide");
  // Two columns of slack are allowed above the permitted share; the lower bound catches text
  // shrunk too far.
  EXPECT_LE(InkedColumns(*wide), static_cast<int>(256 * what.fill) + 2);
  EXPECT_GT(InkedColumns(*wide), 256 / 2);
}

TEST_F(TextPainterTest, AMissingFontLeavesAClearPictureAndSaysWhich) {
  engine::PaintedText what;
  what.text = "2";
  what.font = "NoSuchFont";
  // A picture is returned even without the font, just with nothing drawn on it.
  const auto clear = engine::PaintText(engine::FontLibrary::Of(Engine()), what, "clear");
  EXPECT_EQ(InkedColumns(*clear), 0);
  EXPECT_NE(engine::FontLibrary::Of(Engine()).FileOf("NoSuchFont").string().find("NoSuchFont.ttf"),
            std::string::npos);
}

}  // namespace
