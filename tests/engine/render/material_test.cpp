/*
 * Checks the data a renderer draws with: materials shared between renderers or copied for one of
 * them, textures, meshes and the parsing of colours. The material tests run inside the engine
 * fixture because they need scene objects, while textures, meshes and colours are built directly.
 * Invalid input is expected to throw, except in colour parsing, which returns an empty optional.
 */
#include "engine/core/scene_object.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

using MaterialTest = test::EngineFixture;

TEST_F(MaterialTest, SharedMaterialChangesEveryUserAndAPrivateCopyOnlyItsOwner) {
  auto shield = std::make_shared<Material>("Shield", "shield");
  shield->SetFloatValue("_Opacity", 1.0f);
  auto& a = Scene().CreateObject("A").Add<MeshRenderer>(engine::Mesh::Sphere(), nullptr);
  auto& b = Scene().CreateObject("B").Add<MeshRenderer>(engine::Mesh::Sphere(), nullptr);
  auto body = std::make_shared<Material>("Body");
  // Both renderers point at the same two materials, body in slot 0 and shield in slot 1, so a
  // change made through the shield pointer reaches both.
  a.SetCommonMaterials({body, shield});
  b.SetCommonMaterials({body, shield});

  shield->SetMainColor(Color(0, 0, 1, 1));
  EXPECT_EQ(b.MaterialInUse(1)->MainColor(), Color(0, 0, 1, 1)) << "a shared change shows everywhere";

  // The first request for a slot clones the shared material and puts the clone in that slot; later
  // requests return the same object. Slot 0 keeps its shared material, as copies are made per
  // slot.
  Material& own = a.PrivateMaterial(1);
  own.SetFloatValue("_Opacity", 0.25f);
  EXPECT_EQ(&a.PrivateMaterial(1), &own) << "the copy is made once";
  EXPECT_EQ(a.MaterialInUse(1), &own);
  EXPECT_FLOAT_EQ(a.MaterialInUse(1)->FloatValue("_Opacity"), 0.25f);
  EXPECT_FLOAT_EQ(b.MaterialInUse(1)->FloatValue("_Opacity"), 1.0f);
  EXPECT_FLOAT_EQ(shield->FloatValue("_Opacity"), 1.0f);
  EXPECT_EQ(own.MainColor(), Color(0, 0, 1, 1)) << "the copy starts with the shared values";
  EXPECT_FALSE(a.HasPrivateMaterial(0));

  // The reference to the private copy must not be used from here on, since the slot no longer
  // holds that copy.
  a.SetCommonMaterial(shield, 1);
  EXPECT_FALSE(a.HasPrivateMaterial(1)) << "a new shared material replaces the copy";
  EXPECT_FLOAT_EQ(a.MaterialInUse(1)->FloatValue("_Opacity"), 1.0f);

  // The exception is caught by hand rather than with EXPECT_THROW so that its text can be checked
  // too: it has to name the object concerned.
  try {
    a.PrivateMaterial(5);
    FAIL() << "no slot 5";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("'A'"));
  }
}

TEST_F(MaterialTest, NamedValuesAndTheMainTexture) {
  Material m("Number");
  EXPECT_EQ(m.MainColor(), engine::WHITE);
  // The second argument is returned when the material has no value of that name.
  EXPECT_FLOAT_EQ(m.FloatValue("_Missing", 7.0f), 7.0f);
  auto picture = engine::Texture::Create("n_2048", 64, 64);
  m.SetMainTexture(picture);
  EXPECT_EQ(m.TextureValue("_MainTex"), picture) << "the main texture is the one named _MainTex";
  auto copy = m.Clone();
  copy->SetMainTexture(engine::Texture::Create("n_4096", 64, 64));
  EXPECT_EQ(m.MainTexture(), picture) << "a copy's changes stay in the copy";
  m.SetTextureValue("_MainTex", nullptr);
  EXPECT_EQ(m.MainTexture(), nullptr);
}

TEST(TextureTest, PixelsAreCheckedAndVersioned) {
  // The texture holds no pixels until the first write, and reading it before then gives the clear
  // colour. Writing one pixel leaves the others clear and raises the version.
  engine::Texture t("digits", 4, 2);
  EXPECT_FALSE(t.HasPixels());
  EXPECT_EQ(t.GetPixel(3, 1), engine::CLEAR);
  const auto before = t.Version();
  t.SetPixel(3, 1, Color(1, 0, 0, 1));
  EXPECT_TRUE(t.HasPixels());
  EXPECT_GT(t.Version(), before);
  EXPECT_EQ(t.GetPixel(3, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(t.GetPixel(0, 0), engine::CLEAR);
  // Pixel (3, 1) in a picture 4 wide is number 1 * 4 + 3 = 7, and at four bytes a pixel its red
  // byte is at index 28.
  EXPECT_EQ(t.Pixels()[(1 * 4 + 3) * 4], 255) << "rows bottom first, RGBA";
  EXPECT_THROW(t.SetPixel(4, 0, engine::WHITE), std::out_of_range);
  EXPECT_THROW(engine::Texture("empty", 0, 8), std::invalid_argument);
}

TEST(MeshTest, BuiltInShapesFaceOutwardAndFitTheUnitBox) {
  for (const auto& mesh : {engine::Mesh::Cube(), engine::Mesh::RoundedCube(), engine::Mesh::RoundedCube(0.5f, 8),
                           engine::Mesh::Sphere(), engine::Mesh::Cylinder()}) {
    ASSERT_GT(mesh->TriangleCount(), 0u) << mesh->Name();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
      // The cross product follows the winding order, and for a convex shape centred on the origin
      // it must point the same way as the triangle's centre. A shape that is hollowed or off
      // centre could not be tested this way.
      const glm::vec3 n = glm::cross(b - a, c - a);
      // Triangles without area have no direction, and their zero normal would fail the check
      // below.
      if (glm::length(n) < 1e-9f) continue;  // the sphere's poles
      ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << mesh->Name() << " triangle " << t / 3 << " faces inward";
    }
    EXPECT_NEAR(mesh->BoundsMax().y, 0.5f, 1e-5f) << mesh->Name();
    EXPECT_NEAR(mesh->BoundsMin().y, -0.5f, 1e-5f) << mesh->Name();
  }
  // The rounded cube's normals point out of the rounding, and its top face is flat.
  const auto rounded = engine::Mesh::RoundedCube(0.1f, 3);
  for (const engine::Vertex& vertex : rounded->Vertices()) {
    ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    ASSERT_GT(glm::dot(vertex.normal, vertex.position), 0.0f);
    // With a rounding of 0.1 the flat part of the top reaches 0.5 - 0.1 = 0.4 from the middle
    // along x and z, so upper vertices within that range must lie at full height.
    if (std::abs(vertex.position.x) <= 0.4f && std::abs(vertex.position.z) <= 0.4f && vertex.position.y > 0) {
      ASSERT_NEAR(vertex.position.y, 0.5f, 1e-5f);
    }
  }
  const auto quad = engine::Mesh::Quad();
  EXPECT_EQ(quad->TriangleCount(), 2u);
  const auto& q = quad->Vertices();
  EXPECT_LT(glm::cross(q[1].position - q[0].position, q[2].position - q[0].position).z, 0.0f)
      << "the quad faces -z, towards a camera looking along +z";
}

TEST(MeshTest, CustomMeshesAreChecked) {
  std::vector<engine::Vertex> three(3);
  EXPECT_NO_THROW(engine::Mesh("tri", three, {0, 1, 2}));
  // Three vertices allow the indices 0 to 2, so 3 is refused. Two indices are refused because they
  // do not make up a whole triangle.
  EXPECT_THROW(engine::Mesh("bad", three, {0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(engine::Mesh("short", three, {0, 1}), std::invalid_argument);
}

// Six digits give an opaque colour, eight add alpha (80 is 128 of 255), and with three each digit
// is doubled, so F80 becomes FF8800 and its green 136. Five digits fit none of these forms.
TEST(ColorTest, ParsesHexAndNames) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#03A9F4", Color(3 / 255.0f, 169 / 255.0f, 244 / 255.0f, 1)},
      {"#fcba03", Color(252 / 255.0f, 186 / 255.0f, 3 / 255.0f, 1)},
      {"#FF000080", Color(1, 0, 0, 128 / 255.0f)},
      {"#F80", Color(1, 136 / 255.0f, 0, 1)},
      {"Yellow", Color(1, 1, 0, 1)},
      {"#12345", std::nullopt},
      {"#GG0000", std::nullopt},
      {"pink-ish", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseColor(c.text), c.color) << c.text;
  // Half of 255 is 127.5, which rounds up to 128, written as 80.
  EXPECT_EQ(engine::ColorToHex(Color(1, 0.5f, 0, 1)), "#FF8000FF");
}

}  // namespace
