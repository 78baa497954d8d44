/*
 * Runs the steps that take a match from the Prepare stage to its start. Load sets the mode, the
 * big cube and the opponents, then waits on PrepareMatch; both return at once in any other stage.
 */
#include "ui/home/loading_sequence.hpp"

#include "arena/demo_train.hpp"
#include "match/game_manager.hpp"
#include "match/train_manager.hpp"
#include "services/audio_manager.hpp"
#include "ui/framework/coin_display.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/hud/in_game_ui.hpp"

engine::Routine LoadingSequence::Load(GameMode mode, bool bigCube) {
  GameManager* gm = GameManager::I();
  TrainManager* roster = TrainManager::I();
  if (!gm || !roster || gm->Stage != GameState::Prepare) co_return;
  // Straight from home into the match, as choosing a mode card would leave it.
  if (HomeUI* home = HomeUI::I()) home->Hide();
  CoinDisplay::Hide();
  gm->SetGameMode(mode);
  roster->SetBigCube(bigCube);
  roster->RandomPlayerInfo();
  const engine::RoutineHandle prepare = StartPrepareMatch();
  co_await prepare;
  // Looked up again because the wait spans frames, in which the manager taken at the top may have
  // gone.
  if (GameManager* controller = GameManager::I()) controller->Run();
}

engine::Routine LoadingSequence::PrepareMatch() {
  GameManager* gm = GameManager::I();
  if (!gm || gm->Stage != GameState::Prepare) co_return;
  // Stays true until a frame after the in-match display is shown; Loading() reports it.
  loading = true;
  if (DemoTrain* showcase = DemoTrain::I()) showcase->Stop();
  const engine::RoutineHandle prepare = gm->StartPrepare();
  co_await prepare;
  AudioManager::ChangeMusic(false);
  co_await engine::NextFrame{};
  if (InGameUI* ui = InGameUI::I()) ui->Show();
  co_await engine::NextFrame{};
  loading = false;
}
