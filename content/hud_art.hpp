#pragma once

#include "ui/hud/emoji_type.hpp"

#include <memory>

namespace engine {
class Texture;
}

// The in-match display's procedural pictures: made once at start-up, white where the
// image's colour should tint them.

/// A filled disc; the cooldown rings sweep it.
std::shared_ptr<engine::Texture> MakeHudDisc(int size);
/// A thick ring.
std::shared_ptr<engine::Texture> MakeHudRing(int size);
/// An arrow head pointing up.
std::shared_ptr<engine::Texture> MakeHudArrow(int size);
/// The emoji face of a bubble.
std::shared_ptr<engine::Texture> MakeEmojiFace(EmojiType type, int size);
/// Skill icons by skill index (0 hammer, 1 magnet, 2 shield), in their own colours.
std::shared_ptr<engine::Texture> MakeSkillIcon(int skill, int size);
/// A lightning bolt (speed-up), white.
std::shared_ptr<engine::Texture> MakeBoltIcon(int size);
/// A white flag on a pole (surrender).
std::shared_ptr<engine::Texture> MakeFlagIcon(int size);
/// A red badge with a white play triangle (a rewarded video).
std::shared_ptr<engine::Texture> MakeVideoIcon(int size);
/// Red along the screen's edges, clear in the middle (the boss warning), stretched over the screen.
std::shared_ptr<engine::Texture> MakeEdgeVignette(int size);
/// A five-pointed star (the event item), white.
std::shared_ptr<engine::Texture> MakeStarIcon(int size);
