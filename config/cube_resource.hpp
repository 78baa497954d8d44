#pragma once

#include "config/cube_skin_info.hpp"
#include "config/rarity.hpp"
#include "config/speed_up_fx_info.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/texture.hpp"

#include <array>
#include <map>
#include <memory>
#include <vector>

class FreeCube;

/// The table from game values to cube visuals: loose-cube templates per level, skins,
/// speed-up trails, number pictures and materials, rarity colours. Filled by the
/// authored content, then installed with `InitSingleton()` and reached through `I()`
/// for the rest of the run. The owner keeps it alive at least as long as it is
/// installed; destroying the installed table uninstalls it. Main thread only.
class CubeResource {
 public:
  CubeResource() = default;
  ~CubeResource();
  CubeResource(const CubeResource&) = delete;
  CubeResource& operator=(const CubeResource&) = delete;

  /// The installed table; nullptr before `InitSingleton()` (or after it was destroyed).
  static CubeResource* I();
  /// Counts the skins and trails (`TotalSkin`, `TotalFx`) and installs this table as `I()`.
  /// Call again after changing the arrays.
  void InitSingleton();

  /// Number of skins (ids 0 .. TotalSkin - 1) as of `InitSingleton()`.
  int TotalSkin() const { return totalSkin; }
  /// Number of speed-up trails (ids 0 .. TotalFx - 1) as of `InitSingleton()`.
  int TotalFx() const { return totalFx; }

  /// The skin, or nullptr when skinId < 0 or skinId >= TotalSkin. Points into
  /// `skinCubes`; valid while the table is not changed.
  const CubeSkinInfo* GetSkin(int skinId) const;
  /// The trail, or nullptr when out of range (as `GetSkin`).
  const SpeedUpFxInfo* GetFx(int fxId) const;
  /// A trail drawn uniformly from `speedUpFxInfos` with the game's random stream (the
  /// draw changes play, so a seeded run replays it); nullptr when there is none.
  const SpeedUpFxInfo* RandomFx() const;
  /// The skin's menu picture, or nullptr for an id out of range.
  std::shared_ptr<engine::Texture> GetAvatar(int skinId) const;
  /// The material that prints the value of a cube of `level`: the base material below
  /// level 1, the preloaded one where there is one, else one made on first use (a copy
  /// of the base with the level's number picture, the last picture past the end) and
  /// kept, so every cube of a level shares one material. Never change what it returns.
  std::shared_ptr<engine::Material> GetNumberMaterial(int level);
  /// Swaps the number pictures (by level, as `arrNumberTexture`) for another set, such as
  /// a large print: every number material made so far shows its level's new picture at once,
  /// so the cubes already out change with them, and materials made later use the new set.
  /// The one change ever made to those materials; the materials stay the same objects.
  void ShowNumberPictures(std::vector<std::shared_ptr<engine::Texture>> textures);
  /// The colour the skin screens show for a rarity; white for a value outside the enum.
  engine::Color RarityColor(Rarity rarity) const;

  /// Loose-cube templates by level; levels beyond the array use the last entry.
  std::vector<engine::Template<FreeCube>> freeCubes;
  /// Body template of skins that bring none.
  engine::Template<BodyCube> defaultBodyCube;
  /// Skins by id; skin 0 is the default skin.
  std::vector<CubeSkinInfo> skinCubes;
  /// The trail of a speed-up given by the SpeedUp item.
  engine::Template<engine::ParticleEffect> speedUpByItemFxTemplate;
  /// Speed-up trails by id.
  std::vector<SpeedUpFxInfo> speedUpFxInfos;
  /// Material of a cube's number face, and the pattern of the materials made on demand.
  std::shared_ptr<engine::Material> baseNumberMaterial;
  /// Ready-made number materials by level.
  std::vector<std::shared_ptr<engine::Material>> preloadNumberMaterial;
  /// Number pictures by level.
  std::vector<std::shared_ptr<engine::Texture>> arrNumberTexture;
  /// Colour per `Rarity`, in the enumeration's order.
  std::array<engine::Color, RARITY_COUNT> rarityColors{engine::WHITE, engine::WHITE, engine::WHITE, engine::WHITE};

 private:
  int totalSkin = 0;
  int totalFx = 0;
  // Materials made on demand, by level; only grows.
  std::map<int, std::shared_ptr<engine::Material>> numberMaterialDic;
};
