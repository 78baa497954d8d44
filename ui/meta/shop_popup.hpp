#pragma once

#include "engine/core/handle.hpp"
#include "framework/enum_resource.hpp"
#include "profile/skill_type.hpp"
#include "ui/framework/move_from_left_popup.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class Text;
}
class CoinPackButton;

/// The coin shop: single uses of the three skills for coins (prices from the match's
/// item setting) and the free coin pack for a video. Opened with `PopupManager::Show<ShopPopup>()`.
class ShopPopup : public MoveFromLeftPopup {
 public:
  /// The shop's coin packs; the free one first.
  std::vector<engine::Ref<CoinPackButton>> coinPackButtons;
  /// A price label per skill.
  Quilnar::EnumResource<SkillType, engine::Ref<engine::Text>> skillPriceText;

  /// Coins for one use of the skill; 0 when no item setting is installed.
  static std::int32_t GetSkillPrice(SkillType skillType);

  void Show() override;
  using Popup::Close;
  void Close(bool withAnim) override;
  /// Buys one use: "NOT ENOUGH GOLD" when the coins are short, else coins out
  /// ("BuySkill" + the skill's name), one more in stock, saved, every stock display refreshed.
  void BuySkill(SkillType skillType);
  /// Button actions (the last buys a Shield).
  void BuyHammer() { BuySkill(SkillType::Hammer); }
  void BuyMagnet() { BuySkill(SkillType::Magnet); }
  void BuySpeedup() { BuySkill(SkillType::Shield); }
};
