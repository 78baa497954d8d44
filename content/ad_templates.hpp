#pragma once

#include "content/ui_kit.hpp"
#include "engine/core/object_template.hpp"

#include <memory>

class AdPlaceholder;

/// Draw order of the advertising canvas: over the main interface and its popups, under
/// the developers' data-host label.
inline constexpr int AD_CANVAS_DRAW_ORDER = 500;
/// Height of the banner strip at the bottom, in canvas units.
inline constexpr float AD_BANNER_HEIGHT = 110.0f;

/// The stand-in ads as a player sees them, on a canvas of their own drawn over everything
/// of the game: a dark full-screen card ("Card": title, seconds left, the "CloseAdButton"
/// in the top-right corner) that takes every touch while it shows, and the banner strip
/// ("BannerStrip") along the bottom, which lets touches through to the game under it.
engine::Template<AdPlaceholder> MakeAdPlaceholderTemplate(std::shared_ptr<UiKit> kit);
