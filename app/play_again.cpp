#include "app/play_again.hpp"

#include "match/game_manager.hpp"
#include "ui/home/loading_sequence.hpp"

namespace app {
namespace {

// Frames the teardown of the old match gets before the next one loads.
constexpr int LEAVE_FRAMES = 10;

bool Ended(GameState stage) { return stage != GameState::Running && stage != GameState::Prepare; }

}  // namespace

void PlayAgain::Wire(const ::MatchScene& scene, GameMode matchMode) {
  match = &scene;
  mode = matchMode;
}

void PlayAgain::Frame() {
  if (!match) return;
  const GameState stage = match->game.Stage;
  switch (step) {
    case Step::Playing:
      if (Ended(stage)) step = Step::Ended;
      return;
    case Step::Ended:
      // A revive brings the match back; the popup's Home tears it down (back to Prepare).
      if (stage == GameState::Running) step = Step::Playing;
      if (stage != GameState::Prepare) return;
      waitFrames = LEAVE_FRAMES;
      step = Step::Leaving;
      return;
    case Step::Leaving:
      if (--waitFrames > 0) return;
      loading = match->loading.StartLoad(mode, false);
      step = Step::Loading;
      return;
    case Step::Loading:
      if (!loading.IsRunning()) step = Step::Playing;
      return;
  }
}

}  // namespace app
