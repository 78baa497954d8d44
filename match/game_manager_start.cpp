// Start-up of the game: tables, resources and the profile, before any service starts.
#include "config/cube_resource.hpp"
#include "config/default_return_kind.hpp"
#include "config/deserializer.hpp"
#include "config/serializable_set.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "framework/developer_console.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "match/camera_manager.hpp"
#include "match/game_manager.hpp"
#include "profile/user_data.hpp"

#include <stdexcept>

// Sets the device limits first, then fills the configuration tables, and touches the profile last
// because `user.Init` reads `*Setting`. By memory, 1500 MB gives 30 frames per second and quality
// level 0, 4000 MB gives 60 and leaves the quality alone, and 8000 MB also turns the basic camera
// off if a camera manager exists.
void GameManager::StartUp() {
  engine::Engine& e = GetEngine();
  const int memory = e.GetDevice().SystemMemoryMb();
  e.GetClock().SetTargetFrameRate(memory < 2048 ? 30 : 60);
  if (memory < 2048) e.GetDevice().SetQualityLevel(0);
  if (memory > 6144)
    if (CameraManager* cams = CameraManager::I()) cams->useBasicGameCam = false;

  if (!serializableSet) throw std::runtime_error("GameManager.StartUp: no configuration sheets");
  // The sheets have to be filled before the `Get` calls below look up their entry 0.
  Deserializer::Deserialize(*serializableSet);
  Setting = GameSettingSheet::Get(0, DefaultReturnKind::Exception);
  ItemSetting = ItemSettingSheet::Get(0, DefaultReturnKind::Exception);
  BigCubeBossSetting = BigCubeBossSettingSheet::Get(0, DefaultReturnKind::Exception);
  if (cubeResource) cubeResource->InitSingleton();

  UserData& user = UserData::Load();
  user.Init(*Setting);
  ++user.openAppCount;
  // Logging stays on for the whole run only for the developer's name.
  if (Quilnar::HoTroAnGian::ApplyAtStartUp(user.name) && debugConsole.Valid() && !console) {
    Quilnar::DeveloperConsole& made = GetScene().Create(debugConsole);
    GetScene().KeepAcrossLoads(made.Object());
    console = made;
  }
  // Saved after the increment, so the raised open count is part of what is stored.
  user.Save();
}
