/*
 * Draws the icons of the item tokens and of the carried magnet in code. The painters describe
 * shapes as distance functions over a unit square with y pointing up, where a value below zero
 * lies inside; min joins two shapes and max keeps their overlap. Paint calls run back to front,
 * and the canvas then becomes a named texture. PaintItemArt pairs an icon with its token colour,
 * while X2 and ÷2 get a texture that carries its text in its name and no painted pixels.
 */
#include "content/item_art.hpp"

#include "content/art_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Text that does not parse gives white rather than an error, so a mistyped colour shows up as a
// white shape.
engine::Color Hex(std::string_view text) { return engine::ParseColor(text).value_or(engine::WHITE); }

constexpr int ICON_PIXELS = 128;
constexpr float OUTLINE = 0.035f;
const engine::Color INK{0.10f, 0.09f, 0.14f, 1.0f};

std::shared_ptr<engine::Texture> Printed(const std::string& text) {
  return engine::Texture::Create("Number_" + text, ICON_PIXELS, ICON_PIXELS);
}

std::shared_ptr<engine::Texture> Lightning() {
  ArtCanvas canvas(ICON_PIXELS, ICON_PIXELS);
  const std::vector<glm::vec2> bolt{{0.58f, 0.95f}, {0.22f, 0.48f}, {0.46f, 0.48f}, {0.36f, 0.05f},
                                    {0.80f, 0.58f}, {0.55f, 0.58f}, {0.70f, 0.95f}};
  canvas.Paint([&bolt](glm::vec2 p) { return art::Polygon(p, bolt); }, Hex("#FFE03A"), OUTLINE, INK);
  return canvas.ToTexture("Icon_Speed");
}

std::shared_ptr<engine::Texture> Horseshoe(const std::string& name) {
  ArtCanvas canvas(ICON_PIXELS, ICON_PIXELS);
  const glm::vec2 centre{0.5f, 0.58f};
  // A thick half ring, open side down, with two legs.
  auto shoe = [centre](glm::vec2 p) {
    // The distance to the circle's edge, made absolute and less 0.11, leaves a band from 0.16 to
    // 0.38 around the centre.
    const float ring = std::abs(art::Circle(p, centre, 0.27f)) - 0.11f;
    // The second term is positive below the centre, so max cuts away the lower half of the ring.
    const float arch = std::max(ring, centre.y - p.y);
    // The boxes are given by centre and half size: the left leg spans x 0.12 to 0.34, exactly the
    // band's width at the cut, and y 0.14 to 0.58, so it meets the arch without a gap.
    const float legs = std::min(art::Box(p, {centre.x - 0.27f, 0.36f}, {0.11f, 0.22f}),
                                art::Box(p, {centre.x + 0.27f, 0.36f}, {0.11f, 0.22f}));
    return std::min(arch, legs);
  };
  canvas.Paint(shoe, Hex("#E8333A"), OUTLINE, INK);
  // Silver tips.
  canvas.Paint([centre](glm::vec2 p) {
    return std::min(art::Box(p, {centre.x - 0.27f, 0.2f}, {0.11f, 0.06f}),
                    art::Box(p, {centre.x + 0.27f, 0.2f}, {0.11f, 0.06f}));
  }, Hex("#E6EEF5"));
  return canvas.ToTexture(name);
}

std::shared_ptr<engine::Texture> ShieldIcon() {
  ArtCanvas canvas(ICON_PIXELS, ICON_PIXELS);
  // Subtracting `grow` moves the whole edge: a negative value shrinks the shield, which is how the
  // blue field leaves a pale rim 0.06 wide.
  auto outline = [](float grow) {
    return [grow](glm::vec2 p) {
      // Flat top, curved sides meeting in a point at the bottom.
      const float top = art::Box(p, {0.5f, 0.72f}, {0.32f, 0.18f}, 0.06f);
      // Two circles overlap in a lens whose lower tip lies at x 0.5, y about 0.14.
      const float bottom = std::max(art::Circle(p, {0.18f, 0.62f}, 0.58f), art::Circle(p, {0.82f, 0.62f}, 0.58f));
      // The lens has an upper tip too; the cut at y 0.7 removes it, and the box supplies the flat
      // top.
      return std::min(top, std::max(bottom, p.y - 0.7f)) - grow;
    };
  };
  canvas.Paint(outline(0.0f), Hex("#F4F8FF"), OUTLINE, INK);
  canvas.Paint(outline(-0.06f), Hex("#2F9BEA"));
  canvas.Paint([](glm::vec2 p) {
    return std::min(art::Box(p, {0.5f, 0.55f}, {0.05f, 0.2f}), art::Box(p, {0.5f, 0.6f}, {0.16f, 0.05f}));
  }, Hex("#F4F8FF"));
  return canvas.ToTexture("Icon_Shield");
}

std::shared_ptr<engine::Texture> CoinBox() {
  ArtCanvas canvas(ICON_PIXELS, ICON_PIXELS);
  // Coins heaped over the rim, then the chest in front of them.
  for (const glm::vec2 c : {glm::vec2{0.34f, 0.62f}, glm::vec2{0.66f, 0.62f}, glm::vec2{0.5f, 0.7f}})
    canvas.Paint([c](glm::vec2 p) { return art::Circle(p, c, 0.14f); }, Hex("#FFD23F"), OUTLINE, INK);
  // The chest reaches up to y 0.58 and hides the lower part of the coins, so it has to be painted
  // after them.
  canvas.Paint([](glm::vec2 p) { return art::Box(p, {0.5f, 0.36f}, {0.36f, 0.22f}, 0.05f); }, Hex("#A4632E"), OUTLINE, INK);
  canvas.Paint([](glm::vec2 p) { return art::Box(p, {0.5f, 0.5f}, {0.36f, 0.035f}); }, Hex("#6E3F1A"));
  canvas.Paint([](glm::vec2 p) { return art::Box(p, {0.5f, 0.42f}, {0.07f, 0.08f}, 0.02f); }, Hex("#FFD23F"), 0.02f, INK);
  return canvas.ToTexture("Icon_BoxCoin");
}

std::shared_ptr<engine::Texture> Star() {
  ArtCanvas canvas(ICON_PIXELS, ICON_PIXELS);
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, start straight up; even ones are tips and odd ones notches.
    // Corner 0 lands at (0.5, 0.91).
    const float angle = 3.14159265f * (0.5f + static_cast<float>(i) * 0.2f);
    const float r = i % 2 ? 0.19f : 0.43f;
    points.emplace_back(0.5f + r * std::cos(angle), 0.48f + r * std::sin(angle));
  }
  canvas.Paint([&points](glm::vec2 p) { return art::Polygon(p, points); }, Hex("#FFF3A8"), OUTLINE, INK);
  return canvas.ToTexture("Icon_Event");
}

}  // namespace

ItemArt PaintItemArt(ItemType type) {
  switch (type) {
    case ItemType::X2: return {Hex("#3FBF5A"), Printed("X2")};
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // swallow the 2.
    case ItemType::Div2: return {Hex("#E8403A"), Printed("\xC3\xB7" "2")};
    case ItemType::SpeedUp: return {Hex("#FF8A1F"), Lightning()};
    case ItemType::Magnet: return {Hex("#8E5BE0"), Horseshoe("Icon_Magnet")};
    case ItemType::BoxCoin: return {Hex("#FFB726"), CoinBox()};
    case ItemType::Shield: return {Hex("#33C3F0"), ShieldIcon()};
  }
  // Reached for a value outside the cases: the default token colour and a null icon.
  return {};
}

ItemArt PaintEventItemArt() { return {Hex("#F050A8"), Star()}; }

std::shared_ptr<engine::Texture> PaintMagnetIcon() { return Horseshoe("Accessory_Magnet"); }
