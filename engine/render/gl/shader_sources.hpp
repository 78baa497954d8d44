#pragma once

namespace engine::shaders {

/// Lit or unlit surfaces of the world, one instance per object (model matrix and tint
/// per instance). Also draws blob shadows and particles, unlit, on a soft disc.
extern const char* const SCENE_VERTEX;
extern const char* const SCENE_FRAGMENT;
/// The interface: pictures, plain and rounded rectangles with soft edges, glyphs.
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace engine::shaders
