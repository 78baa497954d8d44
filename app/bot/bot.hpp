#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>

namespace engine {
class Engine;
}
class Train;

namespace app {

/// Tuning of the bot's play.
struct BotDefinition {
  /// Seconds of game time between two looks at the field.
  double lookSeconds = 0.2;
  /// Seconds of game time between two quick second touches (speed-ups).
  double speedUpSeconds = 7.0;
  /// Seconds of game time before the first skill, and between two tries at one.
  double firstSkillSeconds = 4.0;
  double skillSeconds = 9.0;
  /// Cubes it can eat within this many units of its head come first; farther ones only
  /// when none is this near.
  float seekRadius = 14.0f;
  /// Heads bigger than its own within this many units are fled from.
  float fleeRadius = 5.0f;
  /// Units from a wall at which it turns back toward the middle.
  float wallMargin = 2.5f;
  /// Screen pixels of the finger's drag from where it went down.
  float dragPixels = 140.0f;
};

/// A simple player for headless matches. It looks at the field a few times a second (the
/// player's train, the loose cubes, the opponents, the arena) and moves one finger on the
/// engine's scripted input queue as a player would: it goes down once, then drags toward
/// the chosen heading; now and then it lifts and touches again quickly, which fires a
/// speed-up. Every so often it lifts the finger and taps one of the in-match display's skill
/// buttons (hammer, magnet and shield in turn, skipping one whose stock is empty, that is
/// running, or that the hit test does not answer), then touches down again after the
/// quick-touch window so the tap does not also fire a speed-up. It steers and presses only
/// through that finger. Reads no random stream, so it never changes the game's draws; what
/// it does follows from what it sees and the game clock.
///
/// Owned by the runner; call `AfterFrame` once after each frame. Allocates nothing once
/// the input queue has grown to its working size.
class Bot {
 public:
  /// Looks in a row that moved the head less than `STUCK_DISTANCE` units before it turns away,
  /// and looks it keeps turning away.
  static constexpr float STUCK_DISTANCE = 0.1f;
  static constexpr int STUCK_LOOKS = 3;
  static constexpr int ESCAPE_LOOKS = 5;
  explicit Bot(engine::Engine& engine, BotDefinition definition = {});
  /// Looks and moves the finger when due.
  void AfterFrame();
  /// Lifts the finger (the match ended or the runner takes over).
  void LetGo();
  /// Looks so far that chose to flee.
  std::uint64_t Flights() const { return flights; }
  /// Skill buttons tapped so far.
  std::uint64_t SkillTaps() const { return skillTaps; }

 private:
  glm::vec3 ChooseHeading(const Train& mine);
  bool FindThreat(const Train& mine, glm::vec3& away) const;
  bool FindFood(const Train& mine, glm::vec3& toward) const;
  void Drag(glm::vec3 heading);
  /// The centre of the next skill button a player could press now, if any.
  bool ChooseSkill(glm::vec2& at);
  /// Steps of a skill tap, one a frame: the finger is lifted, goes down on the button,
  /// comes up there, then waits out the quick-touch window.
  enum class SkillTap { None, Lifted, Pressing, Waiting };
  void StepSkillTap();

  engine::Engine& game;
  BotDefinition def;
  glm::vec2 anchor{0.0f};
  bool down = false;
  bool retouch = false;
  double nextLook = 0.0;
  double nextSpeedUp = 0.0;
  glm::vec3 lastHeading{0.0f, 0.0f, 1.0f};
  glm::vec3 lastPosition{0.0f};
  int stuckLooks = 0;
  int escapeLooks = 0;
  std::uint64_t flights = 0;
  SkillTap skillTap = SkillTap::None;
  glm::vec2 skillAt{0.0f};
  double nextSkill = 0.0;
  double touchAgainAt = 0.0;
  std::size_t skillTurn = 0;
  std::uint64_t skillTaps = 0;
};

}  // namespace app
