#include "app/match_scene.hpp"

#include "arena/item_manager.hpp"
#include "arena/map.hpp"
#include "arena/map_creator.hpp"
#include "config/cube_resource.hpp"
#include "config/flag_resource.hpp"
#include "config/game_setting_sheet.hpp"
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
#include "ui/hud/in_game_ui.hpp"

#include <string>

namespace app {
namespace {

// Frames a preparation step may take before the runner gives up on it.
constexpr int MAX_STEP_FRAMES = 600;

}  // namespace

MatchScene::MatchScene(engine::Engine& engine) : game(engine) {
  engine::Scene& scene = game.GetScene();
  cubes = std::make_unique<CubeResource>();
  flags = std::make_unique<FlagResource>();
  FillGameResources(*cubes, *flags, CubeTemplates::Source());
  cubes->InitSingleton();

  gm = &scene.CreateObject("GameManager").Add<GameManager>();
  gm->Setting = GameSettingSheet::Get(0, DefaultReturnKind::Exception);
  pool = &scene.CreateObject("CubePool").Add<CubePool>();
  roster = &scene.CreateObject("TrainManager").Add<TrainManager>();
  roster->bigCubeBossTemplate = TrainTemplates::BossTemplate();
  trainTemplate = TrainTemplates::TrainTemplate();
  scene.CreateObject("InGameUI").Add<InGameUI>();
  creator = &scene.CreateObject("MapCreator").Add<MapCreator>();
  FillMapCreator(*creator);
  roster->WireSurroundings(creator->surroundings);
  items = &scene.CreateObject("ItemManager").Add<ItemManager>();
  ItemTemplates::Install(*items, *creator);

  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.Add<engine::Canvas>();
  FloatingJoystick& stick = scene.Create(JoystickTemplate::Floating(), &canvas);
  input = &scene.CreateObject("InputManager").Add<InputManager>();
  input->joystick = &stick;
  game.RunFrame();  // everything started
}

MatchScene::~MatchScene() = default;

void MatchScene::RunUntilDone(const engine::RoutineHandle& routine) {
  for (int i = 0; i < MAX_STEP_FRAMES && routine.IsRunning(); ++i) game.RunFrame();
}

Train& MatchScene::MakeTrain(int level, int skin, glm::vec3 pos, float yaw, const char* name) {
  Train& train = game.GetScene().Create(trainTemplate, &roster->Object());
  train.Object().SetName(name);
  Cube& head = pool->SpawnCube(level, skin, true, pos, engine::QuatFromYaw(yaw));
  train.Init(head, skin);
  train.SetPos(pos);
  return train;
}

void MatchScene::Prepare(GameMode mode) {
  MatchTrace::Note("stage", {{"stage", "Prepare"}});
  gm->Mode = mode;
  UserData& profile = UserData::Cache();
  ::Map& map = creator->Create(mode, profile.startGameCount);
  gm->Map = &map;
  game.RunFrame();
  profile.startGameCount += 1;
  profile.Save();
  const GameSettingSheet& setting = *gm->Setting;
  gm->freeCubeMax = mode == GameMode::Survival ? setting.maxFreeCubeEndless : setting.maxFreeCube;
  RunUntilDone(pool->StartRoutine(pool->InitStartFreeCube(gm->freeCubeMax)));
  RunUntilDone(items->StartCreateItem(map, mode));

  engine::Random& random = game.GameRandom();
  const int opponents = mode == GameMode::Survival ? setting.totalAIEndless : setting.totalAICampaign;
  const int skins = CubeResource::I() ? CubeResource::I()->TotalSkin() : 1;
  for (int i = 0; i < opponents; ++i) {
    const std::optional<glm::vec3> pos = map.TryTakeRandomPosForTrain();
    if (!pos) break;
    const std::string name = "Opponent " + std::to_string(i + 1);
    Train& t = MakeTrain(random.Between(0, 2), random.Between(0, skins - 1), *pos,
                         static_cast<float>(random.Between(0, 359)), name.c_str());
    roster->aiTrains.emplace_back(&t);
    t.OnChangeLevel();
  }
  const int level = roster->StartWithBigCube ? TrainManager::CUBE_BIG_NUMBER : 0;
  Train& mine = MakeTrain(level, 0, TrainManager::MY_TRAIN_START_POS, 0.0f, "Player");
  roster->MyTrain = &mine;
  mine.OnChangeLevel();
  input->WaitInput();
  game.RunFrame();
}

void MatchScene::Run() {
  gm->SpeedScale = 1.0f;
  gm->KillNumber = 0;
  gm->HighestScore = roster->GetMyTrainHeadLevel();
  engine::Random& random = game.GameRandom();
  for (const engine::Ref<Train>& ref : roster->aiTrains)
    if (Train* t = ref.Get()) {
      const float yaw = glm::radians(static_cast<float>(random.Between(0, 359)));
      t->ChangeDirect(glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)));
    }
  gm->Stage = GameState::Running;
  MatchTrace::Note("stage", {{"stage", "Running"}});
}

void MatchScene::RunStraight() {
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const glm::vec2 at = engine::Screen::Of(game).Size() * glm::vec2(0.5f, 0.3f);
  queue.Push(engine::InputEvent::TouchDown(0, at));
  queue.Push(engine::InputEvent::TouchUp(0, at), game.GetClock().FrameCount() + 2);
}

void MatchScene::AnswerEndAndGoHome() {
  roster->DestroyAll();
  items->DestroyAndStopRefillItem();
  pool->DespawnAll();
  gm->MinCubeLevel = 0;
  gm->Stage = GameState::Prepare;
  MatchTrace::Note("stage", {{"stage", "Home"}});
  game.RunFrame();
}

}  // namespace app
