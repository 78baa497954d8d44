/*
 * Resolves levels, skin ids and rarities to cube visuals held in arrays that the content fills,
 * and makes number materials on demand. InitSingleton takes the counts that bound GetSkin and
 * GetFx and publishes the table that CubeSkinInfo::BodyCube falls back on. Number materials sit in
 * three places, the base, the preloaded list and the map of made ones; ShowNumberPictures repaints
 * all three with the clamping that GetNumberMaterial uses.
 */
#include "config/cube_resource.hpp"

#include "engine/core/engine.hpp"

#include <algorithm>
#include <stdexcept>

namespace {

// The installed table. A plain pointer is enough: the table uninstalls itself when it
// goes, and the game installs one table for the whole run.
CubeResource* installed = nullptr;

template <class T>
const T* At(const std::vector<T>& items, int index, int count) {
  // Checks the installed count and the current size, so a shrunken array is not overrun: with
  // count 5 and size 3, index 3 gives nullptr.
  if (index < 0 || index >= count || index >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

}  // namespace

CubeResource::~CubeResource() {
  if (installed == this) installed = nullptr;
}

CubeResource* CubeResource::I() { return installed; }

void CubeResource::InitSingleton() {
  totalSkin = static_cast<int>(skinCubes.size());
  totalFx = static_cast<int>(speedUpFxInfos.size());
  installed = this;
}

const CubeSkinInfo* CubeResource::GetSkin(int skinId) const { return At(skinCubes, skinId, totalSkin); }

const SpeedUpFxInfo* CubeResource::GetFx(int fxId) const { return At(speedUpFxInfos, fxId, totalFx); }

const SpeedUpFxInfo* CubeResource::RandomFx() const {
  if (speedUpFxInfos.empty()) return nullptr;
  // Draws over the current array, not totalFx, so a trail added since InitSingleton can come up
  // while GetFx still gives nullptr for it.
  const int index = engine::Engine::Current().GameRandom().Range(0, static_cast<int>(speedUpFxInfos.size()));
  return &speedUpFxInfos[static_cast<std::size_t>(index)];
}

std::shared_ptr<engine::Texture> CubeResource::GetAvatar(int skinId) const {
  const CubeSkinInfo* skin = GetSkin(skinId);
  return skin ? skin->avatar : nullptr;
}

std::shared_ptr<engine::Material> CubeResource::GetNumberMaterial(int level) {
  if (level < 1) return baseNumberMaterial;
  // With 12 entries, levels 1 to 11 end here and level 12 is the first to be made; slot 0 is not
  // served.
  if (level < static_cast<int>(preloadNumberMaterial.size())) return preloadNumberMaterial[static_cast<std::size_t>(level)];
  if (auto made = numberMaterialDic.find(level); made != numberMaterialDic.end()) return made->second;
  if (!baseNumberMaterial) throw std::logic_error("CubeResource: no base number material to make level " +
                                                  std::to_string(level) + "'s from");
  auto material = baseNumberMaterial->Clone();
  if (!arrNumberTexture.empty()) {
    // With 10 pictures, level 14 takes min(14, 9), so picture 9.
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(level), arrNumberTexture.size() - 1);
    material->SetTextureValue(engine::Material::MAIN_TEXTURE, arrNumberTexture[index]);
  }
  numberMaterialDic.emplace(level, material);
  return material;
}

void CubeResource::ShowNumberPictures(std::vector<std::shared_ptr<engine::Texture>> textures) {
  arrNumberTexture = std::move(textures);
  if (arrNumberTexture.empty()) return;
  auto picture = [this](int level) {
    return arrNumberTexture[std::min<std::size_t>(static_cast<std::size_t>(std::max(level, 0)), arrNumberTexture.size() - 1)];
  };
  if (baseNumberMaterial) baseNumberMaterial->SetTextureValue(engine::Material::MAIN_TEXTURE, picture(0));
  for (std::size_t level = 1; level < preloadNumberMaterial.size(); ++level)
    if (preloadNumberMaterial[level])
      preloadNumberMaterial[level]->SetTextureValue(engine::Material::MAIN_TEXTURE, picture(static_cast<int>(level)));
  for (auto& [level, material] : numberMaterialDic) material->SetTextureValue(engine::Material::MAIN_TEXTURE, picture(level));
}

engine::Color CubeResource::RarityColor(Rarity rarity) const {
  const auto index = static_cast<std::size_t>(rarity);
  // The cast turns a negative value into a huge index, so one comparison covers both ends.
  return index < rarityColors.size() ? rarityColors[index] : engine::WHITE;
}

const engine::Template<BodyCube>& CubeSkinInfo::BodyCube() const {
  if (bodyCube.Valid()) return bodyCube;
  if (const CubeResource* resource = CubeResource::I()) return resource->defaultBodyCube;
  throw std::logic_error("CubeSkinInfo: the skin has no body cube of its own and no cube resource is installed");
}
