#pragma once

/// The bubbles shown over a train.
enum class EmojiType { Chase = 0, Dead = 1, Eat = 2, Kill = 3, Stun = 4 };

inline constexpr int EMOJI_TYPE_COUNT = 5;
