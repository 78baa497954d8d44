#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <functional>
#include <string>

namespace {

using engine::Ease;
using engine::Tween;
using engine::TweenClock;

using UiTweenTest = test::UiFixture;

// Popups, toasts and the countdown ring animate while the match is frozen, so every case
// runs on the real clock with the time scale at 0.
TEST_F(UiTweenTest, FadesFillsAndSizesRunFromTheirCurrentValueToTheEnd) {
  Clock().SetTimeScale(0.0f);
  auto& label = MakeRect("Headline", nullptr, {0, 0}, {400, 100}).Object().Add<engine::Text>("Killed");
  label.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
  engine::Image& ring = MakeImage("Ring", nullptr, {0, 300}, {100, 100});
  ring.SetFillMethod(engine::FillMethod::Radial);
  engine::UiRect& frame = MakeRect("Frame", nullptr, {0, -300}, {0, 100});
  frame.SetAnchors({0.4f, 0.5f}, {0.6f, 0.5f});  // stretched sideways: a fifth of 1080 wide

  struct Case {
    std::string what;
    std::function<Tween()> make;
    std::function<float()> read;  // the value the tween drives, one number per case
    float start, middle, end;
  } cases[] = {
      {"fade", [&] { return engine::FadeTo(label, 0.0f, 0.5f); }, [&] { return label.Opacity(); }, 1.0f, 0.5f, 0.0f},
      {"fill", [&] { return engine::FillTo(ring, 0.0f, 0.5f); }, [&] { return ring.FillAmount(); }, 1.0f, 0.5f, 0.0f},
      {"fill clamped", [&] { return engine::FillTo(ring, 3.0f, 0.5f).From(0.0f); }, [&] { return ring.FillAmount(); },
       0.0f, 1.0f, 1.0f},
      {"size", [&] { return engine::SizeTo(frame, {648.0f, 100.0f}, 0.5f); }, [&] { return frame.Size().x; }, 216.0f,
       432.0f, 648.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tween tween = c.make().Eased(Ease::Linear).RunOn(TweenClock::Real);
    EXPECT_FLOAT_EQ(c.read(), c.start);  // nothing moves before the first step
    RunSeconds(0.25);
    EXPECT_NEAR(c.read(), c.middle, 0.02f * std::abs(c.end - c.start) + 1e-3f);
    RunSeconds(0.3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(c.read(), c.end);
  }
  EXPECT_EQ(glm::vec3(label.GetColor()), glm::vec3(1.0f, 0.5f, 0.25f));  // a fade leaves the colour alone
  EXPECT_FLOAT_EQ(frame.Size().y, 100.0f);
}

TEST_F(UiTweenTest, DiesWithItsObjectAndSkipsAnElementRemovedOnItsOwn) {
  int done = 0;
  engine::Image& gone = MakeImage("Popup", nullptr, {0, 0}, {100, 100});
  Tween fade = engine::FadeTo(gone, 0.0f, 1.0f).WhenDone([&] { ++done; });
  Tween size = engine::SizeTo(gone.GetRectTransform(), {300.0f, 300.0f}, 1.0f).WhenDone([&] { ++done; });
  engine::Image& kept = MakeImage("Cooldown", nullptr, {0, 300}, {100, 100});
  Tween fill = engine::FillTo(kept, 0.0f, 0.5f).WhenDone([&] { ++done; });
  RunFrames(5);
  EXPECT_EQ(engine::TweenSystem::Of(Engine()).KillAllOf(kept.Object(), false), 1);  // bound to its object
  fill = engine::FillTo(kept, 0.0f, 0.5f).WhenDone([&] { ++done; });

  Scene().Destroy(gone.Object());
  Scene().Destroy(kept);  // the image alone; its object stays
  RunSeconds(1.2);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(size.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_EQ(done, 1);  // only the tween whose object lived on ran out
}

}  // namespace
