/*
 * Works out which part of an image shows. DrawnRect first shrinks the rectangle to the picture's
 * proportions when asked, and VisibleOutline then cuts the result by fill method and amount. Bands
 * stay rectangles; a partial radial fill becomes a fan round the centre, built by RadialOutline
 * from border points that OnBorder finds.
 */
#include "engine/ui/image.hpp"

#include "engine/ui/ui_rect.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

const std::string NO_NAME;

// The point where a ray from the centre of a (2·half)-sized box, turned `angle` radians
// clockwise from straight up, leaves the box.
glm::vec2 OnBorder(glm::vec2 centre, glm::vec2 half, float angle) {
  const glm::vec2 d(std::sin(angle), std::cos(angle));
  // A direction almost parallel to a pair of sides does not meet them; infinity leaves the choice
  // to the other pair.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
  return centre + d * std::min(tx, ty);
}

void RadialOutline(const Rect& r, FillStart origin, bool clockwise, float amount, std::vector<glm::vec2>& out) {
  const float tau = glm::two_pi<float>();
  const glm::vec2 centre = r.Center();
  const glm::vec2 half = r.Size() * 0.5f;
  // Angles clockwise from straight up.
  const float start = origin == FillStart::Top      ? 0.0f
                      : origin == FillStart::Right  ? tau * 0.25f
                      : origin == FillStart::Bottom ? tau * 0.5f
                                                     : tau * 0.75f;
  const float sweep = amount * tau;
  const float sign = clockwise ? 1.0f : -1.0f;
  // The arguments are x before y because angles start at straight up: a square's first corner lies
  // at 45 degrees.
  const float cornerAngle = std::atan2(half.x, half.y);
  const std::array<float, 4> corners{cornerAngle, tau * 0.5f - cornerAngle, tau * 0.5f + cornerAngle,
                                     tau - cornerAngle};
  std::array<float, 4> passed{};
  std::size_t count = 0;
  for (float corner : corners) {
    // The sweep angle from start to corner. fmod keeps the sign, so clockwise from Right (90
    // degrees) the 45 degree corner gives -45, wrapped to 315.
    float along = std::fmod(sign * (corner - start), tau);
    if (along < 0.0f) along += tau;
    if (along > 0.0f && along < sweep) passed[count++] = along;
  }
  // The corners were tested clockwise from the top, not in sweep order, and unsorted points would
  // fold the fan.
  std::sort(passed.begin(), passed.begin() + static_cast<std::ptrdiff_t>(count));
  out.push_back(centre);
  out.push_back(OnBorder(centre, half, start));
  for (std::size_t i = 0; i < count; ++i) out.push_back(OnBorder(centre, half, start + sign * passed[i]));
  out.push_back(OnBorder(centre, half, start + sign * sweep));
}

}  // namespace

const std::string& Image::PictureName() const { return picture ? picture->Name() : NO_NAME; }

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::ApplyNativeSize() {
  if (picture) GetRectTransform().SetSize(picture->Size());
}

Rect Image::DrawnRect() const {
  const Rect full = GetRectTransform().LocalRect();
  if (!preserveAspect || !picture || full.width <= 0.0f || full.height <= 0.0f) return full;
  const float pictureAspect = static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
  glm::vec2 size = full.Size();
  // A 200 x 100 rectangle with a square picture is too wide, 2 against 1, and becomes 100 x 100.
  if (size.x / size.y > pictureAspect)
    size.x = size.y * pictureAspect;
  else
    size.y = size.x / pictureAspect;
  const glm::vec2 min = full.Center() - size * 0.5f;
  return {min.x, min.y, size.x, size.y};
}

void Image::VisibleOutline(std::vector<glm::vec2>& out) const {
  out.clear();
  Rect r = DrawnRect();
  const float amount = fillMethod == FillMethod::None ? 1.0f : fillAmount;
  if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  switch (fillMethod) {
    case FillMethod::Radial:
      if (amount < 1.0f) {
        RadialOutline(r, fillStart, sweepClockwise, amount, out);
        return;
      }
      break;
    case FillMethod::Horizontal:
      // Moves the left edge so the right one stays put: width 100 at 0.25 shifts by 75 and keeps
      // 25.
      if (fillStart == FillStart::Right) r.x += r.width * (1.0f - amount);
      r.width *= amount;
      break;
    case FillMethod::Vertical:
      if (fillStart == FillStart::Top) r.y += r.height * (1.0f - amount);
      r.height *= amount;
      break;
    case FillMethod::None:
      break;
  }
  out.insert(out.end(), {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}});
}

}  // namespace engine
