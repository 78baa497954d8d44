/*
 * Presses the buttons of the shop and upgrade popups and compares the outcome with the profile,
 * the labels, the toast and the recorded coin reasons. The profile is the state shared by all
 * sides: a test sets a balance there, presses, then reads the coins, stock or upgrade level back.
 * Purchases are tried one coin short and again with the exact price, which pins both sides of the
 * price check.
 */
#include "content/shop_templates.hpp"
#include "engine/ui/image.hpp"
#include "framework/utils.hpp"
#include "tests/ui/meta_fixture.hpp"
#include "ui/meta/shop_popup.hpp"
#include "ui/home/skill_number_info.hpp"
#include "ui/meta/upgrade_popup.hpp"
#include "ui/meta/upgrade_row.hpp"

#include <gtest/gtest.h>

namespace {

// The shipped sheets: Hammer 400, Magnet 250, Shield 300 a use; the free pack 300 coins;
// upgrades 200 at level 0 … 4000 at level 9.
class ShopPopupTest : public test::MetaFixture {
 protected:
  // AddCoin takes a difference, so the wanted balance is reached from whatever is there: going
  // from 100000 to 199 adds -99801.
  void SetCoins(std::int64_t coins) { Profile().AddCoin(coins - Profile().coin, "Cheat"); }
  static engine::Text& CountLabel(SkillNumberInfo& info, SkillType skill) { return *info.skillNumberText[static_cast<std::size_t>(skill)].Get(); }
};

TEST_F(ShopPopupTest, BuyingASkillUseTakesItsPriceAndEveryStockDisplayFollows) {
  // Every stock starts at 0, so the labels begin as a plus sign and each purchase below must end
  // at exactly 1.
  for (const SkillType s : {SkillType::Hammer, SkillType::Magnet, SkillType::Shield}) Profile().skillNumber[static_cast<std::size_t>(s)] = 0;
  // Opened before the shop so that a second stock display exists while the purchases are made.
  UpgradePopup& upgrades = OpenFrom(MakeUpgradePopupTemplate(kit));
  ShopPopup& shop = Open(MakeShopPopupTemplate(kit));
  SkillNumberInfo& shopInfo = *shop.Object().FindInTree<SkillNumberInfo>();
  // An empty stock reads as a green plus sign rather than the number 0.
  EXPECT_EQ(CountLabel(shopInfo, SkillType::Shield).GetText(), "+");
  EXPECT_EQ(CountLabel(shopInfo, SkillType::Shield).GetColor(), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(LabelOf(*FindButton(shop.Object(), "BuyHammer")->Object().Parent(), "Price"), "400");

  struct Case {
    const char* button;
    SkillType skill;
    std::int64_t price;
    const char* reason;
  };
  for (const Case c : {Case{"BuyHammer", SkillType::Hammer, 400, "BuySkillHammer"},
                       Case{"BuyMagnet", SkillType::Magnet, 250, "BuySkillMagnet"},
                       Case{"BuyShield", SkillType::Shield, 300, "BuySkillShield"}}) {
    SCOPED_TRACE(c.button);
    // At 399 coins the 400 coin Hammer is refused, and neither coins nor stock may move.
    SetCoins(c.price - 1);
    ASSERT_TRUE(Press(shop.Object(), c.button));
    EXPECT_EQ(Toast(), "NOT ENOUGH GOLD");
    EXPECT_EQ(Profile().GetSkillNumber(c.skill), 0);
    EXPECT_EQ(Profile().coin, c.price - 1);
    SetCoins(c.price);
    ASSERT_TRUE(Press(shop.Object(), c.button));
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_EQ(Profile().GetSkillNumber(c.skill), 1);
    // The test refreshes neither display, so both have to pick up the purchase themselves and turn
    // from the green plus to a white 1.
    for (SkillNumberInfo* info : {&shopInfo, &*upgrades.skillNumberInfo}) {
      EXPECT_EQ(CountLabel(*info, c.skill).GetText(), "1");
      EXPECT_EQ(CountLabel(*info, c.skill).GetColor(), engine::WHITE);
    }
    EXPECT_EQ(CoinReasons().back(), c.reason);
  }
}

TEST_F(ShopPopupTest, TheFreeCoinPackPaysItsSheetCoinsForAVideo) {
  ShopPopup& shop = Open(MakeShopPopupTemplate(kit));
  EXPECT_EQ(LabelOf(shop.Object(), "Number"), "+300");
  ASSERT_TRUE(Press(shop.Object(), "FreeCoinPack"));
  EXPECT_EQ(Toast(), "REWARD VIDEO NOT AVAILABLE");
  EXPECT_EQ(Profile().coin, 0);
  // The refused press had nothing to pay for the reward; with a skip ticket the same button pays
  // at once.
  Profile().skipTicket = 1;
  ASSERT_TRUE(Press(shop.Object(), "FreeCoinPack"));
  EXPECT_EQ(Profile().coin, 300);
  // The whole list is compared, so the refused press must not have recorded a coin grant either.
  EXPECT_EQ(CoinReasons(), std::vector<std::string>{"CoinPack"});
  EXPECT_EQ(Events("use_skip_ticket").at(0)["why"], "FreeCoinPack");
}

TEST_F(ShopPopupTest, UpgradesCostTheSheetPriceTheHammerTwiceAndStopAtTheTop) {
  UpgradePopup& popup = OpenFrom(MakeUpgradePopupTemplate(kit));
  struct Case {
    SkillType skill;
    std::int64_t level0Price;
    std::int64_t level9Price;
  };
  for (const Case c : {Case{SkillType::Hammer, 400, 8000}, Case{SkillType::Magnet, 200, 4000},
                       Case{SkillType::Shield, 200, 4000}}) {
    // One string serves as the button's name and as the reason recorded with the spent coins.
    const std::string name = "Upgrade" + std::string(SkillTypeName(c.skill));
    SCOPED_TRACE(name);
    engine::SceneObject& row = *FindButton(popup.Object(), name)->Object().Parent();
    EXPECT_EQ(LabelOf(row, "Price"), std::to_string(c.level0Price));
    SetCoins(c.level0Price - 1);
    ASSERT_TRUE(Press(popup.Object(), name));
    EXPECT_EQ(Toast(), "NOT ENOUGH GOLD");
    EXPECT_EQ(Profile().GetSkillUpgrade(c.skill), 0);
    SetCoins(c.level0Price);
    ASSERT_TRUE(Press(popup.Object(), name));
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_EQ(Profile().GetSkillUpgrade(c.skill), 1);
    EXPECT_EQ(LabelOf(row, "Time"), "+2s");
    EXPECT_EQ(CoinReasons().back(), name);

    // The purchase above already gave level 1, so eight more steps lead to level 9, the last one
    // that can still be upgraded.
    for (int level = 1; level < 9; ++level) Profile().IncSkillUpgrade(c.skill);
    // The levels were raised in the profile directly, so the row is refreshed by hand before its
    // price is read.
    row.Find<UpgradeRow>()->Refresh();
    EXPECT_EQ(LabelOf(row, "Price"), Quilnar::Utils::NumberToKMB(c.level9Price));
    SetCoins(c.level9Price);
    ASSERT_TRUE(Press(popup.Object(), name));
    EXPECT_EQ(Profile().GetSkillUpgrade(c.skill), UserData::MAX_SKILL_UPGRADE);
    EXPECT_FLOAT_EQ(row.Find<UpgradeRow>()->bar->FillAmount(), 1.0f);
    EXPECT_EQ(LabelOf(row, "Time"), "+20s");
    EXPECT_FALSE(FindButton(popup.Object(), name)->IsInteractable());
    // Far more than the 8000 of the dearest upgrade, so only the level limit can turn the next
    // call down.
    SetCoins(100000);
    row.Find<UpgradeRow>()->OnUpgradeClick();  // even past the button
    EXPECT_EQ(Profile().GetSkillUpgrade(c.skill), UserData::MAX_SKILL_UPGRADE);
    EXPECT_EQ(Profile().coin, 100000);
  }
}

}  // namespace
