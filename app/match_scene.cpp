/*
 * Builds the scene objects a headless match needs, links them to one another, and drives them
 * through one match at a time. The constructor creates the managers and keeps pointers to them;
 * the step methods work only through those pointers. The expected order is Prepare, Run, the
 * caller's own frames, AnswerEnd, then GoHome. Prepare, GoHome and Idle run engine frames
 * themselves, while Run, RunStraight and AnswerEnd return at once and leave the frames to the
 * caller.
 */
#include "app/match_scene.hpp"

#include "arena/item_manager.hpp"
#include "arena/map.hpp"
#include "arena/map_creator.hpp"
#include "config/cube_resource.hpp"
#include "config/flag_resource.hpp"
#include "config/big_cube_boss_setting_sheet.hpp"
#include "config/game_setting_sheet.hpp"
#include "config/item_setting_sheet.hpp"
#include "content/ai_train_template.hpp"
#include "content/arena_layouts.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/item_templates.hpp"
#include "content/joystick_template.hpp"
#include "content/train_templates.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "match/cube.hpp"
#include "match/cube_pool.hpp"
#include "match/floating_joystick.hpp"
#include "match/fu.hpp"
#include "match/game_manager.hpp"
#include "match/input_manager.hpp"
#include "match/match_trace.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "services/analytics_manager.hpp"
#include "ui/endgame/end_game_flow.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <string>

namespace app {
namespace {

// Frames a preparation step may take before the runner gives up on it.
constexpr int MAX_STEP_FRAMES = 600;
// At 60 frames a second this is two seconds; at 30 it would be four.
constexpr int IDLE_FRAMES = 120;

}  // namespace

MatchScene::MatchScene(engine::Engine& engine) : game(engine) {
  engine::Scene& scene = game.GetScene();
  cubes = std::make_unique<CubeResource>();
  flags = std::make_unique<FlagResource>();
  FillGameResources(*cubes, *flags, CubeTemplates::Source());
  cubes->InitSingleton();

  scene.CreateObject("AnalyticsManager").Add<AnalyticsManager>();
  gm = &scene.CreateObject("GameManager").Add<GameManager>();
  // Row 0 is asked for with the Exception kind, so a missing settings row stops start-up here
  // rather than failing later in a match.
  gm->Setting = GameSettingSheet::Get(0, DefaultReturnKind::Exception);
  gm->ItemSetting = ItemSettingSheet::Get(0, DefaultReturnKind::Exception);
  gm->BigCubeBossSetting = BigCubeBossSettingSheet::Get(0, DefaultReturnKind::Exception);
  pool = &scene.CreateObject("CubePool").Add<CubePool>();
  roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
  roster->bigCubeBossTemplate = TrainTemplates::BossTemplate();
  roster->trainTemplate = TrainTemplates::TrainTemplate();
  AITrainTemplate::Wire(*roster);
  ui = &scene.CreateObject("InGameUI").Add<InGameUI>();
  flow = &scene.CreateObject("EndGameFlow").Add<EndGameFlow>();
  creator = &scene.CreateObject("MapCreator").Add<MapCreator>();
  FillMapCreator(*creator);
  roster->WireSurroundings(creator->surroundings);
  items = &scene.CreateObject("ItemManager").Add<ItemManager>();
  ItemTemplates::Install(*items, *creator);
  // The controller was created before these three, so its links can only be set now, and they must
  // be in place before the first frame below.
  gm->trainManager = roster;
  gm->mapCreator = creator;
  gm->itemManager = items;

  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.Add<engine::Canvas>();
  FloatingJoystick& stick = scene.Create(JoystickTemplate::Floating(), &canvas);
  input = &scene.CreateObject("InputManager").Add<InputManager>();
  input->joystick = &stick;
  game.RunFrame();  // everything started
}

// Defaulted here and not in the header, where CubeResource and FlagResource are only declared:
// unique_ptr needs the full types to delete them.
MatchScene::~MatchScene() = default;

// Gives up after MAX_STEP_FRAMES without reporting it, so on return the routine may still be
// running.
void MatchScene::RunUntilDone(const engine::RoutineHandle& routine) {
  for (int i = 0; i < MAX_STEP_FRAMES && routine.IsRunning(); ++i) game.RunFrame();
}

void MatchScene::Prepare(GameMode mode) {
  // What the mode card, the big-cube offer (declined) and the loading screen do.
  gm->SetGameMode(mode);
  // The roster's choices are made before StartPrepare, so that preparation starts with them
  // already set.
  roster->SetBigCube(false);
  roster->RandomPlayerInfo();
  RunUntilDone(gm->StartPrepare());
  ui->Show();
  game.RunFrame();
}

void MatchScene::Run() { gm->Run(); }

bool MatchScene::Running() const { return gm->Stage == GameState::Running; }

void MatchScene::RunStraight() {
  // Down and up share one point, so the touch carries no drag. On a 1000 by 2000 screen it lands
  // at (500, 600). The release is stamped two frames ahead, which keeps the finger down across
  // frames the caller still has to run.
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const glm::vec2 at = engine::Screen::Of(game).Size() * glm::vec2(0.5f, 0.3f);
  queue.Push(engine::InputEvent::TouchDown(0, at));
  queue.Push(engine::InputEvent::TouchUp(0, at), game.GetClock().FrameCount() + 2);
}

bool MatchScene::AnswerEnd() {
  if (flow->Current() == EndGameFlow::Panel::Revive) {
    // A player declines the revive when the panel lets them; this one always does.
    flow->DeclineRevive();
  }
  return false;
}

void MatchScene::GoHome() {
  flow->GoHome();
  // Idling comes after the flow has gone home, so events queued by leaving the match also get
  // frames to be sent in.
  Idle();
}

void MatchScene::Idle() {
  // The analytics gateway sends one queued event a frame; two seconds at home let the
  // events of the match reach the stand-in's file.
  for (int i = 0; i < IDLE_FRAMES; ++i) game.RunFrame();
}

}  // namespace app
