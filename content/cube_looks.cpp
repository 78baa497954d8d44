/*
 * Paints the head faces and the boss's face in code and picks the colour for a cube's level. Each
 * painter starts from a fresh canvas, lays shapes from back to front and returns a texture, using
 * min of two distances to join shapes and max to keep their overlap. The head pictures are then
 * wrapped in unlit materials, while the boss's is returned bare. ValueColor is a table lookup that
 * works without the canvas.
 */
#include "content/cube_looks.hpp"

#include "content/art_canvas.hpp"

#include <array>
#include <vector>
#include <string>

namespace {

// Text that does not parse gives white instead of failing.
engine::Color Hex(std::string_view text) { return engine::ParseColor(text).value_or(engine::WHITE); }

constexpr engine::Color INK{0.10f, 0.09f, 0.14f, 1.0f};
constexpr engine::Color EYE_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int FACE_PIXELS = 128;

std::shared_ptr<engine::Material> Unlit(const std::string& name, std::shared_ptr<engine::Texture> picture) {
  auto material = std::make_shared<engine::Material>(name, "unlit transparent");
  material->SetMainTexture(std::move(picture));
  return material;
}

// Eyes sit near the front edge of the top face (v up the picture is the way the head goes).
constexpr glm::vec2 LEFT_EYE{0.22f, 0.87f};
constexpr glm::vec2 RIGHT_EYE{0.78f, 0.87f};
constexpr float EYE_RADIUS = 0.11f;

std::shared_ptr<engine::Texture> RunEyes() {
  ArtCanvas canvas(FACE_PIXELS, FACE_PIXELS);
  for (const glm::vec2 eye : {LEFT_EYE, RIGHT_EYE}) {
    canvas.Paint([eye](glm::vec2 p) { return art::Circle(p, eye, EYE_RADIUS); }, EYE_WHITE, 0.025f, INK);
    const glm::vec2 pupil = eye + glm::vec2(0.0f, 0.04f);  // looking ahead
    // The pupil's far edge is 0.04 + 0.055 = 0.095 from the eye's centre, so it stays within the
    // 0.11 white.
    canvas.Paint([pupil](glm::vec2 p) { return art::Circle(p, pupil, 0.055f); }, INK);
    const glm::vec2 glint = pupil + glm::vec2(-0.025f, 0.025f);
    canvas.Paint([glint](glm::vec2 p) { return art::Circle(p, glint, 0.02f); }, EYE_WHITE);
  }
  return canvas.ToTexture("HeadEyes_Run");
}

std::shared_ptr<engine::Texture> EatEyes() {
  ArtCanvas canvas(FACE_PIXELS, FACE_PIXELS);
  for (const glm::vec2 eye : {LEFT_EYE, RIGHT_EYE}) {
    // Squeezed shut with delight: a chevron.
    const glm::vec2 top = eye + glm::vec2(0.0f, 0.06f);
    // Both strokes go into one shape; painted separately, the second one's white outline would cut
    // across the first at the tip.
    canvas.Paint([eye, top](glm::vec2 p) {
      return std::min(art::Segment(p, eye + glm::vec2(-0.11f, -0.04f), top, 0.035f),
                      art::Segment(p, top, eye + glm::vec2(0.11f, -0.04f), 0.035f));
    }, INK, 0.02f, EYE_WHITE);
  }
  return canvas.ToTexture("HeadEyes_Eat");
}

std::shared_ptr<engine::Texture> DieEyes() {
  ArtCanvas canvas(FACE_PIXELS, FACE_PIXELS);
  for (const glm::vec2 eye : {LEFT_EYE, RIGHT_EYE}) {
    const float r = 0.10f;
    canvas.Paint([eye, r](glm::vec2 p) {
      return std::min(art::Segment(p, eye + glm::vec2(-r, -r), eye + glm::vec2(r, r), 0.035f),
                      art::Segment(p, eye + glm::vec2(-r, r), eye + glm::vec2(r, -r), 0.035f));
    }, INK, 0.02f, EYE_WHITE);
  }
  return canvas.ToTexture("HeadEyes_Die");
}

// State 0 is for running, 1 for eating, and any other value gives the dying mouth.
std::shared_ptr<engine::Texture> Mouth(int state) {
  ArtCanvas canvas(FACE_PIXELS, FACE_PIXELS);
  const glm::vec2 centre{0.5f, 0.45f};
  if (state == 0) {  // a small smile
    canvas.Paint([centre](glm::vec2 p) {
      // Taking the absolute distance turns the circle's edge into a band 0.07 thick. The next line
      // returns a far distance above y = 0.51, which leaves only the lower arc as the smile.
      const float ring = std::abs(art::Circle(p, centre + glm::vec2(0.0f, 0.16f), 0.22f)) - 0.035f;
      return p.y > centre.y + 0.06f ? 1.0f : ring;
    }, INK);
  } else if (state == 1) {  // wide open, tongue showing
    canvas.Paint([centre](glm::vec2 p) { return art::Box(p, centre, {0.22f, 0.18f}, 0.16f); }, INK, 0.03f, EYE_WHITE);
    canvas.Paint([centre](glm::vec2 p) {
      // Clips the tongue to the mouth: the disc reaches down to y = 0.20, but the mouth ends at
      // 0.27.
      return std::max(art::Circle(p, centre + glm::vec2(0.0f, -0.12f), 0.13f), art::Box(p, centre, {0.22f, 0.18f}, 0.16f));
    }, Hex("#FF5C7A"));
  } else {  // a flat, wobbly line
    canvas.Paint([centre](glm::vec2 p) {
      return std::min(art::Segment(p, centre + glm::vec2(-0.2f, 0.0f), centre + glm::vec2(-0.07f, 0.05f), 0.03f),
                      std::min(art::Segment(p, centre + glm::vec2(-0.07f, 0.05f), centre + glm::vec2(0.07f, -0.03f), 0.03f),
                               art::Segment(p, centre + glm::vec2(0.07f, -0.03f), centre + glm::vec2(0.2f, 0.02f), 0.03f)));
    }, INK);
  }
  return canvas.ToTexture("HeadMouth_" + std::to_string(state));
}

}  // namespace

std::shared_ptr<engine::Texture> PaintBossFace() {
  ArtCanvas canvas(FACE_PIXELS, FACE_PIXELS);
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 eye{0.5f + side * 0.2f, 0.62f};
    canvas.Paint([eye](glm::vec2 p) { return art::Circle(p, eye, 0.11f); }, Hex("#FFF4C2"), 0.025f, INK);
    canvas.Paint([eye](glm::vec2 p) { return art::Circle(p, eye + glm::vec2(0.0f, -0.02f), 0.05f); }, Hex("#D3121F"));
    canvas.Paint([eye, side](glm::vec2 p) {
      // The brow's outer end is 0.09 higher than its inner one, and the sign of side mirrors the
      // slant for the other eye.
      return art::Segment(p, eye + glm::vec2(side * 0.16f, 0.17f), eye + glm::vec2(-side * 0.12f, 0.08f), 0.04f);
    }, INK);
  }
  std::vector<glm::vec2> grin{{0.24f, 0.34f}, {0.76f, 0.34f}, {0.66f, 0.18f}, {0.34f, 0.18f}};
  // The outline uses the fill's ink, so it only widens the mouth by 0.02. Capturing the corners by
  // reference works because Paint is done with the shape when it returns.
  canvas.Paint([&grin](glm::vec2 p) { return art::Polygon(p, grin); }, INK, 0.02f, INK);
  for (int i = 0; i < 4; ++i) {
    const float x = 0.32f + 0.12f * static_cast<float>(i);
    std::vector<glm::vec2> tooth{{x, 0.335f}, {x + 0.1f, 0.335f}, {x + 0.05f, 0.25f}};
    canvas.Paint([tooth](glm::vec2 p) { return art::Polygon(p, tooth); }, EYE_WHITE);
  }
  return canvas.ToTexture("BossFace");
}

engine::Color ValueColor(int level) {
  // Built on the first call and kept. Level n stands for 2^(n+1), so level 0 is 2 and level 19
  // about a million.
  static const std::array<engine::Color, 20> RAMP{
      Hex("#FFF1CF"),  // 2 cream
      Hex("#F2CF93"),  // 4 sand
      Hex("#FF9F2E"),  // 8 orange
      Hex("#FF7A5C"),  // 16 coral
      Hex("#EE4036"),  // 32 red
      Hex("#D81B60"),  // 64 raspberry
      Hex("#FFD23F"),  // 128 gold
      Hex("#8BD14E"),  // 256 lime
      Hex("#F5A800"),  // 512 amber gold
      Hex("#1FB59F"),  // 1024 teal
      Hex("#FFC629"),  // 2048 gold
      Hex("#3D8BFD"),  // 4096 blue
      Hex("#E8B100"),  // 8192 old gold
      Hex("#5B5FE0"),  // 16K indigo
      Hex("#A646D6"),  // 32K violet
      Hex("#EC3F9A"),  // 65K magenta
      Hex("#13B7D1"),  // 131K cyan
      Hex("#7A4FE0"),  // 262K deep violet
      Hex("#2BC48A"),  // 524K jade
      Hex("#D22AF0"),  // 1M orchid
  };
  if (level < 0) level = 0;
  if (level < static_cast<int>(RAMP.size())) return RAMP[static_cast<std::size_t>(level)];
  // Beyond the ramp its cool half again, a little deeper each round.
  const int cool = 13 + (level - static_cast<int>(RAMP.size())) % 7;
  // Seven hues, indexes 13 to 19, repeat at full strength for levels 20 to 26, at 0.92 for 27 to
  // 33, and so on down to 0.76 for 41 to 47; level 48 is back at full strength.
  const float deeper = 1.0f - 0.08f * static_cast<float>(((level - static_cast<int>(RAMP.size())) / 7) % 4);
  engine::Color c = RAMP[static_cast<std::size_t>(cool)];
  return {c.r * deeper, c.g * deeper, c.b * deeper, 1.0f};
}

// The order must follow the fields of HeadFaceLooks, since the values are matched by position.
// Each call paints six new pictures.
HeadFaceLooks PaintHeadFaces() {
  return HeadFaceLooks{
      Unlit("HeadEyes_Run", RunEyes()), Unlit("HeadEyes_Eat", EatEyes()), Unlit("HeadEyes_Die", DieEyes()),
      Unlit("HeadMouth_Run", Mouth(0)), Unlit("HeadMouth_Eat", Mouth(1)), Unlit("HeadMouth_Die", Mouth(2)),
  };
}
