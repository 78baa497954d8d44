#include "app/windowed_session.hpp"

#include "app/bot/bot.hpp"
#include "app/meta_tour.hpp"
#include "app/play_again.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"

namespace app {
namespace {

// Lets the bot steer the windowed match: it looks after every frame, as in a headless run.
class BotSteering final : public engine::Component {
 public:
  explicit BotSteering(engine::Engine& game) : bot(game) {}
  void AfterFrame() override { bot.AfterFrame(); }

 private:
  Bot bot;
};

}  // namespace

std::optional<GameMode> ModeOf(const std::string& name) {
  if (name == "hunting") return GameMode::Hunting;
  if (name == "survival") return GameMode::Survival;
  if (name == "event") return GameMode::Event;
  return std::nullopt;
}

WindowedSession::WindowedSession(engine::Engine& game, const SessionStart& start, bool steer) {
  // As on a phone the window opens on the launch loading screen, then home. With a mode
  // (the developer's shortcut) it opens straight on a running match the player steers.
  if (const std::optional<GameMode> mode = ModeOf(start.mode)) {
    match.emplace(game, MatchDriverOptions{.declineOffers = start.bot, .developer = start.developer});
    match->Load(*mode);
    game.GetScene().CreateObject("DeveloperMatchLoop").Add<PlayAgain>().Wire(match->Scene(), *mode);
    if (start.bot && steer) game.GetScene().CreateObject("Bot").Add<BotSteering>(game);
  } else if (!start.screen.empty()) {
    match.emplace(game, MatchDriverOptions{.declineOffers = false, .developer = start.developer});
    OpenMetaScreen(*match, start.screen);
  } else {
    match.emplace(game,
                  MatchDriverOptions{.launchLoading = true, .declineOffers = false, .developer = start.developer});
  }
}

}  // namespace app
