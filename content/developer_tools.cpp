#include "content/developer_tools.hpp"

#include "engine/core/scene_object.hpp"
#include "framework/base_data_stream_server.hpp"
#include "framework/developer_console.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"
#include "ui/framework/ui_manager.hpp"

namespace DeveloperTools {

void Wire(GameManager& game) {
  Quilnar::HoTroAnGian::Hooks hooks;
  hooks.playerName = [] { return UserData::Cache().name; };
  hooks.addCoinWithFx = [](std::int64_t number, std::string_view why) {
    if (UIManager* ui = UIManager::I()) {
      ui->AddCoinWithFx(number, why);
    } else if (number > 0) {
      UserData& profile = UserData::Cache();
      profile.AddCoin(number, why);
      profile.Save();
    }
  };
  Quilnar::HoTroAnGian::SetHooks(std::move(hooks));

  game.debugConsole = engine::Template<Quilnar::DeveloperConsole>(
      "DeveloperConsole", [](engine::SceneObject& root) -> Quilnar::DeveloperConsole& {
        auto& console = root.Add<Quilnar::DeveloperConsole>();
        Quilnar::HoTroAnGian::RegisterCommands(console);
        // The developer's computer reads and replaces saved records through it.
        root.Add<Quilnar::BaseDataStreamServer>();
        return console;
      });
}

}  // namespace DeveloperTools
