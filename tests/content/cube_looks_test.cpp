#include "content/art_canvas.hpp"
#include "content/cube_looks.hpp"
#include "content/cube_templates.hpp"
#include "content/skin_catalog.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
