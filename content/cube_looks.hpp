#pragma once

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"

#include <memory>

/// The colour of a cube's value: a warm ramp for the small ones, golds and greens for
/// the hundreds and thousands, cool and deep hues beyond; neighbours never share a hue.
engine::Color ValueColor(int level);

/// The three looks of a head's face, for its top (eyes that look the way it goes) and its
/// front (the mouth). Unlit and blended; shared by every head.
struct HeadFaceLooks {
  std::shared_ptr<engine::Material> runEyes, eatEyes, dieEyes;
  std::shared_ptr<engine::Material> runMouth, eatMouth, dieMouth;
};
/// Paints the faces (a few milliseconds); the caller shares them among its heads.
HeadFaceLooks PaintHeadFaces();

/// The boss's glare for its top: slanted brows over small fierce eyes, and a jagged grin.
std::shared_ptr<engine::Texture> PaintBossFace();
