#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <vector>

namespace engine {
class Image;
}

/// The small icon on a reward button that tells what the reward will cost: the skip
/// ticket while the player has one, else a video. Active icons are listed so that
/// spending or gaining a ticket updates them all (`RefreshAll`). Main thread only.
class VideoAdsIcon final : public engine::Component {
 public:
  /// The image that shows the choice; the one on this object when unset.
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Texture> videoSprite;
  std::shared_ptr<engine::Texture> ticketSprite;

  /// Shows the ticket when the cached profile has a skip ticket, else the video, at the
  /// picture's native size.
  void Refresh();
  /// Refreshes every active icon, then the home screen's ticket count when it exists.
  static void RefreshAll();
  bool ShowsTicket() const;

 protected:
  void Enabled() override;
  /// Again once the scene has wired the sprites.
  void Started() override { Refresh(); }
  void Disabled() override;
  void Destroyed() override;

 private:
  // Plain pointers: a display leaves the list when it is disabled or destroyed, so the list
  // never holds one that is gone (and never outlives an engine).
  static inline std::vector<VideoAdsIcon*> activeIcons;
};
