/*
 * Plays the player's train by pushing touch events for one finger. AfterFrame drives it: outside a
 * running match it lets go, otherwise it continues a pending skill tap or second touch, and when a
 * look is due it starts one of those or drags toward a fresh heading. The flags for the held
 * finger and the tap's step live on between frames and must match the events already pushed, so a
 * press or lift goes with a change of that state.
 */
#include "app/bot/bot.hpp"

#include "app/bot/hit_test.hpp"
#include "arena/map.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "match/cube.hpp"
#include "match/cube_pool.hpp"
#include "match/cube_state.hpp"
#include "match/game_manager.hpp"
#include "match/joystick.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/hud/in_game_ui.hpp"
#include "ui/hud/skill_button.hpp"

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
  // A tap in progress owns the finger; steering in between would mix two touches under one finger
  // id.
  if (skillTap != SkillTap::None) return StepSkillTap();
  if (retouch) {  // the second of two quick touches: a speed-up
    retouch = false;
    queue.Push(engine::InputEvent::TouchDown(FINGER, anchor));
    down = true;
    // The new touch lies on the anchor and gives no direction yet, so the next frame looks at
    // once.
    nextLook = now;
    return;
  }
  if (!down) {
    queue.Push(engine::InputEvent::TouchDown(FINGER, anchor));
    down = true;
    nextLook = now + def.lookSeconds;
    // A touch made here, also the one after a skill tap, puts the speed-up off by its full
    // interval. nextSkill is set just while it is still zero, so lifting does not delay the
    // skills.
    nextSpeedUp = now + def.speedUpSeconds;
    if (nextSkill <= 0.0) nextSkill = now + def.firstSkillSeconds;
    return;
  }
  if (now < nextLook) return;
  nextLook = now + def.lookSeconds;
  // When both are due the speed-up goes before the skill. While the train is not running it stays
  // due and the look goes on.
  if (now >= nextSpeedUp && mine->Running()) {
    nextSpeedUp = now + def.speedUpSeconds;
    queue.Push(engine::InputEvent::TouchUp(FINGER, anchor));
    down = false;
    retouch = true;
    return;
  }
  if (now >= nextSkill) {
    // Moved on before the search, so a try that finds no button also waits the full interval.
    nextSkill = now + def.skillSeconds;
    if (ChooseSkill(skillAt)) {
      queue.Push(engine::InputEvent::TouchUp(FINGER, anchor));
      down = false;
      skillTap = SkillTap::Lifted;
      return;
    }
  }
  Drag(ChooseHeading(*mine));
}

bool Bot::ChooseSkill(glm::vec2& at) {
  const InGameUI* hud = InGameUI::I();
  if (!hud || hud->skillButtons.empty()) return false;
  const UserData& profile = UserData::Cache();
  const std::size_t count = hud->skillButtons.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Starts after the last button chosen and wraps: with three buttons and skillTurn 2 the order
    // is 2, 0, 1.
    const std::size_t turn = (skillTurn + i) % count;
    SkillButton* skill = hud->skillButtons[turn].Get();
    engine::Button* button = skill ? skill->button.Get() : nullptr;
    // A player with no stock would be asked for a video; the bot leaves those alone.
    if (!button || skill->Running() || profile.GetSkillNumber(skill->skillType) <= 0) continue;
    // This also proves that the button has a UiRect, which the next line uses without a check.
    if (!CanPress(game, *button)) continue;
    at = button->Object().Find<engine::UiRect>()->ScreenRect().Center();
    skillTurn = turn + 1;
    return true;
  }
  return false;
}

void Bot::StepSkillTap() {
  // The joystick's quick-touch window runs on real time.
  const double now = game.GetClock().RealTime();
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  switch (skillTap) {
    case SkillTap::Lifted:
      queue.Push(engine::InputEvent::TouchDown(FINGER, skillAt));
      skillTap = SkillTap::Pressing;
      return;
    case SkillTap::Pressing:
      queue.Push(engine::InputEvent::TouchUp(FINGER, skillAt));
      ++skillTaps;
      // The steering finger's lift started the quick-touch window: wait it out.
      touchAgainAt = now + Joystick::QUICK_TAP_DELAY_TIME + def.lookSeconds;
      skillTap = SkillTap::Waiting;
      return;
    case SkillTap::Waiting:
      if (now >= touchAgainAt) skillTap = SkillTap::None;  // the next frame touches down again
      return;
    case SkillTap::None: return;
  }
}

void Bot::LetGo() {
  engine::InputQueue& queue = engine::InputSystem::Of(game).Queue();
  // At most one of these two lifts is pushed, since down is cleared before a skill tap begins.
  if (down) queue.Push(engine::InputEvent::TouchUp(FINGER, anchor));
  if (skillTap == SkillTap::Pressing) queue.Push(engine::InputEvent::TouchUp(FINGER, skillAt));
  down = false;
  retouch = false;
  skillTap = SkillTap::None;
}

// Call once per look, as it counts looks and remembers position and heading. A threat overrides an
// escape, an escape overrides food, and with none of them the last heading stays.
glm::vec3 Bot::ChooseHeading(const Train& mine) {
  const glm::vec3 head = Flat(mine.GetTransform().Position());
  // Pressed against a wall or an obstacle: a player would turn away for a moment.
  stuckLooks = glm::distance(head, lastPosition) < STUCK_DISTANCE ? stuckLooks + 1 : 0;
  lastPosition = head;
  if (stuckLooks >= STUCK_LOOKS) {
    stuckLooks = 0;
    escapeLooks = ESCAPE_LOOKS;
    // A turn of about 117 degrees: (0, 0, 1) becomes (-1, 0, -0.5). The normalize below restores
    // the length.
    lastHeading = glm::vec3(-lastHeading.z, 0.0f, lastHeading.x) - lastHeading * 0.5f;
  }
  glm::vec3 heading = lastHeading;
  glm::vec3 found;
  if (FindThreat(mine, found)) {
    heading = found;
    ++flights;
  } else if (escapeLooks > 0) {
    --escapeLooks;
  } else if (FindFood(mine, found)) {
    heading = found;
  }
  // Heading into a near wall: bend back toward the middle rather than slide along it.
  if (const GameManager* gm = GameManager::I())
    if (const ::Map* map = gm->Map.Get()) {
      // With a half size of 50 and a margin of 2.5 the limit is 47.5. At x = 48 a heading x of 0.6
      // points outward (positive product) and becomes -0.6; an inward one is kept.
      const glm::vec2 half = glm::vec2(map->halfSize) - glm::vec2(def.wallMargin);
      const bool intoX = std::abs(head.x) > half.x && head.x * heading.x > 0.0f;
      const bool intoZ = std::abs(head.z) > half.y && head.z * heading.z > 0.0f;
      if (intoX) heading.x = -heading.x;
      if (intoZ) heading.z = -heading.z;
    }
  // Normalizing a zero vector would give NaN, which lastHeading would carry into later looks.
  if (glm::dot(heading, heading) < 1e-6f) heading = lastHeading;
  lastHeading = glm::normalize(Flat(heading));
  return lastHeading;
}

bool Bot::FindThreat(const Train& mine, glm::vec3& away) const {
  const TrainManager* roster = TrainManager::I();
  if (!roster || mine.IsImmortal) return false;
  const glm::vec3 head = Flat(mine.GetTransform().Position());
  const int level = mine.Level();
  // Squared, to compare without roots: a radius of 5 starts at 25, so a head 4 units off (16)
  // counts and one 6 off (36) does not.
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
  glm::vec2 reach(1e9f);  // cubes hugging a wall are left alone: the turn there costs too much
  if (const GameManager* gm = GameManager::I())
    if (const ::Map* map = gm->Map.Get()) reach = glm::vec2(map->halfSize) - glm::vec2(def.wallMargin);
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (const engine::Ref<Cube>& ref : pool->ActiveCubes()) {
    const Cube* cube = ref.Get();
    if (!cube || cube->Level > level || cube->State != CubeState::Normal) continue;
    const Train* owner = cube->train.Get();
    // Cubes of other trains count as food too, except heads and the cubes of an immortal train.
    if (owner == &mine || (owner && (owner->IsImmortal || cube->IsHead()))) continue;
    const glm::vec3 at = Flat(cube->GetTransform().Position());
    if (std::abs(at.x) > reach.x || std::abs(at.z) > reach.y) continue;
    const glm::vec3 d = at - head;
    const float dd = glm::dot(d, d);
    if (dd < 1e-6f) continue;
    // Bigger cubes are worth a longer way (they merge up the head sooner); far ones are
    // sought only when nothing is near.
    const float near = dd <= def.seekRadius * def.seekRadius ? 1.0f : 100.0f;
    // The lowest score wins: level 1 at 10 units gives 100 / 2 = 50, level 4 at 12 units gives 144
    // / 5 = 28.8 and is preferred. Adding 1 keeps level 0 from dividing by zero.
    const float score = near * dd / static_cast<float>(1 + cube->Level);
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
