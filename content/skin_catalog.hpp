#pragma once

#include "config/rarity.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string_view>
#include <vector>

/// How a skin's faces are decorated; the renderer paints the pattern in the skin's
/// palette (primary ground, secondary figure, accent for edges and highlights).
enum class SkinPattern { Solid, Stripes, Checker, Dots, Gradient, Frame, Diagonal, Split, Rings, Glow };

/// The look of one cube skin: the authored description every cube of the skin is
/// drawn from. `id` is the skin's index in the cube resource table.
struct SkinLook {
  int id = 0;
  std::string_view name;
  Rarity rarity = Rarity::Normal;
  SkinPattern pattern = SkinPattern::Solid;
  engine::Color primary{1.0f};
  engine::Color secondary{1.0f};
  engine::Color accent{1.0f};
  /// The skin has a body cube of its own; otherwise trains of it use the default body.
  bool ownBody = false;
};

/// Every skin, ordered by id from 0 (the default skin). Lives for the run.
const std::vector<SkinLook>& SkinCatalog();

/// The skin's menu picture (`AVATAR_SIZE` square, its pattern painted in its palette),
/// named "SkinAvatar_" + id.
std::shared_ptr<engine::Texture> PaintSkinAvatar(const SkinLook& look);
inline constexpr int AVATAR_SIZE = 64;
