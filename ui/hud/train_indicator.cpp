/*
 * Follows one opponent's head cube and places the marker after each frame. Setting a target fixes
 * the label and its colour, while the per-frame step projects the head, asks for a placement and
 * moves the object. Hiding switches the whole object off, and nothing here switches it on again,
 * so that is left to the code that hands out targets.
 */
#include "ui/hud/train_indicator.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/text.hpp"
#include "match/cube.hpp"
#include "match/head_cube.hpp"
#include "match/train.hpp"
#include "match/train_manager.hpp"
#include "ui/hud/screen_marker.hpp"

void TrainIndicator::Created() {
  halfScreen = glm::vec3(engine::Screen::Of(GetEngine()).Size() * 0.5f, 0.0f);
}

void TrainIndicator::Hide() { Object().SetOn(false); }

void TrainIndicator::ShowParts(bool on) {
  if (engine::SceneObject* a = arrow.Get()) a->SetOn(on);
  if (engine::Text* n = number.Get()) n->Object().SetOn(on);
}

void TrainIndicator::SetTarget(Train* train) {
  if (!train || train->Count() == 0) {
    Target = {};
    Hide();
    return;
  }
  Target = train;
  const int level = train->Level();
  engine::Text* label = number.Get();
  // The last written level is remembered so that repeated calls with the same level leave the text
  // alone.
  if (label && level != shownLevel) {
    label->SetText(Cube::GetNumber(level));
    shownLevel = level;
  }
  const TrainManager* roster = TrainManager::I();
  if (roster && roster->MyTrain) {
    // An equal level does not count as smaller, so it is shown in red.
    smaller = level < roster->GetMyTrainHeadLevel();
    if (label) label->SetColor(smaller ? engine::WHITE : redColor);
  } else {
    smaller = true;
    if (label) label->SetColor(engine::WHITE);
  }
}

void TrainIndicator::AfterFrame() {
  const Train* train = Target.Get();
  const HeadCube* head = train ? train->HeadCube.Get() : nullptr;
  if (!train || train->Count() == 0 || !head) {
    Hide();
    return;
  }
  const engine::Camera* cam = GameCamera();
  if (!cam) return;
  const glm::vec3 p = cam->WorldToScreen(head->GetTransform().DrawnPosition() + numberBaseOffset);
  const glm::vec2 screen = glm::vec2(halfScreen) * 2.0f;
  const MarkerPlacement place = PlaceMarker(p, screen, MarkerMargins{}.ScaledTo(screen));
  if (place.keep) return;
  // Only the parts are hidden for a smaller opponent in view; the object stays on, so it goes on
  // being placed and the parts return at the border.
  ShowParts(!(place.onScreen && smaller));
  if (engine::SceneObject* a = arrow.Get()) a->GetTransform().SetLocalAngles({0.0f, 0.0f, place.arrowDegrees});
  GetTransform().SetPosition({place.position, 0.0f});
}
