#pragma once

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

// The interface's procedural pictures and its type scale: rounded panels and buttons
// with a darker bottom edge, gold coins with a shine, made at start-up.

/// Fonts and sizes in canvas reference units.
inline constexpr const char* UI_BOLD_FONT = "DejaVuSans-Bold";
inline constexpr const char* UI_BODY_FONT = "DejaVuSans";
inline constexpr float UI_TITLE_SIZE = 80.0f;
inline constexpr float UI_BUTTON_SIZE = 52.0f;
inline constexpr float UI_LABEL_SIZE = 40.0f;
/// The smallest side of anything pressed, in canvas reference units.
inline constexpr float UI_MIN_TOUCH = 120.0f;
/// The opacity of a popup's dimming background.
inline constexpr float UI_DIM_OPACITY = 0.7f;

inline const engine::Color UI_PANEL{0.98f, 0.96f, 0.92f, 1.0f};
inline const engine::Color UI_PANEL_EDGE{0.78f, 0.74f, 0.68f, 1.0f};
inline const engine::Color UI_TITLE_BAR{0.16f, 0.50f, 0.86f, 1.0f};
inline const engine::Color UI_BUTTON_GREEN{0.22f, 0.72f, 0.32f, 1.0f};
inline const engine::Color UI_BUTTON_RED{0.88f, 0.26f, 0.24f, 1.0f};
inline const engine::Color UI_BUTTON_BLUE{0.16f, 0.50f, 0.86f, 1.0f};
inline const engine::Color UI_GOLD{1.0f, 0.78f, 0.16f, 1.0f};
inline const engine::Color UI_DARK_TEXT{0.13f, 0.13f, 0.16f, 1.0f};
inline const engine::Color UI_TOAST_BACK{0.10f, 0.10f, 0.12f, 0.85f};

/// A rounded rectangle `pixels` large, `radius` pixels round, in `face` with a band of
/// `edge` (`edgePixels` high) along its bottom, transparent outside the corners. Meant to
/// be shown at its own proportions (the corners stay round).
std::shared_ptr<engine::Texture> MakeRoundedPanelTexture(std::string name, glm::ivec2 pixels, int radius,
                                                         const engine::Color& face, const engine::Color& edge,
                                                         int edgePixels);

/// A gold coin `size` pixels across with a darker rim and a shine at the top left.
std::shared_ptr<engine::Texture> MakeCoinTexture(int size);

/// The medal of rank index `rank` (0 gold, 1 silver, 2 bronze): a disc with a rim and a
/// ribbon notch, `size` pixels across.
std::shared_ptr<engine::Texture> MakeMedalTexture(int rank, int size);
/// Medals exist for the first three ranks.
inline constexpr int MEDAL_COUNT = 3;

/// A darker shade of `color` (the bottom edge of a button), opacity kept.
engine::Color Darker(const engine::Color& color, float factor = 0.72f);
