#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <cstdint>

namespace engine {
class Text;
}

/// The shop's free coin pack: a rewarded video pays its coins (`CoinShopSheet`).
class CoinPackButton final : public engine::Component {
 public:
  /// Shows "+" and the pack's coins.
  engine::Ref<engine::Text> number;
  std::int32_t addNumber = 0;

  /// Takes pack `idx + 1` of the coin sheet. A missing row is logged and leaves the
  /// pack empty (its press does nothing).
  void SetPackId(std::int32_t idx);
  /// Button action: the rewarded-action gate ("FreeCoinPack"), then `AddCoin`.
  void OnClick();
  /// Grants the pack's coins with the flying coins ("CoinPack").
  void AddCoin();
};
