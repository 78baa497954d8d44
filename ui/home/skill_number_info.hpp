#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "profile/skill_type.hpp"

#include <array>
#include <vector>

namespace engine {
class Text;
}

/// A display of the player's skill stock: one count label per skill. Every active display
/// is listed, so that a change of the stock anywhere refreshes all of them at once
/// (`RefreshAll`). Main thread only.
class SkillNumberInfo final : public engine::Component {
 public:
  /// The count label of each skill, by `SkillType`.
  std::array<engine::Ref<engine::Text>, 3> skillNumberText;

  /// Reads the cached profile: a count of 1 or more in white, 0 as a green "+".
  void Refresh();
  /// Refreshes every active display, last listed first; drops the ones destroyed.
  static void RefreshAll();
  /// The displays active now (for tests).
  static std::size_t ActiveCount() { return activeInfos.size(); }

 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  // Plain pointers: a display leaves the list when it is disabled or destroyed, so the list
  // never holds one that is gone (and never outlives an engine).
  static inline std::vector<SkillNumberInfo*> activeInfos;
};
