/*
 * Compares each stored switch with the look now applied and touches the shared materials or number
 * pictures only when the two differ, while the labels are reapplied on every call.
 */
#include "content/accessible_looks.hpp"

#include "config/cube_resource.hpp"
#include "content/number_faces.hpp"
#include "content/value_looks.hpp"
#include "engine/core/scene.hpp"
#include "profile/accessibility_settings.hpp"
#include "ui/framework/large_print.hpp"

void AccessibleLooks::Refresh() {
  if (valueMaterials) {
    const bool colourBlind = AccessibilitySettings::ColorBlindCubes();
    if (colourBlind != valueMaterials->ColourBlind()) valueMaterials->Paint(colourBlind);
  }
  if (const auto resource = cubeResource.lock()) {
    const bool large = AccessibilitySettings::LargeNumbers();
    if (large != largeShown) {
      // The ordinary pictures are the table's own, kept aside the first time they leave.
      if (ordinaryNumbers.empty()) ordinaryNumbers = resource->arrNumberTexture;
      // The large set is built on first need and kept, so later toggles only choose between two
      // lists.
      if (large && largeNumbers.empty()) largeNumbers = MakeLargeNumberTextures();
      resource->ShowNumberPictures(large ? largeNumbers : ordinaryNumbers);
      // Stays unchanged when the table has expired, so a later call still swaps.
      largeShown = large;
    }
  }
  LargePrint::ApplyAll(GetScene());
}

void AccessibleLooks::RefreshScene(engine::Scene& scene) {
  if (AccessibleLooks* looks = scene.FindByType<AccessibleLooks>()) looks->Refresh();
}
