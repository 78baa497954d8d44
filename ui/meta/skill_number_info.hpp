#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "framework/enum_resource.hpp"
#include "profile/skill_type.hpp"

#include <vector>

namespace engine {
class Text;
}

/// A display of the skill stock: one label per skill, showing the count in white, or a
/// green "+" for none. Every display that is switched on is kept in a shared list and
/// refreshed by `RefreshAll`, which every screen that changes the stock calls.
class SkillNumberInfo final : public engine::Component {
 public:
  Quilnar::EnumResource<SkillType, engine::Ref<engine::Text>> skillNumberText;

  /// Refreshes every display that is switched on (and forgets the ones that are gone).
  static void RefreshAll();
  /// Shows the live profile's stock.
  void Refresh();

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  static std::vector<engine::Ref<SkillNumberInfo>>& ActiveInfos();
};
