#include "content/art_canvas.hpp"
#include "content/cube_looks.hpp"
#include "content/cube_templates.hpp"
#include "content/number_faces.hpp"
#include "content/skin_catalog.hpp"
#include "content/value_looks.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/text_painter.hpp"
#include "match/body_cube.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class CubeLooksTest : public test::EngineFixture {};

// The face on a head follows its animator: open eyes while it runs, squeezed eyes and an
// open mouth while it eats, crossed eyes once it dies, and back.
TEST_F(CubeLooksTest, AHeadShowsTheFaceOfItsState) {
  auto faces = std::make_shared<const HeadFaceLooks>(PaintHeadFaces());
  HeadCube& head = Scene().Create(CubeTemplates::HeadTemplate(SkinCatalog().front(), faces));
  RunFrames(1);
  engine::SceneObject* eyes = Scene().FindByName("Eyes");
  engine::SceneObject* mouth = Scene().FindByName("Mouth");
  ASSERT_TRUE(eyes && mouth);
  auto shown = [&](engine::SceneObject* part) { return part->Find<engine::MeshRenderer>()->CommonMaterial(); };
  const struct {
    HeadAnim state;
    std::shared_ptr<engine::Material> eyes, mouth;
  } steps[] = {{HeadAnim::Run, faces->runEyes, faces->runMouth},
               {HeadAnim::Eat, faces->eatEyes, faces->eatMouth},
               {HeadAnim::Die, faces->dieEyes, faces->dieMouth},
               {HeadAnim::Run, faces->runEyes, faces->runMouth}};
  for (const auto& step : steps) {
    SCOPED_TRACE(HeadAnimName(step.state));
    head.animator->Play(HeadAnimName(step.state));
    RunFrames(1);
    EXPECT_EQ(shown(eyes), step.eyes);
    EXPECT_EQ(shown(mouth), step.mouth);
  }
  // Eat is one-shot and goes back to Run by itself: so does the face.
  head.animator->Play(HeadAnimName(HeadAnim::Eat));
  RunSeconds(1.0);
  EXPECT_EQ(shown(eyes), faces->runEyes);
}

// In the colour-blind-safe look a value never differs from its neighbours by colour alone:
// a body cube, of the default body and of a skin with its own, always shows another
// pattern than the level next to it, far past the tints made up front.
TEST_F(CubeLooksTest, InTheColourBlindLookNeighbouringValuesAlwaysDifferInPattern) {
  ValueMaterials values;
  const auto own = std::find_if(SkinCatalog().begin(), SkinCatalog().end(), [](const SkinLook& l) { return l.ownBody; });
  ASSERT_NE(own, SkinCatalog().end());
  BodyCube* bodies[] = {&Scene().Create(CubeTemplates::DefaultBodyTemplate(values)),
                        &Scene().Create(CubeTemplates::BodyTemplate(*own, values))};
  values.Paint(true);
  for (BodyCube* cube : bodies) {
    SCOPED_TRACE(cube->Object().Name());
    auto pattern = [cube](int level) {
      cube->SetLevel(level);
      return cube->changeColorRenderer->CommonMaterial()->MainTexture();
    };
    for (int level = 0; level < 60; ++level) {
      const auto here = pattern(level);
      const auto next = pattern(level + 1);
      ASSERT_TRUE(here && next) << "level " << level;
      EXPECT_NE(here->Name(), next->Name()) << "levels " << level << " and " << level + 1;
    }
  }
}

// The patterns themselves are told apart by their figure, not only by their names: any two
// differ over a good share of the face.
TEST(ValuePatternTest, EveryTwoPatternsLookDifferent) {
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  for (int p = 0; p < VALUE_PATTERN_COUNT; ++p) pictures.push_back(PaintValuePattern(static_cast<ValuePattern>(p)));
  for (int a = 0; a < VALUE_PATTERN_COUNT; ++a)
    for (int b = a + 1; b < VALUE_PATTERN_COUNT; ++b) {
      const engine::Texture& one = *pictures[static_cast<std::size_t>(a)];
      const engine::Texture& two = *pictures[static_cast<std::size_t>(b)];
      int differing = 0;
      for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x)
          differing += std::abs(one.GetPixel(x, y).r - two.GetPixel(x, y).r) > 0.2f ? 1 : 0;
      EXPECT_GT(differing, one.Width() * one.Height() / 6) << "patterns " << a << " and " << b;
    }
}

// The box of a picture's inked pixels: left, bottom, right, top (inclusive).
glm::ivec4 InkBox(const engine::Texture& t) {
  glm::ivec4 box{t.Width(), t.Height(), -1, -1};
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      if (t.GetPixel(x, y).a > 0.5f) box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
  return box;
}

// Large print: on the cube's face the digits stand clearly taller than the ordinary print,
// short and long values alike, and still leave a clear rim round them.
TEST_F(CubeLooksTest, LargeNumbersAreClearlyTallerAndStillFitTheFace) {
  engine::FontLibrary& fonts = engine::FontLibrary::Of(Engine());
  for (int level : {0, 5, 10, 12, 16, 29}) {
    const std::string text = NumberText(level);
    SCOPED_TRACE(text);
    const auto ordinary = engine::PaintText(
        fonts, engine::NumberPicture(text, NUMBER_TEXTURE_WIDTH, NUMBER_TEXTURE_HEIGHT, false), "ordinary");
    const auto large = engine::PaintText(
        fonts, engine::NumberPicture(text, LARGE_NUMBER_TEXTURE_WIDTH, NUMBER_TEXTURE_HEIGHT, true), "large");
    const glm::ivec4 a = InkBox(*ordinary);
    const glm::ivec4 b = InkBox(*large);
    ASSERT_GE(a.z, a.x);
    ASSERT_GE(b.z, b.x);
    // Both pictures cover the same square face, so their heights compare as they are.
    EXPECT_GE(static_cast<float>(b.w - b.y), 1.3f * static_cast<float>(a.w - a.y));
    EXPECT_GT(b.x, 0);
    EXPECT_GT(b.y, 0);
    EXPECT_LT(b.z, large->Width() - 1);
    EXPECT_LT(b.w, large->Height() - 1);
    // Centred on the face, the digits' own middle with the picture's, within a few pixels.
    EXPECT_NEAR((b.y + b.w) * 0.5f, large->Height() * 0.5f, 4.0f);
  }
}

// A glance tells neighbouring values apart: no two neighbours look alike, far past the
// authored ramp too.
TEST(ValueColorTest, NeighbouringLevelsAreClearlyApart) {
  for (int level = 0; level < 60; ++level) {
    const engine::Color a = ValueColor(level);
    const engine::Color b = ValueColor(level + 1);
    EXPECT_GT(glm::length(glm::vec3(a) - glm::vec3(b)), 0.15f) << "levels " << level << " and " << level + 1;
    EXPECT_EQ(a.a, 1.0f);
  }
  EXPECT_EQ(ValueColor(-3), ValueColor(0));
}

// Shapes are filled inside, ringed by their outline, clear outside, and laid over what
// is there rather than replacing it.
TEST(ArtCanvasTest, PaintsFilledOutlinedShapesOverWhatIsThere) {
  ArtCanvas canvas(64, 64);
  canvas.Paint([](glm::vec2 p) { return art::Circle(p, {0.5f, 0.5f}, 0.25f); }, engine::Color(1, 0, 0, 1), 0.1f,
               engine::Color(0, 0, 1, 1));
  canvas.Paint([](glm::vec2 p) { return art::Box(p, {0.5f, 0.5f}, {0.05f, 0.05f}); }, engine::Color(0, 1, 0, 0.5f));
  auto picture = canvas.ToTexture("Test");
  auto near = [](engine::Color c, engine::Color want) { return glm::length(c - want) < 0.02f; };
  EXPECT_TRUE(near(picture->GetPixel(32, 44), {1, 0, 0, 1})) << "inside the circle";
  EXPECT_TRUE(near(picture->GetPixel(32, 52), {0, 0, 1, 1})) << "on the outline";
  EXPECT_TRUE(near(picture->GetPixel(2, 2), {0, 0, 0, 0})) << "outside";
  EXPECT_TRUE(near(picture->GetPixel(32, 32), {0.5f, 0.5f, 0, 1})) << "half green over red";
  // Rows bottom first: a shape low in the picture lands in the low rows.
  ArtCanvas low(16, 16);
  low.Paint([](glm::vec2 p) { return art::Box(p, {0.5f, 0.1f}, {0.5f, 0.1f}); }, engine::Color(1, 1, 1, 1));
  auto lowPicture = low.ToTexture("Low");
  EXPECT_GT(lowPicture->GetPixel(8, 1).a, 0.9f);
  EXPECT_LT(lowPicture->GetPixel(8, 14).a, 0.1f);
}

}  // namespace
