#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "framework/singleton.hpp"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class UiRect;
}  // namespace engine

/// The launch loading screen: its bar frame grows in, the mode selection is warmed up
/// behind it, then the bar fills while the game waits a bounded time for an app-open ad
/// (only for a player who has started a match); the ad is shown if it came, and the
/// screen destroys itself. Main thread only; every wait is on the real clock.
class LoadingAOA : public Quilnar::Singleton<LoadingAOA> {
 public:
  static constexpr float ANIM_TIME = 0.5f;
  static constexpr float WAIT_TIME = 1.5f;
  /// The longest wait for an app-open ad.
  static constexpr float WAIT_AOA_TIME = 8.0f;
  /// The shortest finish of the bar once the ad has come.
  static constexpr float MIN_FINISH_TIME = 0.25f;
  /// A bar this close to full (canvas units) is finished at once.
  static constexpr float NEAR_FULL = 50.0f;
  /// Real seconds the warmed-up mode selection stays open behind the screen.
  static constexpr float WARM_UP_TIME = 1.0f;

  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::UiRect> barFrame;
  engine::Ref<engine::UiRect> barFill;

  /// Real seconds from the screen's start to its destruction (once it is done).
  double ShownFor() const { return doneAt - startedAt; }
  bool Done() const { return done; }

 protected:
  void Started() override;

 private:
  engine::Routine Run();
  engine::Routine WarmUpModeSelection();
  engine::Routine GrowFill(glm::vec2 from, glm::vec2 to, float duration);
  void Finish(bool showAd);

  double startedAt = 0.0;
  double doneAt = 0.0;
  bool done = false;
};
