/*
 * Checks that the content fillers leave no gaps in the resource tables: skins, trails, number
 * faces and country flags. Each test fills fresh resources and compares them with the catalogs, or
 * with the shipped sheet for the flags. Cube templates are stand-alone dummies told apart by name,
 * so no cube is ever built. InitSingleton is called before the static profile counts are read.
 */
#include "content/game_resources.hpp"
#include "content/number_faces.hpp"
#include "content/skin_catalog.hpp"
#include "content/speed_up_fx_catalog.hpp"
#include "profile/user_data.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

class GameResourcesTest : public test::EngineFixture {};

// The builder throws, so filling the tables must only store templates, never instantiate them. The
// name is all a test needs to see which template landed where.
template <class T>
engine::Template<T> Dummy(const std::string& name) {
  return engine::Template<T>(name, [](engine::SceneObject&) -> T& { throw std::logic_error("not built here"); });
}

TEST_F(GameResourcesTest, SkinsAndTrailsCoverTheRewardIdsAndEveryRarity) {
  int heads = 0;
  // Ids of the skins for which the filler asked for a body of their own. Skin 0 is expected to use
  // the shared default body instead.
  std::vector<int> ownBodies;
  CubeTemplateSource source;
  source.MakeDefaultBody = [] { return Dummy<BodyCube>("DefaultBody"); };
  source.MakeHead = [&](const SkinLook& look) {
    ++heads;
    return Dummy<HeadCube>("Head" + std::to_string(look.id));
  };
  source.MakeBody = [&](const SkinLook& look) {
    ownBodies.push_back(look.id);
    return Dummy<BodyCube>("Body" + std::to_string(look.id));
  };
  CubeResource resource;
  FillCubeResource(resource, source);
  resource.InitSingleton();

  ASSERT_GE(resource.TotalSkin(), 24);
  EXPECT_EQ(heads, resource.TotalSkin());
  for (int id : {0, 1, 2, 3, 12, 18, 21}) ASSERT_NE(resource.GetSkin(id), nullptr) << id;
  EXPECT_EQ(resource.GetSkin(0)->rarity, Rarity::Normal);
  EXPECT_EQ(resource.GetSkin(0)->BodyCube().Name(), "DefaultBody");
  for (int id : ownBodies) EXPECT_EQ(resource.GetSkin(id)->BodyCube().Name(), "Body" + std::to_string(id));

  std::set<Rarity> skinRarities, fxRarities;
  std::set<std::string> avatars;
  // A look is the pattern plus the red, green and blue of both colours. Equal looks collapse in
  // the set, so a size below the catalog's reveals a duplicate.
  std::set<std::tuple<int, float, float, float, float, float, float>> looks;
  for (const SkinLook& look : SkinCatalog()) {
    EXPECT_EQ(resource.GetSkin(look.id)->headCube.Name(), "Head" + std::to_string(look.id));
    skinRarities.insert(look.rarity);
    avatars.insert(resource.GetAvatar(look.id)->Name());
    EXPECT_TRUE(resource.GetAvatar(look.id)->HasPixels());
    looks.emplace(static_cast<int>(look.pattern), look.primary.r, look.primary.g, look.primary.b, look.secondary.r,
                  look.secondary.g, look.secondary.b);
  }
  EXPECT_EQ(skinRarities.size(), 4u);
  EXPECT_EQ(avatars.size(), SkinCatalog().size());
  EXPECT_EQ(looks.size(), SkinCatalog().size());  // no two skins look alike

  ASSERT_GE(resource.TotalFx(), 18);
  for (int id : {0, 2, 4, 13, 16}) ASSERT_NE(resource.GetFx(id), nullptr) << id;
  for (int id = 0; id < resource.TotalFx(); ++id) {
    fxRarities.insert(resource.GetFx(id)->rarity);
    EXPECT_TRUE(resource.GetFx(id)->fx.Valid());
  }
  EXPECT_EQ(fxRarities.size(), 4u);
  EXPECT_TRUE(resource.speedUpByItemFxTemplate.Valid());
}

// Level n shows 2^(n+1): level 0 is 2 and level 10 is 2048. From level 13 the value is cut to
// thousands and the rest dropped: level 16 is 131072, shown as 131K, where division by 1024 would
// give 128K. Level 49 is 2^50, about 1.13 thousand trillion, shown as 1a.
TEST_F(GameResourcesTest, NumberFacesPrintTheCubeValues) {
  struct Case {
    int level;
    const char* text;
  };
  for (const Case& c : {Case{0, "2"}, Case{10, "2048"}, Case{12, "8192"}, Case{13, "16K"}, Case{16, "131K"},
                        Case{19, "1M"}, Case{29, "1B"}, Case{39, "1T"}, Case{49, "1a"}})
    EXPECT_EQ(NumberText(c.level), c.text) << c.level;

  CubeResource resource;
  // Number faces do not depend on the cube templates, so an empty source is enough.
  FillCubeResource(resource, {});
  EXPECT_EQ(resource.GetNumberMaterial(0)->MainTexture()->Name(), "Number_2");
  EXPECT_EQ(resource.GetNumberMaterial(5), resource.preloadNumberMaterial[5]);
  EXPECT_EQ(resource.GetNumberMaterial(5)->MainTexture()->Name(), "Number_64");
  EXPECT_EQ(resource.GetNumberMaterial(13)->MainTexture()->Name(), "Number_16K");
  EXPECT_EQ(resource.GetNumberMaterial(20)->MainTexture()->Name(), "Number_2M");
  // A level past the last texture gets the last face rather than a null material.
  EXPECT_EQ(resource.GetNumberMaterial(99)->MainTexture()->Name(), "Number_" + NumberText(NUMBER_TEXTURE_COUNT - 1));
  EXPECT_NE(resource.RarityColor(Rarity::Legendary), resource.RarityColor(Rarity::Normal));
}

TEST_F(GameResourcesTest, EveryOpponentCountryHasItsFlag) {
  std::ifstream file(test::SourceDir() / "data" / "config.json");
  const auto sheets = nlohmann::json::parse(file);
  FlagResource flags;
  FillFlagResource(flags);
  int rows = 0;
  for (const auto& row : sheets.at("InfoPlayers")) {
    const std::string code = row.at("country");
    const auto flag = flags.GetFlag(code);
    // GetFlag answers an unlisted code with the unknown flag, not null, so that flag is what a
    // missing country would return.
    ASSERT_NE(flag, flags.unknownFlag) << code;
    EXPECT_EQ(flag->Name(), code);
    ++rows;
  }
  // Without this, an empty sheet would pass, since the loop would check nothing.
  EXPECT_GT(rows, 0);
  EXPECT_EQ(flags.GetFlag("XX"), flags.unknownFlag);
}

TEST_F(GameResourcesTest, ProfileCountsFollowTheCatalogs) {
  CubeResource cubes;
  FlagResource flags;
  FillGameResources(cubes, flags, {});
  cubes.InitSingleton();
  EXPECT_EQ(cubes.TotalSkin(), static_cast<int>(SkinCatalog().size()));
  // These counts are static and take no resource, yet must agree with the catalogs.
  EXPECT_EQ(UserData::TotalSkin(), static_cast<std::int32_t>(SkinCatalog().size()));
  EXPECT_EQ(UserData::TotalFx(), static_cast<std::int32_t>(SpeedUpFxCatalog().size()));
}

}  // namespace
