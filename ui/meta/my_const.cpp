/*
 * Maps skin and effect ids to quest texts with the player's current progress written in. Each call
 * reads the live profile afresh, so a text is a snapshot and has to be asked for again after
 * progress changes. The goals appear only as words in these texts; nothing here checks whether a
 * quest is done.
 */
#include "ui/meta/my_const.hpp"

#include "match/cube.hpp"
#include "profile/user_data.hpp"

namespace {

// "{0}" of a quest text filled with the progress.
std::string Fill(std::string text, std::int64_t progress) {
  // Only the first placeholder is replaced, and a text without one comes back unchanged. Progress
  // is not capped at the goal: 45 kills read (45/30).
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(progress));
  return text;
}

}  // namespace

bool MyConst::QuestSkinId(std::int32_t skinId, std::string& quest) {
  const UserData& profile = UserData::Cache();
  // One best value serves the three score quests, which differ only in the goal they print.
  const std::string best = Cube::GetNumber(profile.HighestCube());
  switch (skinId) {
    case SCORE_2048_SKIN: quest = "Reach score 2048 (" + best + "/2048)"; return true;
    case SCORE_1M_SKIN: quest = "Reach score 1 Million (" + best + "/1M)"; return true;
    case SCORE_1B_SKIN: quest = "Reach score 1 Billion (" + best + "/1B)"; return true;
    case GODLIKE_SKIN:
      quest = Fill("Become <color=#fcba03>GODLIKE</color> in 3 games ({0}/3)", profile.godlikeCount);
      return true;
    case WIN_5_HUNTING_SKIN: quest = Fill("Win 5 times in Hunting mode ({0}/5)", profile.win); return true;
    case DAILY_REWARD_SKIN_ID: quest = "Day 7 login reward"; return true;
    default: return false;
  }
}

bool MyConst::QuestFxId(std::int32_t fxId, std::string& quest) {
  const UserData& profile = UserData::Cache();
  switch (fxId) {
    case PLAY_10_FX_ID: quest = Fill("Play a 10 times ({0}/10)", profile.TotalEndGame()); return true;
    case KILL_30_FX_ID: quest = Fill("Kill a total of 30 enemies ({0}/30)", profile.killCount); return true;
    case KILL_100_FX_ID: quest = Fill("Kill a total of 100 enemies ({0}/100)", profile.killCount); return true;
    case DAILY_REWARD_FX_ID: quest = "Day 6 login reward"; return true;
    default: return false;
  }
}
