#pragma once

#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/visual.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How much of a picture shows, for bars and cooldown rings.
enum class FillMethod {
  None,        ///< the whole picture
  Horizontal,  ///< a band growing from the left or the right edge
  Vertical,    ///< a band growing from the bottom or the top edge
  Radial,      ///< a sweep round the centre, starting at `FillStart`
};

/// Where a fill starts: the edge a band grows from, or the direction a sweep starts at.
/// Horizontal fills use Left and Right, vertical fills Bottom and Top (others mean the
/// first of the two); radial fills use all four.
enum class FillStart { Bottom, Right, Top, Left };

/// A picture in a rectangle, tinted by its colour. A raycast target by default.
class Image final : public Visual {
 public:
  Image() : Visual(true) {}
  explicit Image(std::shared_ptr<Texture> picture) : Visual(true), picture(std::move(picture)) {}

  /// The picture; nullptr draws a plain block of the colour.
  const std::shared_ptr<Texture>& Picture() const { return picture; }
  void SetPicture(std::shared_ptr<Texture> value) { picture = std::move(value); }
  /// The picture's name; "" without one.
  const std::string& PictureName() const;

  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod method) { fillMethod = method; }
  FillStart GetFillStart() const { return fillStart; }
  void SetFillStart(FillStart origin) { fillStart = origin; }
  /// A radial sweep goes clockwise (default) or counter-clockwise.
  bool SweepClockwise() const { return sweepClockwise; }
  void SetSweepClockwise(bool on) { sweepClockwise = on; }
  /// The part shown, in [0, 1]; values outside are clamped. Ignored without a fill method.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount);

  /// Draw the picture at its own proportions, as large as fits and centred.
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool on) { preserveAspect = on; }
  /// Sizes the rectangle to the picture's pixels (one canvas unit per pixel), whatever
  /// the anchors. Without a picture nothing changes.
  void ApplyNativeSize();

  /// Rounds the corners by this radius in canvas units (0: square corners); kept
  /// within half the shorter side when drawn.
  float CornerRadius() const { return cornerRadius; }
  void SetCornerRadius(float radius) { cornerRadius = radius > 0.0f ? radius : 0.0f; }
  /// Blurs the edge over this many canvas units (0: crisp): a soft drop shadow is a
  /// dark, soft image behind a panel.
  float EdgeSoftness() const { return edgeSoftness; }
  void SetEdgeSoftness(float units) { edgeSoftness = units > 0.0f ? units : 0.0f; }

  /// Where the picture is drawn in the rectangle's local space.
  Rect DrawnRect() const;
  /// The shown part as a fan of points in local space (triangles from the first point
  /// to each pair of neighbours that follow); empty when nothing shows.
  void VisibleOutline(std::vector<glm::vec2>& out) const;

 private:
  std::shared_ptr<Texture> picture;
  FillMethod fillMethod = FillMethod::None;
  FillStart fillStart = FillStart::Top;
  bool sweepClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  float cornerRadius = 0.0f;
  float edgeSoftness = 0.0f;
};

}  // namespace engine
