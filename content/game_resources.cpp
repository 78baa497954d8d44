/*
 * Copies the authored catalogs into the tables the game reads while running. FillGameResources
 * calls the three public functions in turn; none of them reads what another has written, so each
 * can also be called by itself. Lists are cleared or reassigned before they are filled, so a
 * second call rebuilds them instead of appending.
 */
#include "content/game_resources.hpp"

#include "content/flag_catalog.hpp"
#include "content/number_faces.hpp"
#include "content/speed_up_fx_catalog.hpp"
#include "profile/user_data.hpp"

#include <cstdint>

namespace {

void FillSkins(CubeResource& resource, const CubeTemplateSource& templates) {
  resource.skinCubes.clear();
  for (const SkinLook& look : SkinCatalog()) {
    CubeSkinInfo skin;
    // Both makers are optional. An unset one leaves its template empty, but the skin is still
    // added, so positions in skinCubes keep matching the catalog's order.
    if (templates.MakeHead) skin.headCube = templates.MakeHead(look);
    if (look.ownBody && templates.MakeBody) skin.bodyCube = templates.MakeBody(look);
    skin.rarity = look.rarity;
    skin.avatar = PaintSkinAvatar(look);
    resource.skinCubes.push_back(std::move(skin));
  }
}

void FillTrails(CubeResource& resource) {
  resource.speedUpFxInfos.clear();
  for (const FxLook& look : SpeedUpFxCatalog())
    resource.speedUpFxInfos.push_back(SpeedUpFxInfo{SpeedUpFxTemplate(look), look.rarity, PaintFxAvatar(look)});
  resource.speedUpByItemFxTemplate = SpeedUpByItemFxTemplate();
}

}  // namespace

void FillCubeResource(CubeResource& resource, const CubeTemplateSource& templates) {
  resource.freeCubes = templates.MakeFreeCubes ? templates.MakeFreeCubes() : std::vector<engine::Template<FreeCube>>{};
  resource.defaultBodyCube = templates.MakeDefaultBody ? templates.MakeDefaultBody() : engine::Template<BodyCube>{};
  FillSkins(resource, templates);
  FillTrails(resource);
  // The next three steps depend on each other: the base material takes the textures, and the
  // preloaded materials take both.
  resource.arrNumberTexture = MakeNumberTextures();
  resource.baseNumberMaterial = MakeBaseNumberMaterial(resource.arrNumberTexture);
  resource.preloadNumberMaterial = MakePreloadedNumberMaterials(resource.baseNumberMaterial, resource.arrNumberTexture);
  // Grey, blue, purple, orange: the order of `Rarity`.
  resource.rarityColors = {engine::Color(0.62f, 0.62f, 0.62f, 1.0f), engine::Color(0.13f, 0.59f, 0.95f, 1.0f),
                           engine::Color(0.61f, 0.15f, 0.69f, 1.0f), engine::Color(1.0f, 0.60f, 0.0f, 1.0f)};
}

void FillFlagResource(FlagResource& flags) {
  flags.flags.clear();
  for (const FlagLook& look : FlagCatalog()) flags.flags.push_back(PaintFlag(look));
  flags.unknownFlag = PaintUnknownFlag();
}

void WireProfileCounts() {
  ProfileHooks& hooks = UserData::Hooks();
  // Counts the catalog at each call instead of storing a number, so it needs no filled table.
  hooks.TotalSkin = [] { return static_cast<std::int32_t>(SkinCatalog().size()); };
  hooks.TotalFx = [] { return static_cast<std::int32_t>(SpeedUpFxCatalog().size()); };
}

void FillGameResources(CubeResource& cubes, FlagResource& flags, const CubeTemplateSource& templates) {
  FillCubeResource(cubes, templates);
  FillFlagResource(flags);
  WireProfileCounts();
}
