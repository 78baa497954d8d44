/*
 * Loads the size of a coin pack from the sheet and pays it out once the reward gate calls back. A
 * size of zero marks an empty pack, which cannot be pressed.
 */
#include "ui/meta/coin_pack_button.hpp"

#include "config/coin_shop_sheet.hpp"
#include "config/default_return_kind.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "profile/coin_reason.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"

#include <exception>

void CoinPackButton::SetPackId(std::int32_t idx) {
  try {
    // Index 0 reads row 1. A missing row is asked to throw, so the handler below can log it.
    addNumber = CoinShopSheet::Get(idx + 1, DefaultReturnKind::Exception)->number;
  } catch (const std::exception& error) {
    engine::Log::Exception(error, "CoinPackButton pack " + std::to_string(idx + 1));
    addNumber = 0;
  }
  if (engine::Text* label = number.Get()) label->SetText("+" + std::to_string(addNumber));
}

void CoinPackButton::OnClick() {
  if (addNumber <= 0) return;
  UIManager* ui = UIManager::I();
  if (!ui) return;
  // The button may be gone when the reward arrives; then no coins are paid.
  const engine::Ref<CoinPackButton> self(this);
  ui->CheckAndShowReward(
      [self] {
        if (CoinPackButton* pack = self.Get()) pack->AddCoin();
      },
      "FreeCoinPack");
}

void CoinPackButton::AddCoin() {
  if (UIManager* ui = UIManager::I()) ui->AddCoinWithFx(addNumber, CoinReason::COIN_PACK);
}
