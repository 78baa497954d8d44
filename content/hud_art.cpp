/*
 * Draws the match display's pictures from formulas instead of image files. Each maker passes Paint
 * a function that returns the colour at a point, and Paint samples it over a square texture and
 * averages the results. Shapes are therefore described in coordinates from -1 to 1 and do not
 * depend on the pixel size. Each call creates a new texture, so callers should keep the result
 * rather than ask again every frame.
 */
#include "content/hud_art.hpp"

#include "content/ui_art.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Shader = std::function<engine::Color(glm::vec2)>;
const engine::Color NONE{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color INK{0.16f, 0.10f, 0.08f, 1.0f};

// Paints `shader` over [-1, 1]² (y up), four samples a pixel for smooth edges.
std::shared_ptr<engine::Texture> Paint(std::string name, int size, const Shader& shader) {
  auto texture = engine::Texture::Create(std::move(name), size, size);
  texture->Fill(engine::CLEAR);
  const float step = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0.0f);
      for (int s = 0; s < 4; ++s) {
        // The samples sit at a quarter and three quarters of the pixel on each axis: s % 2 picks
        // the column and s / 2 the row.
        const glm::vec2 p(-1.0f + (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) * step,
                          -1.0f + (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) * step);
        const engine::Color c = shader(p);
        // Colours are weighted by alpha, so transparent samples do not darken an edge. Two white
        // and two empty samples sum to 2 in every channel, which the division below turns into
        // pure white at alpha 0.5.
        sum += glm::vec4(glm::vec3(c) * c.a, c.a);
      }
      // A fully transparent pixel would divide by zero; it keeps the clear colour from Fill
      // instead.
      if (sum.a <= 0.0f) continue;
      texture->SetPixel(x, y, {glm::vec3(sum) / sum.a, sum.a / 4.0f});
    }
  return texture;
}

// Even-odd test: counts the edges crossed by a ray from p towards larger x, an odd count meaning
// inside. Starting j at the last point closes the outline. A horizontal edge fails the first
// comparison, so the division never sees equal heights. Concave outlines such as the arrow and
// star work too.
bool InPolygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const glm::vec2 a = points[i], b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool InBox(glm::vec2 p, glm::vec2 min, glm::vec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

// Works from front to back: the first shape that contains the point decides its colour, so a
// detail must be tested before whatever lies behind it. Points that no feature claims fall through
// to the skin colour at the end.
engine::Color Face(EmojiType type, glm::vec2 p) {
  // Indexed by the enum's value, so the rows must stay in the order of EmojiType.
  static const std::array<engine::Color, EMOJI_TYPE_COUNT> skin{{
      {1.00f, 0.45f, 0.25f, 1.0f},  // chase: hot and angry
      {0.62f, 0.80f, 1.00f, 1.0f},  // dead: pale with fear
      {1.00f, 0.82f, 0.22f, 1.0f},  // eat
      {1.00f, 0.72f, 0.10f, 1.0f},  // kill
      {0.78f, 0.62f, 1.00f, 1.0f},  // stun
  }};
  const float r = glm::length(p);
  if (r > 0.96f) return NONE;
  if (r > 0.88f) return INK;
  const glm::vec2 eyeL(-0.34f, 0.2f), eyeR(0.34f, 0.2f);
  switch (type) {
    case EmojiType::Chase:
      if (p.y > 0.36f && p.y < 0.5f && std::abs(p.y - 0.36f - (0.55f - std::abs(p.x)) * 0.4f) < 0.07f &&
          std::abs(p.x) > 0.12f && std::abs(p.x) < 0.58f)
        return INK;  // brows down to the middle
      if (glm::length(p - eyeL) < 0.11f || glm::length(p - eyeR) < 0.11f) return INK;
      if (InBox(p, {-0.4f, -0.5f}, {0.4f, -0.32f})) return std::fmod(p.x + 0.4f, 0.2f) < 0.03f ? INK : engine::WHITE;
      break;
    case EmojiType::Dead:
      if (glm::length(p - eyeL) < 0.16f || glm::length(p - eyeR) < 0.16f)
        return glm::length(p - eyeL) < 0.07f || glm::length(p - eyeR) < 0.07f ? INK : engine::WHITE;
      // Scaling y by 0.75 before measuring stretches the circle into an open mouth 0.2 to each
      // side and about 0.27 up and down.
      if (glm::length((p - glm::vec2(0.0f, -0.42f)) * glm::vec2(1.0f, 0.75f)) < 0.2f) return INK;
      if (InBox(p, {0.55f, -0.1f}, {0.68f, 0.35f})) return {0.3f, 0.6f, 1.0f, 1.0f};  // a drop of sweat
      break;
    case EmojiType::Eat:
      if (glm::length(p - eyeL) < 0.11f || glm::length(p - eyeR) < 0.11f) return INK;
      // The tongue is tested inside the mouth, so the part of its circle that reaches below the
      // mouth is cut off.
      if (glm::length(p - glm::vec2(0.0f, -0.35f)) < 0.3f)
        return glm::length(p - glm::vec2(0.0f, -0.5f)) < 0.16f ? engine::Color{0.95f, 0.35f, 0.4f, 1.0f} : INK;
      break;
    case EmojiType::Kill:
      // The gap between the lenses is left out below y 0.24, which leaves a bridge along the top.
      if (InBox(p, {-0.62f, 0.08f}, {0.62f, 0.34f}) && (std::abs(p.x) > 0.08f || p.y > 0.24f))
        return INK;  // dark glasses
      if (p.y < -0.15f && glm::length(p - glm::vec2(0.0f, -0.15f)) < 0.5f && p.y > -0.62f)
        return p.y > -0.3f ? engine::WHITE : INK;
      break;
    case EmojiType::Stun: {
      for (glm::vec2 eye : {eyeL, eyeR}) {
        const float d = glm::length(p - eye);
        // Adding the angle to the distance turns rings spaced 0.09 apart into a spiral. One full
        // turn shifts them by about 0.19, close to two spacings, so the arms nearly meet where the
        // angle wraps.
        if (d < 0.2f && std::fmod(d + std::atan2(p.y - eye.y, p.x - eye.x) * 0.03f, 0.09f) < 0.035f) return INK;
      }
      if (std::abs(p.y + 0.42f - 0.07f * std::sin(p.x * 14.0f)) < 0.05f && std::abs(p.x) < 0.4f) return INK;
      break;
    }
  }
  return skin[static_cast<std::size_t>(type)];
}

}  // namespace

std::shared_ptr<engine::Texture> MakeHudDisc(int size) {
  return Paint("HUD_Disc", size, [](glm::vec2 p) { return glm::length(p) <= 0.98f ? engine::WHITE : NONE; });
}

std::shared_ptr<engine::Texture> MakeHudRing(int size) {
  return Paint("HUD_Ring", size, [](glm::vec2 p) {
    const float r = glm::length(p);
    return r <= 0.98f && r >= 0.76f ? engine::WHITE : NONE;
  });
}

std::shared_ptr<engine::Texture> MakeHudArrow(int size) {
  const std::vector<glm::vec2> head{{0.0f, 0.95f}, {0.9f, -0.6f}, {0.0f, -0.2f}, {-0.9f, -0.6f}};
  return Paint("HUD_Arrow", size, [head](glm::vec2 p) { return InPolygon(p, head) ? engine::WHITE : NONE; });
}

std::shared_ptr<engine::Texture> MakeEmojiFace(EmojiType type, int size) {
  return Paint("HUD_Emoji_" + std::to_string(static_cast<int>(type)), size, [type](glm::vec2 p) { return Face(type, p); });
}

// An index other than 0 or 1 draws the shield, while the texture's name still carries the index
// given.
std::shared_ptr<engine::Texture> MakeSkillIcon(int skill, int size) {
  const engine::Color metal{0.82f, 0.85f, 0.9f, 1.0f};
  return Paint("HUD_Skill_" + std::to_string(skill), size, [skill, metal](glm::vec2 p) -> engine::Color {
    switch (skill) {
      case 0:  // hammer: a wooden handle under a steel head
        if (InBox(p, {-0.62f, 0.28f}, {0.62f, 0.78f})) return p.y > 0.68f ? engine::WHITE : metal;
        if (InBox(p, {-0.11f, -0.85f}, {0.11f, 0.28f})) return {0.62f, 0.38f, 0.18f, 1.0f};
        return NONE;
      case 1: {  // magnet: a red U with steel tips
        // The bend is the lower half of a ring centred at y 0.05. The arms take the same limits,
        // 0.3 and 0.78, so the two parts join without a step.
        const float r = glm::length(p - glm::vec2(0.0f, 0.05f));
        const bool bend = p.y < 0.05f && r > 0.3f && r < 0.78f;
        const bool arm = p.y >= 0.05f && p.y < 0.8f && std::abs(p.x) > 0.3f && std::abs(p.x) < 0.78f;
        if (!bend && !arm) return NONE;
        return p.y > 0.5f ? metal : engine::Color{0.9f, 0.15f, 0.15f, 1.0f};
      }
      default: {  // shield
        // Half the shield's width: constant above y 0.1, then following an ellipse to a point at
        // -0.85. At y -0.375 the ratio is -0.5, giving 0.72 * 0.87, about 0.62. The max keeps the
        // root's argument from going negative below the point.
        const float half = p.y > 0.1f ? 0.72f : 0.72f * std::sqrt(std::max(0.0f, 1.0f - std::pow((p.y - 0.1f) / 0.95f, 2.0f)));
        if (p.y > 0.8f || std::abs(p.x) > half) return NONE;
        const bool inner = std::abs(p.x) < half - 0.14f && p.y < 0.66f;
        return inner ? engine::Color{0.45f, 0.75f, 1.0f, 1.0f} : engine::WHITE;
      }
    }
  });
}

std::shared_ptr<engine::Texture> MakeBoltIcon(int size) {
  const std::vector<glm::vec2> bolt{{0.2f, 0.95f},  {-0.5f, -0.05f}, {-0.05f, -0.05f},
                                    {-0.25f, -0.95f}, {0.5f, 0.15f},  {0.05f, 0.15f}};
  return Paint("HUD_Bolt", size, [bolt](glm::vec2 p) { return InPolygon(p, bolt) ? engine::WHITE : NONE; });
}

std::shared_ptr<engine::Texture> MakeFlagIcon(int size) {
  return Paint("HUD_Flag", size, [](glm::vec2 p) {
    if (InBox(p, {-0.62f, -0.85f}, {-0.48f, 0.82f})) return engine::WHITE;
    // The wave is zero at x -0.48, where the cloth meets the pole.
    const float wave = 0.08f * std::sin((p.x + 0.48f) * 5.0f);
    return InBox(p, {-0.48f, 0.05f + wave}, {0.68f, 0.78f + wave}) ? engine::WHITE : NONE;
  });
}

std::shared_ptr<engine::Texture> MakeVideoIcon(int size) {
  return Paint("HUD_Video", size, [](glm::vec2 p) {
    if (glm::length(p) > 0.97f) return NONE;
    // The triangle narrows to its tip at x 0.5; at its left side, x -0.3, it reaches about 0.5 up
    // and down.
    const bool play = p.x > -0.3f && p.x < 0.5f && std::abs(p.y) < (0.5f - p.x) * 0.62f;
    return play ? engine::WHITE : engine::Color{0.9f, 0.2f, 0.25f, 1.0f};
  });
}

std::shared_ptr<engine::Texture> MakeStarIcon(int size) {
  std::vector<glm::vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Starts at 90 degrees and steps by 36, alternating outer and inner radius, so the first tip
    // points straight up at (0, 0.95).
    const float angle = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
    const float r = i % 2 == 0 ? 0.95f : 0.42f;
    star.emplace_back(r * std::cos(angle), r * std::sin(angle));
  }
  return Paint("HUD_Star", size, [star](glm::vec2 p) { return InPolygon(p, star) ? engine::WHITE : NONE; });
}

std::shared_ptr<engine::Texture> MakeEdgeVignette(int size) {
  return Paint("HUD_Vignette", size, [](glm::vec2 p) {
    // The fourth powers give a rounded square instead of a circle, so the red follows the
    // picture's edges. It starts at r 0.72 and is full at 1: r 0.86 gives t 0.5 and alpha 0.5.
    // Corners go beyond 1, hence the clamp.
    const float r = std::pow(std::pow(std::abs(p.x), 4.0f) + std::pow(std::abs(p.y), 4.0f), 0.25f);
    const float t = std::clamp((r - 0.72f) / 0.28f, 0.0f, 1.0f);
    return engine::Color{1.0f, 0.1f, 0.08f, t * t * (3.0f - 2.0f * t)};
  });
}
