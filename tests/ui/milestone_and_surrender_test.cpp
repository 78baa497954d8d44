#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "profile/skill_type.hpp"
#include "tests/ui/end_game_fixture.hpp"
#include "ui/endgame/new_cube_popup.hpp"
#include "ui/endgame/surrender_popup.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

class MilestoneTest : public test::EndGameFixture {
 protected:
  NewCubePopup& Offer() { return *Scene().FindByType<NewCubePopup>(true); }
  int Skills() const {
    const UserData& user = UserData::Cache();
    return user.GetSkillNumber(SkillType::Hammer) + user.GetSkillNumber(SkillType::Magnet) +
           user.GetSkillNumber(SkillType::Shield);
  }
  /// A Survival milestone at level 8: the offer opens over the running match.
  NewCubePopup& Reach() {
    gm->OnSurvivalMilestone(0, 8);
    NewCubePopup& offer = Offer();
    EXPECT_TRUE(offer.IsOpen());
    EXPECT_EQ(offer.number->GetText(), "512");
    EXPECT_EQ(offer.cubeLevel, 8);
    EXPECT_EQ(Clock().TimeScale(), 0.0f) << "frozen until answered";
    RunRealSeconds(0.4);
    return offer;
  }
};

TEST_F(MilestoneTest, TheOfferFreezesTheMatchUntilItIsAnswered) {
  StartAds(0.0);
  StartMatch(8, GameMode::Survival);
  const double gameTime = Clock().GameTime();
  const int skills = Skills();

  // No video, no ticket: the toast, and the offer stays with the game frozen.
  NewCubePopup& offer = Reach();
  Press(*offer.claimButton);
  EXPECT_EQ(Toast(), "REWARD VIDEO NOT AVAILABLE");
  RunRealSeconds(1.0);
  EXPECT_TRUE(offer.IsOpen());
  EXPECT_EQ(Clock().TimeScale(), 0.0f);
  EXPECT_DOUBLE_EQ(Clock().GameTime(), gameTime);

  // Declined: closed, the match runs again.
  Press(*offer.noThanksButton);
  EXPECT_FALSE(offer.IsOpen());
  EXPECT_EQ(Clock().TimeScale(), 1.0f);
  EXPECT_EQ(Skills(), skills);

  // A ticket: the three skills, the skill buttons told, closed, running.
  UserData::Cache().skipTicket = 1;
  Reach();
  Press(*offer.claimButton);
  EXPECT_EQ(Skills(), skills + 3);
  EXPECT_EQ(UserData::Cache().skipTicket, 0);
  EXPECT_FALSE(offer.IsOpen());
  EXPECT_EQ(Clock().TimeScale(), 1.0f);
  const auto used = Events("use_skip_ticket");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]["why"], "NewCube");
  RunSeconds(0.5);
  EXPECT_GT(Clock().GameTime(), gameTime);
  EXPECT_EQ(Played("buttonClick"), 3u);
}

TEST_F(MilestoneTest, AMatchThatEndsBehindTheOfferClosesItAndStaysFrozen) {
  StartAds(0.0);
  Train& mine = StartMatch(8, GameMode::Survival);
  NewCubePopup& offer = Reach();
  mine.Die(false);  // as if in the same frame as the milestone, after it
  EXPECT_FALSE(offer.IsOpen()) << "the end of the match takes the offer away";
  EXPECT_EQ(Clock().TimeScale(), 0.0f) << "without unfreezing the ended match";
  RunRealSeconds(0.5);
  EXPECT_EQ(Clock().TimeScale(), 0.0f) << "and the match stays frozen for its end";
  EXPECT_NE(OpenPopup(), nullptr);
}

TEST_F(MilestoneTest, SurrenderEndsTheMatchWithoutARevive) {
  StartAds(0.0);
  StartMatch(7, GameMode::Survival);
  SurrenderPopup& question = *iface->popups.Show<SurrenderPopup>();
  RunRealSeconds(0.4);
  Press(*question.noButton);
  RunRealSeconds(0.4);
  EXPECT_EQ(gm->Stage, GameState::Running) << "No changes nothing";

  SurrenderPopup& again = *iface->popups.Show<SurrenderPopup>();
  RunRealSeconds(0.4);
  Press(*again.yesButton);
  EXPECT_EQ(gm->Stage, GameState::Die);
  EXPECT_FALSE(roster->MyTrain);
  EXPECT_FALSE(gm->CanRevive()) << "even with infinite revives";
  const auto logged = Events("level_surrender");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["mode"], "Survival");
  EXPECT_EQ(logged[0]["number"], "7");
  EndGamePopup& popup = FirstPanel();
  EXPECT_FALSE(popup.ReviveGroup());
  EXPECT_TRUE(popup.reward) << "the reward follows the headline";
}

// The question does not pause the match: the train may die or the time run out under it.
// Left open, it would stay over the home screen, where a Yes took the revives of the next
// match away.
TEST_F(MilestoneTest, AMatchThatEndsUnderTheSurrenderQuestionClosesIt) {
  StartAds(0.0);
  Train& mine = StartMatch(7, GameMode::Hunting);
  const engine::Ref<SurrenderPopup> question(*iface->popups.Show<SurrenderPopup>());
  const auto open = [&question] { return question && question->IsOpen(); };
  RunRealSeconds(0.4);
  mine.Die(false);
  EXPECT_FALSE(open()) << "the end of the match takes the question away";
  EndGamePopup& popup = FirstPanel();
  EXPECT_TRUE(popup.ReviveGroup()) << "a death, not a surrender: the revive is offered";

  RunRealSeconds(EndGameReviveGroup::COUNT_DOWN_TIME + 1.5);  // the countdown declines
  ASSERT_TRUE(popup.reward);
  Press(*popup.reward->homeButton);
  RunRealSeconds(0.5);
  EXPECT_EQ(gm->Stage, GameState::Prepare);
  EXPECT_FALSE(open()) << "nothing of the match is left over home";
}

}  // namespace
