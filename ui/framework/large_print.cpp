/*
 * Switches labels and panels between normal and large print. On and Widen attach the component and
 * store its sizes, and Apply reads the accessibility switch and sets the result, so it can be
 * called repeatedly in either direction.
 */
#include "ui/framework/large_print.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "profile/accessibility_settings.hpp"

LargePrint& LargePrint::On(engine::Text& label, float large, float extra, float shift) {
  LargePrint& print = label.Object().Add<LargePrint>();
  print.normalSize = label.FontSize();
  print.largeSize = large;
  print.extraWidth = extra;
  print.shiftX = shift;
  return print;
}

LargePrint& LargePrint::Widen(engine::SceneObject& panel, float extra, float shift) {
  LargePrint& print = panel.Add<LargePrint>();
  print.extraWidth = extra;
  print.shiftX = shift;
  return print;
}

void LargePrint::Apply() {
  const bool large = AccessibilitySettings::LargeNumbers();
  if (engine::Text* label = Object().Find<engine::Text>()) label->SetFontSize(large ? largeSize : normalSize);
  // Labels without widening or shift keep their rectangle untouched, leaving its layout to other
  // code.
  if (extraWidth == 0.0f && shiftX == 0.0f) return;
  if (engine::UiRect* rect = Object().Find<engine::UiRect>()) {
    // The designed geometry is recorded once and each change is added to it. With a base offset of
    // 100 and 40 extra, repeated calls give 140, never 180.
    if (!baseKnown) {
      baseSizeOffset = rect->SizeOffset();
      basePosition = rect->AnchoredPosition();
    }
    baseKnown = true;
    rect->SetSizeOffset(baseSizeOffset + glm::vec2(large ? extraWidth : 0.0f, 0.0f));
    rect->SetAnchoredPosition(basePosition + glm::vec2(large ? shiftX : 0.0f, 0.0f));
  }
}

void LargePrint::ApplyAll(engine::Scene& scene) {
  for (LargePrint* label : scene.FindAllByType<LargePrint>(true)) label->Apply();
}
