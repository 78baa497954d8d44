/*
 * Checks the ranking board from its data up to the popup that shows it. The shipped lists are
 * tested for plausible content, then merged with an entry made from the player's profile to find
 * the player's place. The popup test opens the board, waits for its timed refresh and reads the
 * rows, the pinned row and the tabs. Malformed files written to a temporary folder must be refused
 * with a message naming the fault and the file.
 */
#include "content/ranking_templates.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_list.hpp"
#include "tests/ui/meta_fixture.hpp"
#include "ui/meta/ranking_data.hpp"
#include "ui/meta/ranking_popup.hpp"
#include "ui/meta/ranking_unit.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

class RankingPopupTest : public test::MetaFixture {
 protected:
  const RankingData& Shipped() { return RankingData::Shipped(); }
  /// The player's 1-based place on the board of `mode`.
  int PlaceOf(GameMode mode) {
    // The player's entry is made from the profile at this moment, so a test can change the profile
    // and call again. The board comes back as one ordered list with that entry in it.
    const auto board = Shipped().Board(mode, RankingData::PlayerEntry(Profile(), mode));
    // Turns the 0-based index into a place, so the first entry gives 1. Without a player entry the
    // search would end past the last row and give the board's size plus one.
    return static_cast<int>(std::ranges::find_if(board, &UserRankingData::IsPlayer) - board.begin()) + 1;
  }
  // Reads the pinned row, which is separate from the player's row in the scrolling list.
  std::string MyRow(RankingPopup& popup, const char* part) { return LabelOf(popup.myUnit->Object(), part); }
  test::TempFolder folder;
};

TEST_F(RankingPopupTest, TheShippedBoardHasTwoFullListsOfNamedPlausibleEntries) {
  const RankingData& board = Shipped();
  // Shared by both lists, so a name used once in each of them also fails.
  std::set<std::string> names;
  for (const auto* list : {&board.survival, &board.hunting}) {
    ASSERT_EQ(list->size(), RankingData::MAX_UNIT);
    for (const auto& e : *list) {
      EXPECT_TRUE(names.insert(*e.name).second) << "one name per entry: " << *e.name;
      EXPECT_LE(e.name->size(), 18u);
      EXPECT_GE(e.skinId, 0);
    }
  }
  for (const auto& e : board.survival) EXPECT_TRUE(e.score >= 5 && e.score <= 35) << "a cube level";
  // Hunting scores are hundredths of a second and lower is better: the bounds mean more than 10 s
  // and less than 150 s.
  for (const auto& e : board.hunting) EXPECT_TRUE(e.score > 1000 && e.score < 15000) << "a win inside the 150 s match";
}

TEST_F(RankingPopupTest, ThePlayersRecordIsPlacedAfterEqualScores) {
  const auto& survival = Shipped().survival;
  struct Case {
    const char* name;
    std::int32_t highestCube;
    float bestTime;
    int survivalPlace;
    int huntingPlace;
  };
  const std::int32_t tenth = survival[9].score;
  // Counted rather than assumed to be 10, because others may share the tenth's score. If the tenth
  // to the twelfth were equal, the count would be 12 and the player would come 13th.
  int tiedAhead = 0;  // shipped entries scoring at least the tenth's score
  for (const auto& e : survival) tiedAhead += e.score >= tenth;
  // The extremes lie outside the shipped ranges. Level 40 beats the highest allowed 35, and 10 s
  // scores 1000, just under the lowest hunting score; level 0 and 150 s come last.
  for (const Case c : {Case{"a new profile", 0, 150.0f, 100, 100}, Case{"the best of all", 40, 10.0f, 1, 1},
                       Case{"equal to the tenth", tenth, 150.0f, tiedAhead + 1, 100}}) {
    SCOPED_TRACE(c.name);
    // The second of the three slots is the one that decides the Survival place.
    Profile().highestCube = {0, c.highestCube, 0};
    Profile().bestTime = c.bestTime;
    EXPECT_EQ(PlaceOf(GameMode::Survival), c.survivalPlace);
    EXPECT_EQ(PlaceOf(GameMode::Hunting), c.huntingPlace);
  }
  // Relies on the last case having left bestTime at 150 s, which is 15000 hundredths.
  EXPECT_EQ(RankingData::PlayerEntry(Profile(), GameMode::Hunting).score, 15000) << "the match length in hundredths";
}

TEST_F(RankingPopupTest, TheBoardFillsAHundredRowsAndPinsThePlayer) {
  Profile().bestTime = 150.0f;
  RankingPopup& popup = OpenFrom(MakeRankingPopupTemplate(kit));
  EXPECT_EQ(RankingPopup::CurrentMode(), GameMode::Survival);
  // Opening starts a refresh by itself. The rows are read only after it has ended, so the three
  // seconds must outlast it.
  EXPECT_TRUE(popup.Refreshing());
  EXPECT_TRUE(popup.loading->IsOn());
  RunRealSeconds(3.0);
  ASSERT_FALSE(popup.Refreshing());
  EXPECT_FALSE(popup.loading->IsOn());
  ASSERT_EQ(popup.units.size(), 100u);
  EXPECT_EQ(LabelOf(popup.units[0]->Object(), "Name"), *Shipped().survival[0].name);
  EXPECT_EQ(LabelOf(popup.units[3]->Object(), "Rank"), "4");
  // The player, last on the board, fills the final row, and the rank reads 100+ there as well as
  // in the pinned row.
  EXPECT_EQ(LabelOf(popup.units[99]->Object(), "Name"), "YOU");
  EXPECT_EQ(LabelOf(popup.units[99]->Object(), "Rank"), "100+");
  EXPECT_EQ(MyRow(popup, "Rank"), "100+");
  EXPECT_EQ(MyRow(popup, "Score"), "2");
  const auto window = popup.scroll->Object().Find<engine::UiRect>()->ScreenRect();
  const auto first = popup.units[0]->Object().Find<engine::UiRect>()->ScreenRect();
  EXPECT_TRUE(first.Min().x >= window.Min().x && first.Max().x <= window.Max().x) << "rows sit inside the list";
  // Rows past the list's window are not drawn over the pinned row and the border.
  EXPECT_TRUE(popup.units[0]->Object().Find<engine::Image>()->IsEnabled());
  // The row still exists, as the count of 100 shows; just its image is disabled while it lies
  // outside the window.
  EXPECT_FALSE(popup.units[50]->Object().Find<engine::Image>()->IsEnabled()) << "a row below the window is drawn";

  // Two quick presses of the Hunting tab start one refresh; the rows are reused.
  ASSERT_TRUE(Press(popup.Object(), "TabHUNTING"));
  // The first press starts the refresh, and the presses after it land on their buttons but change
  // nothing until it ends.
  EXPECT_TRUE(popup.Refreshing());
  Press(popup.Object(), "TabHUNTING");
  ASSERT_TRUE(Press(popup.Object(), "TabSURVIVAL"));
  EXPECT_EQ(RankingPopup::CurrentMode(), GameMode::Hunting) << "ignored while refreshing";
  RunRealSeconds(1.0);
  // Still 100 and not 200: the second refresh refilled the rows it found.
  EXPECT_EQ(popup.units.size(), 100u);
  EXPECT_EQ(MyRow(popup, "Score"), "150s");
  EXPECT_EQ(LabelOf(popup.units[0]->Object(), "Score"), RankingUnit::TimeText(Shipped().hunting[0].score));
  EXPECT_EQ(popup.tabs[GameMode::Hunting]->Object().Parent(), &*popup.activeTabContainer);
  EXPECT_FLOAT_EQ(popup.tabs[GameMode::Survival]->Opacity(), RankingPopup::INACTIVE_TAB_OPACITY);

  popup.Close();
  RunRealSeconds(0.4);
  // The mode is read through the class and not through a popup, which is why it outlives the
  // closed copy and the new one starts on Hunting.
  RankingPopup* again = Ui().popups.ShowBP<RankingPopup>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, &popup);
  EXPECT_EQ(RankingPopup::CurrentMode(), GameMode::Hunting) << "the last tab viewed";
}

// Trailing zeros are dropped but inner ones stay: 3510 becomes 35.1s, 3505 keeps 35.05s, and 7 is
// padded to 0.07s.
TEST_F(RankingPopupTest, TimesShowUpToTwoDecimals) {
  for (const auto& [hundredths, text] : std::vector<std::pair<int, std::string>>{
           {3512, "35.12s"}, {3510, "35.1s"}, {3500, "35s"}, {3505, "35.05s"}, {7, "0.07s"}})
    EXPECT_EQ(RankingUnit::TimeText(hundredths), text);
}

TEST_F(RankingPopupTest, ADamagedBoardFileIsRefusedNamingWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A named string, because the case below keeps a bare pointer into it. Its hunting list is empty
  // too, so the expected message also fixes that survival is checked first.
  std::string shortList = "{\"survival\": [{\"name\": \"A\", \"score\": 1, \"skinId\": 0}], \"hunting\": []}";
  for (const Case c : {Case{"{not json", "is not a JSON object"}, Case{shortList.c_str(), "\"survival\" has 1 entries"},
                       Case{"{\"hunting\": []}", "\"survival\" is missing"}}) {
    const auto file = folder.Path() / "ranking.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it. Each case overwrites the same file.
    std::ofstream(file) << c.text;
    try {
      RankingData::Load(file);
      // Reached when Load did not throw, which would mean that the damaged file was accepted.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
  }
}

}  // namespace
