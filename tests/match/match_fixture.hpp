#pragma once

#include "config/cube_resource.hpp"
#include "config/game_setting_sheet.hpp"
#include "content/cube_templates.hpp"
#include "content/game_resources.hpp"
#include "content/train_templates.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "match/cube_pool.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/hud/in_game_ui.hpp"

#include <memory>
#include <vector>

namespace test {

/// A headless match without an arena: the game's cube resource and templates, the match controller, the pool, the
/// roster and the display, and helpers to build trains of given levels.
class MatchFixture : public EngineFixture {
 protected:
  MatchFixture() {
    engine::Log::SetEnabled(true);
    FillCubeResource(resource, CubeTemplates::Source());
    resource.InitSingleton();

    auto setting = std::make_shared<GameSettingSheet>();
    setting->freeCubeLevelMin = 1;
    setting->freeCubeLevelMax = 5;
    setting->varianceDistributionFreeCube = 1.5f;
    setting->trainSpeed = 3.0f;
    setting->maxFreeCube = 100;
    settings = setting;

    gm = &Scene().CreateObject("GameManager").Add<GameManager>();
    gm->Setting = settings;
    pool = &Scene().CreateObject("CubePool").Add<CubePool>();
    roster = &Scene().CreateObject("TrainManager").Add<TrainManager>();
    roster->bigCubeBossTemplate = TrainTemplates::BossTemplate();
    ui = &Scene().CreateObject("InGameUI").Add<InGameUI>();
    trainTemplate = TrainTemplates::TrainTemplate();
  }

  /// A standing opponent of `levels` (head first) with `skin` at `pos`, facing `yaw`; its
  /// body cubes go through `AddCube` and have finished growing when it returns.
  Train& MakeTrain(const std::vector<int>& levels, glm::vec3 pos, float yaw = 0.0f, int skin = 0, bool mine = false) {
    Train& train = Scene().Create(trainTemplate, &roster->Object());
    const glm::quat rot = engine::QuatFromYaw(yaw);
    Cube& head = pool->SpawnCube(levels.front(), skin, true, pos, rot);
    train.Init(head, skin);
    for (std::size_t i = 1; i < levels.size(); ++i) train.AddCube(pool->SpawnCube(levels[i], skin, false, pos, rot));
    if (mine)
      roster->MyTrain = &train;
    else
      roster->aiTrains.push_back(&train);
    train.OnChangeLevel();
    RunSeconds(0.6);
    return train;
  }

  static std::vector<int> Levels(const Train& train) {
    std::vector<int> out;
    for (int i = 0; i < train.Count(); ++i) out.push_back(train.Item(i)->Level);
    return out;
  }

  CubeResource resource;
  std::shared_ptr<const GameSettingSheet> settings;
  GameManager* gm = nullptr;
  CubePool* pool = nullptr;
  TrainManager* roster = nullptr;
  InGameUI* ui = nullptr;
  engine::Template<Train> trainTemplate;
};

}  // namespace test
