/*
 * Turns the screen's safe area into a header inset when the canvas is created, then shifts the
 * listed headers and adjusts the canvas match for wide screens. The inset is stored even when it
 * is too small to move those headers, because Move uses it for others later.
 */
#include "ui/framework/move_to_safe_area.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"

#include <charconv>
#include <string>

namespace {

std::string FloatText(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built up to the returned end pointer.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

void MoveToSafeArea::Created() {
  engine::Canvas* canvas = Object().Find<engine::Canvas>();
  const float reference = canvas ? canvas->ReferenceResolution().y : engine::Canvas::REFERENCE_HEIGHT;
  const engine::Screen& screen = engine::Screen::Of(GetEngine());
  const engine::Rect& safe = screen.SafeArea();
  const float height = static_cast<float>(screen.Height());
  const float safeTop = safe.y + safe.height;
  // The safe area is measured from the bottom. With reference 1800, height 2400 and safe top 2280,
  // 5% is cut off: 90 minus the allowance of 10 gives 80.
  top = reference * (1.0f - safeTop / height) - reference / 180.0f;

  if (top > MIN_TOP) {
    engine::Log::Info("MoveToSafeArea top=" + FloatText(top));
    for (const auto& header : needInSafeZone)
      if (engine::UiRect* rect = header.Get()) Move(*rect);
  }

  const engine::Camera* camera = engine::Camera::Main(GetEngine());
  const float aspect = camera ? camera->Aspect() : screen.Aspect();
  if (canvas && aspect > WIDE_ASPECT) canvas->SetMatchFactor(1.0f);
}

void MoveToSafeArea::Move(engine::UiRect& rect) const {
  // Measured from the header's anchors (the screen's top edge), not from the middle of
  // its parent, so a header hanging from the top moves down by the notch.
  glm::vec2 at = rect.AnchoredPosition();
  at.y = -top;
  rect.SetAnchoredPosition(at);
}
