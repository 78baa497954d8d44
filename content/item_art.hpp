#pragma once

#include "arena/item_type.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <memory>

/// What an item looks like: its token's colour and the icon printed over it.
struct ItemArt {
  engine::Color token{1.0f};
  /// A painted icon, or one without pixels named "Number_" + its text, which the renderer
  /// prints in the cube numbers' bold outlined type ("X2", "÷2").
  std::shared_ptr<engine::Texture> icon;
};

/// Painted at start-up: X2 and ÷2 as bold symbols, a lightning arrow for speed, a
/// horseshoe magnet, a shield, a box of coins.
ItemArt PaintItemArt(ItemType type);
/// The event's item: a star in the event's colour.
ItemArt PaintEventItemArt();
/// The horseshoe alone, for the magnet a train carries.
std::shared_ptr<engine::Texture> PaintMagnetIcon();
