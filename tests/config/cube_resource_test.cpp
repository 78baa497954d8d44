/*
 * Tests the lookups of CubeResource and FlagResource: number materials by level, skins and trails
 * by id, flags by code. CubeResource is filled by hand and, where a test needs it, installed with
 * InitSingleton, through which a skin without its own body finds the default one. Both tables
 * remember what they have made or looked up, so several checks depend on the order of the calls.
 */
#include "config/cube_resource.hpp"
#include "config/flag_resource.hpp"
#include "engine/core/engine.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::shared_ptr<engine::Texture> Picture(const std::string& name) { return engine::Texture::Create(name, 4, 4); }

// The builder throws, so a lookup that built the body would fail the test; only the template's
// name and Id are compared here.
engine::Template<BodyCube> BodyTemplate(const std::string& name) {
  return engine::Template<BodyCube>(name, [](engine::SceneObject&) -> BodyCube& {
    throw std::logic_error("never built in these tests");
  });
}

// A table with `preloaded` ready-made materials and `textures` number pictures.
std::unique_ptr<CubeResource> NumberTable(int preloaded, int textures) {
  auto table = std::make_unique<CubeResource>();
  for (int i = 0; i < textures; ++i) table->arrNumberTexture.push_back(Picture("n" + std::to_string(i)));
  table->baseNumberMaterial = std::make_shared<engine::Material>("base");
  // Needs at least one picture, since front() on an empty list is undefined. Picture i is named
  // "n" plus i, so a texture name tells which index was used.
  table->baseNumberMaterial->SetMainTexture(table->arrNumberTexture.front());
  for (int i = 0; i < preloaded; ++i) table->preloadNumberMaterial.push_back(std::make_shared<engine::Material>("pre" + std::to_string(i)));
  return table;
}

// Gives an empty name for a missing material or picture, so a failed lookup shows up as a mismatch
// and not as a crash.
std::string TextureOf(const std::shared_ptr<engine::Material>& material) {
  return material && material->MainTexture() ? material->MainTexture()->Name() : "";
}

TEST(CubeResource, NumberMaterialsComeFromBasePreloadedOrMadeOnceAndKept) {
  auto table = NumberTable(12, 20);
  EXPECT_EQ(table->GetNumberMaterial(0), table->baseNumberMaterial);
  EXPECT_EQ(table->GetNumberMaterial(-3), table->baseNumberMaterial);
  EXPECT_EQ(table->GetNumberMaterial(11), table->preloadNumberMaterial[11]);

  // The 12 ready-made materials cover levels up to 11. Level 15 is past them, so a material is
  // made from the base with picture 15, and the second call must return that same object.
  const auto fifteen = table->GetNumberMaterial(15);
  EXPECT_NE(fifteen, table->baseNumberMaterial);
  EXPECT_EQ(TextureOf(fifteen), "n15");
  EXPECT_EQ(table->GetNumberMaterial(15), fifteen);
  // There are 20 pictures, so any level from 19 on shows the last, n19. Levels 40 and 41 share
  // that picture but still get a material each.
  EXPECT_EQ(TextureOf(table->GetNumberMaterial(40)), "n19");
  EXPECT_NE(table->GetNumberMaterial(41), table->GetNumberMaterial(40));
  // Making copies never touches the base every level-0 cube shows.
  EXPECT_EQ(TextureOf(table->baseNumberMaterial), "n0");

  // Without number pictures a made material keeps the base's picture instead of
  // reading before the start of the list.
  auto bare = NumberTable(2, 1);
  bare->arrNumberTexture.clear();
  EXPECT_EQ(TextureOf(bare->GetNumberMaterial(7)), "n0");
  // Level 8 has not been asked for yet, so its material must be made now, and without a base to
  // copy that throws. Level 7 would not do here, as it has already been made.
  bare->baseNumberMaterial.reset();
  EXPECT_THROW((void)bare->GetNumberMaterial(8), std::logic_error);
}

TEST(CubeResource, IdsOutsideTheTablesYieldNothing) {
  CubeResource table;
  for (int i = 0; i < 3; ++i) table.skinCubes.push_back(CubeSkinInfo{{}, {}, Rarity::Rare, Picture("skin" + std::to_string(i))});
  table.speedUpFxInfos.push_back(SpeedUpFxInfo{{}, Rarity::Epic, Picture("fx0")});
  table.InitSingleton();

  EXPECT_EQ(table.TotalSkin(), 3);
  EXPECT_EQ(table.TotalFx(), 1);
  // The count itself is the first id past the end, which catches a bounds check that is off by
  // one.
  EXPECT_EQ(table.GetSkin(table.TotalSkin()), nullptr);
  EXPECT_EQ(table.GetSkin(-1), nullptr);
  ASSERT_NE(table.GetSkin(2), nullptr);
  EXPECT_EQ(table.GetAvatar(2)->Name(), "skin2");
  EXPECT_EQ(table.GetAvatar(3), nullptr);
  EXPECT_EQ(table.GetAvatar(-1), nullptr);
  EXPECT_NE(table.GetFx(0), nullptr);
  EXPECT_EQ(table.GetFx(1), nullptr);
  EXPECT_EQ(table.GetFx(-1), nullptr);
}

TEST(CubeResource, InstalledTableIsReachableUntilItGoes) {
  {
    CubeResource table;
    table.InitSingleton();
    EXPECT_EQ(CubeResource::I(), &table);
  }
  EXPECT_EQ(CubeResource::I(), nullptr);
}

TEST(CubeResource, SkinWithoutItsOwnBodyUsesTheDefaultBody) {
  CubeSkinInfo plain;
  EXPECT_THROW((void)plain.BodyCube(), std::logic_error);  // nothing installed to fall back on

  CubeResource table;
  table.defaultBodyCube = BodyTemplate("DefaultBody");
  CubeSkinInfo own;
  own.bodyCube = BodyTemplate("OwnBody");
  table.skinCubes = {plain, own};
  table.InitSingleton();
  // The skin was created before the table, and the same call threw then, so the default body is
  // looked up when asked for and not stored in the skin.
  EXPECT_EQ(table.GetSkin(0)->BodyCube().Id(), table.defaultBodyCube.Id());
  EXPECT_EQ(table.GetSkin(1)->BodyCube().Name(), "OwnBody");
}

class CubeResourceDraws : public test::EngineFixture {};

TEST_F(CubeResourceDraws, RandomFxDrawsEveryTrailFromTheGameStream) {
  CubeResource table;
  for (int i = 0; i < 4; ++i) table.speedUpFxInfos.push_back(SpeedUpFxInfo{{}, Rarity::Normal, Picture("fx" + std::to_string(i))});
  table.InitSingleton();
  auto draws = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back(table.RandomFx()->avatar->Name());
    return names;
  };
  // Seeding the game's own stream again must bring back the same 40 names, which shows that
  // RandomFx draws from no other source.
  Engine().GameRandom().Seed(77);
  const auto first = draws();
  // With fair draws the chance that 40 of them miss one of the four trails is about 4 * 0.75^40,
  // or 0.00004, so a missing name points to a trail that cannot be drawn.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 4u);
  Engine().GameRandom().Seed(77);
  EXPECT_EQ(draws(), first);
  EXPECT_EQ(CubeResource().RandomFx(), nullptr);
}

TEST(FlagResource, CodesAreMatchedExactlyAndRememberedOnce) {
  FlagResource flags;
  flags.unknownFlag = Picture("unknown");
  flags.flags = {Picture("VN"), Picture("US"), Picture("US")};
  const auto us = flags.GetFlag("US");
  EXPECT_EQ(us, flags.flags[1]);  // the first of two with the name
  EXPECT_EQ(flags.GetFlag("us"), flags.unknownFlag);

  // This miss has to come before the flag is added, because it is what puts the unknown picture
  // into the cache for "ZZ". "US" was cached by its first lookup, so it outlives the emptied list.
  EXPECT_EQ(flags.GetFlag("ZZ"), flags.unknownFlag);
  flags.flags.push_back(Picture("ZZ"));  // too late: the miss was cached
  EXPECT_EQ(flags.GetFlag("ZZ"), flags.unknownFlag);
  flags.flags.clear();
  EXPECT_EQ(flags.GetFlag("US"), us);
}

}  // namespace
