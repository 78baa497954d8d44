#pragma once

#include "content/interface_templates.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/scene_object.hpp"
#include "services/audio_manager.hpp"
#include "tests/support/engine_fixture.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace test {

/// The main canvas as the game builds it, an audio manager with the clicks and coin
/// sound, and the game frozen (time scale 0) as it is after a match: everything the
/// framework animates must still play, on the real clock.
class UiFixture : public EngineFixture {
 protected:
  UiFixture() {
    AudioManager& audio = Scene().CreateObject("AudioManager").Add<AudioManager>();
    audio.buttonClick = Clip("buttonClick");
    audio.rewardCoin = Clip("rewardCoin");
    Clock().SetTimeScale(0.0f);
  }

  InterfaceObjects& Ui() {
    if (!ui) ui.emplace(BuildInterface(Scene(), kit));
    return *ui;
  }

  void RunRealSeconds(double seconds) {
    const double end = Clock().RealTime() + seconds;
    while (Clock().RealTime() < end - 1e-9) RunFrames(1);
  }

  /// Sounds of `clip` started since the last `Silent().Clear()`.
  std::size_t Played(const std::string& clip) {
    std::size_t n = 0;
    for (const auto& r : Silent().Records()) n += r.Name() == clip;
    return n;
  }
  engine::SilentAudioBackend& Silent() { return *engine::AudioSystem::Of(Engine()).Silent(); }

  std::shared_ptr<UiKit> kit = std::make_shared<UiKit>();

 private:
  static engine::AudioClip Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, std::vector<std::int16_t>(100), 1000, 1);
  }
  std::optional<InterfaceObjects> ui;
};

}  // namespace test
