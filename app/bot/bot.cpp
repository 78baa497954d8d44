#include "app/bot/bot.hpp"

#include "arena/map.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "match/cube.hpp"
#include "match/cube_pool.hpp"
#include "match/cube_state.hpp"
#include "match/game_manager.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"

#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr int FINGER = 0;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

Bot::Bot(engine::Engine& engine, BotDefinition definition) : game(engine), def(definition) {
  // Low in the middle of the screen, where a thumb rests, clear of the top bar.
  const glm::vec2 screen = engine::Screen::Of(game).Size();
  anchor = glm::vec2(screen.x * 0.5f, screen.y * 0.3f);
}

void Bot::AfterFrame() {
  const double now = game.GetClock().GameTime();
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  const GameManager* gm = GameManager::I();
  const TrainManager* roster = TrainManager::I();
  const Train* mine = roster ? roster->MyTrain.Get() : nullptr;
  if (!gm || gm->Stage != GameState::Running || !mine) {
    LetGo();
    return;
  }
  if (retouch) {  // the second of two quick touches: a speed-up
    retouch = false;
    queue.Push(engine::InputEvent::TouchDown(FINGER, anchor));
    down = true;
    nextLook = now;
    return;
  }
  if (!down) {
    queue.Push(engine::InputEvent::TouchDown(FINGER, anchor));
    down = true;
    nextLook = now + def.lookSeconds;
    nextSpeedUp = now + def.speedUpSeconds;
    return;
  }
  if (now < nextLook) return;
  nextLook = now + def.lookSeconds;
  if (now >= nextSpeedUp && mine->Running()) {
    nextSpeedUp = now + def.speedUpSeconds;
    queue.Push(engine::InputEvent::TouchUp(FINGER, anchor));
    down = false;
    retouch = true;
    return;
  }
  Drag(ChooseHeading(*mine));
}

void Bot::LetGo() {
  if (down) engine::InputSystem::Of(game).Queue().Push(engine::InputEvent::TouchUp(FINGER, anchor));
  down = false;
  retouch = false;
}

glm::vec3 Bot::ChooseHeading(const Train& mine) {
  const glm::vec3 head = Flat(mine.GetTransform().Position());
  glm::vec3 heading = lastHeading;
  glm::vec3 found;
  if (FindThreat(mine, found)) {
    heading = found;
    ++flights;
  } else if (FindFood(mine, found)) {
    heading = found;
  }
  // Near a wall, bend back toward the middle rather than slide along it.
  if (const GameManager* gm = GameManager::I())
    if (const ::Map* map = gm->Map.Get()) {
      const glm::vec2 half = glm::vec2(map->halfSize) - glm::vec2(def.wallMargin);
      if (std::abs(head.x) > half.x || std::abs(head.z) > half.y) heading = glm::normalize(-head) + heading * 0.3f;
    }
  if (glm::dot(heading, heading) < 1e-6f) heading = lastHeading;
  lastHeading = glm::normalize(Flat(heading));
  return lastHeading;
}

bool Bot::FindThreat(const Train& mine, glm::vec3& away) const {
  const TrainManager* roster = TrainManager::I();
  if (!roster || mine.IsImmortal) return false;
  const glm::vec3 head = Flat(mine.GetTransform().Position());
  const int level = mine.Level();
  float nearest = def.fleeRadius * def.fleeRadius;
  bool found = false;
  for (const engine::Ref<Train>& ref : roster->aiTrains) {
    const Train* other = ref.Get();
    const Cube* otherHead = other ? other->Item(0) : nullptr;
    if (!otherHead || other->Level() <= level) continue;
    const glm::vec3 d = head - Flat(otherHead->GetTransform().Position());
    const float dd = glm::dot(d, d);
    if (dd < nearest && dd > 1e-6f) {
      nearest = dd;
      away = d;
      found = true;
    }
  }
  return found;
}

bool Bot::FindFood(const Train& mine, glm::vec3& toward) const {
  const CubePool* pool = CubePool::I();
  if (!pool) return false;
  const glm::vec3 head = Flat(mine.GetTransform().Position());
  const int level = mine.Level();
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (const engine::Ref<Cube>& ref : pool->ActiveCubes()) {
    const Cube* cube = ref.Get();
    if (!cube || cube->Level > level || cube->State != CubeState::Normal) continue;
    const Train* owner = cube->train.Get();
    if (owner == &mine || (owner && (owner->IsImmortal || cube->IsHead()))) continue;
    const glm::vec3 d = Flat(cube->GetTransform().Position()) - head;
    const float dd = glm::dot(d, d);
    if (dd > def.seekRadius * def.seekRadius || dd < 1e-6f) continue;
    // Bigger cubes are worth a longer way: they merge up the head sooner.
    const float score = dd / static_cast<float>(1 + cube->Level);
    if (score < best) {
      best = score;
      toward = d;
      found = true;
    }
  }
  return found;
}

void Bot::Drag(glm::vec3 heading) {
  // The joystick's up is world +z and its right world +x; screen y points up.
  const glm::vec2 at = anchor + glm::vec2(heading.x, heading.z) * def.dragPixels;
  engine::InputSystem::Of(game).Queue().Push(engine::InputEvent::TouchMove(FINGER, at));
}

}  // namespace app
