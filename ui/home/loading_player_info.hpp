#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/color.hpp"
#include "engine/tween/tween.hpp"

#include <memory>

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class FlagResource;
struct InfoPlayerSheet;

/// One opponent row of the loading screen: "Waiting..." with a spinning icon, then, after a
/// fake search, the opponent's flag and name. Main thread only; runs on the real clock.
class LoadingPlayerInfo final : public engine::Component {
 public:
  static constexpr float SPIN_TIME = 1.0f;
  static inline const engine::Color activeBg{1.0f, 1.0f, 1.0f, 0.8f};
  static inline const engine::Color inactiveText{1.0f, 1.0f, 1.0f, 0.6f};

  engine::Ref<engine::Text> playerName;
  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::SceneObject> loadingIcon;
  /// The country flags; outlives the scene.
  FlagResource* flagResource = nullptr;

  /// "Waiting..." now, the opponent after `delay` seconds of real time.
  void ShowFinding(std::shared_ptr<const InfoPlayerSheet> info, float delay);
  /// Searching (`finish` false) or found (true).
  void SetFinding(const InfoPlayerSheet& info, bool finish);
  bool Found() const { return found; }

 private:
  engine::Routine FinishAfter(std::shared_ptr<const InfoPlayerSheet> info, float delay);

  engine::Tween spin;
  bool found = false;
};
