/*
 * Feeds the joystick and the first touch into the heading of the player's train. `Started` hooks
 * the joystick's quick tap to `SpeedUp`, and `AfterFrame` passes the deflection to
 * `Train::ChangeDirect`, whose first call also sets a standing train moving. While `waitInput` is
 * set the joystick is ignored, and a press off the interface ends the wait.
 */
#include "match/input_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "match/fu.hpp"
#include "match/game_manager.hpp"
#include "match/joystick.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"

#include <exception>

bool InputManager::IsNotPointerOverUIObject() {
  return !engine::UiSystem::Of(engine::Engine::Current()).IsPointerOverInterface();
}

void InputManager::Started() {
  engine::InputSystem::Of(GetEngine()).SetMultiTouch(true);
  if (Joystick* stick = joystick.Get()) {
    // The callback lives in the joystick and may be called after this manager is gone, so it holds
    // a `Ref` and looks it up on each tap.
    stick->onQuickTap = [self = engine::Ref<InputManager>(this)] {
      if (InputManager* manager = self.Get()) manager->SpeedUp();
    };
  } else {
    engine::Log::Warning("InputManager: no joystick");
  }
}

void InputManager::AfterFrame() {
  const engine::InputSystem& in = engine::InputSystem::Of(GetEngine());
  if (!waitInput) {
    if (const Joystick* stick = joystick.Get()) {
      const glm::vec2 d = stick->Direction();
      // The limit of 1e-4 is a length of 0.01: a deflection of 0.005 keeps the old heading, so
      // letting go of the stick does not turn the train.
      if (glm::dot(d, d) > MIN_DIRECTION_SQR)
        if (Train* train = PlayerTrain()) train->ChangeDirect(Fu::FromXZ(d));
    }
  } else if (in.PrimaryDown() && IsNotPointerOverUIObject()) {
    waitInput = false;
    if (Train* train = PlayerTrain()) train->ChangeDirect({0.0f, 0.0f, 1.0f});
  }
  if (in.BackPressed() && IsDeveloper())
    if (Train* train = PlayerTrain()) train->ChangeCubeHeadLevel(1);
}

void InputManager::SpeedUp() {
  GameManager* gm = GameManager::I();
  Train* train = PlayerTrain();
  // A standing train cannot be boosted, so a touch that does nothing is not counted.
  if (!gm || gm->Stage != GameState::Running || !train || !train->Running() || !train->CanSpeedUp()) return;
  train->ActiveSpeedUp(false);
  gm->UserSpeedUp += 1;
}

Train* InputManager::PlayerTrain() {
  const TrainManager* roster = TrainManager::I();
  return roster ? roster->MyTrain.Get() : nullptr;
}

bool InputManager::IsDeveloper() {
  // A failure while reading the profile counts as not being the developer and does not break the
  // frame.
  try {
    return Quilnar::HoTroAnGian::IsDeveloperName(UserData::Cache().name);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "InputManager developer name");
    return false;
  }
}
