#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "profile/skill_type.hpp"

#include <cstdint>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// One skill's row of the upgrades popup: a bar filled by the level (of 10), the seconds
/// the upgrades add to the skill, the next upgrade's price and its button, which stops
/// at the highest level.
class UpgradeRow final : public engine::Component {
 public:
  SkillType skillType = SkillType::Hammer;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Button> upgradeBtn;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> priceText;

  /// Seconds each upgrade level adds to the skill in a match.
  static constexpr std::int32_t SECONDS_PER_LEVEL = 2;

  /// Shows the live profile's level of the skill.
  void Refresh();
  /// Coins for the upgrade after `currUpgrade` levels (`UpgradePriceSheet`, the last row
  /// past its end), twice that for the Hammer; 0 when no sheet is installed.
  std::int32_t GetPrice(std::int32_t currUpgrade) const;
  /// Button action: "NOT ENOUGH GOLD" when short (or without a positive price), else
  /// coins out ("Upgrade" + the skill's name), one level more, saved. Refused at the highest level.
  void OnUpgradeClick();

 protected:
  void Enabled() override { Refresh(); }
};
