/*
 * Assembles the whole game scene in one pass and returns references to its main parts. Services
 * and cameras come first, then the interface and home screen, then the cube resource, arena, items
 * and trains, and lastly the game manager, which is given its fields before StartUp runs. Links
 * that rely on the started game are connected after that, and the notification manager is created
 * at the very end. The order carries meaning, since later steps use objects and filled fields from
 * earlier ones.
 */
#include "content/match_scene.hpp"

#include "arena/demo_train.hpp"
#include "arena/item_manager.hpp"
#include "arena/map_creator.hpp"
#include "config/cube_resource.hpp"
#include "config/flag_resource.hpp"
#include "config/serializable_set.hpp"
#include "content/accessible_looks.hpp"
#include "content/ad_templates.hpp"
#include "content/ai_train_template.hpp"
#include "content/arena_layouts.hpp"
#include "content/camera_rig.hpp"
#include "content/cube_templates.hpp"
#include "content/demo_train_template.hpp"
#include "content/developer_tools.hpp"
#include "content/end_game_templates.hpp"
#include "content/game_resources.hpp"
#include "content/home_screen.hpp"
#include "content/hud_templates.hpp"
#include "content/interface_templates.hpp"
#include "content/item_templates.hpp"
#include "content/joystick_template.hpp"
#include "content/meta_screens.hpp"
#include "content/sound_bank.hpp"
#include "content/train_templates.hpp"
#include "content/ui_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/ho_tro_an_gian.hpp"
#include "engine/render/camera.hpp"
#include "match/camera_manager.hpp"
#include "match/cube_pool.hpp"
#include "match/floating_joystick.hpp"
#include "match/game_manager.hpp"
#include "match/input_manager.hpp"
#include "match/train_manager.hpp"
#include "profile/user_data.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_manager.hpp"
#include "services/profile_links.hpp"
#include "ui/framework/popup_manager.hpp"
#include "ui/framework/ui_manager.hpp"
#include "ui/home/home_ui.hpp"
#include "ui/home/loading_sequence.hpp"
#include "ui/home/loading_ui.hpp"
#include "ui/home/video_ads_icon.hpp"
#include "ui/endgame/surrender_popup.hpp"
#include "ui/hud/in_game_ui.hpp"

namespace {

// Gives a manager a new object of its own under the name passed in; calling it twice would make
// two, as nothing checks for an existing one.
template <class T>
T& Manager(engine::Scene& scene, const char* name) {
  return scene.CreateObject(name).Add<T>();
}

FlagResource& Flags() {
  // The flag table lives as long as the process, like the sheets it pictures.
  static FlagResource flags;
  return flags;
}

// Looks at the canvas's direct children, not deeper, and falls back to the canvas itself, so the
// caller always has a parent to build under.
engine::SceneObject& ScreensOf(engine::Canvas& canvas) {
  for (std::size_t i = 0; i < canvas.Object().ChildCount(); ++i)
    if (engine::SceneObject* child = canvas.Object().Child(i); child->Name() == "Screens") return *child;
  return canvas.Object();
}

}  // namespace


void AddLaunchLoading(engine::Scene& scene) {
  // This kit is separate from the shared one in BuildMatchScene and ends with the call.
  UiKit kit;
  BuildLaunchLoading(kit, scene);
}

MatchScene BuildMatchScene(engine::Scene& scene, std::shared_ptr<const SerializableSet> sheets,
                           const DeveloperTools::DeveloperToolsDefinition& developer) {
  AnalyticsManager& analytics = Manager<AnalyticsManager>(scene, "AnalyticsManager");
  AdsManager& ads = Manager<AdsManager>(scene, "AdsManager");
  AudioManager& audio = Manager<AudioManager>(scene, "AudioManager");
  content::SoundBank::Shared().Install(audio);
  CameraManager& cameras = CameraRig::Create(scene);
  const auto kit = std::make_shared<UiKit>();
  InterfaceObjects ui = BuildInterface(scene, kit);
  scene.Create(MakeAdPlaceholderTemplate(kit));
  AddEndGamePopups(ui.popups, kit);
  // Passed by address to BuildHomeScreen and read by ConnectMetaScreens, so the home screen must
  // be built between the two.
  MetaHomeButtons metaButtons;
  HomeUI& home = BuildHomeScreen(*kit, ScreensOf(ui.canvas), &metaButtons);
  LoadingUI& loadingScreen = BuildModePopupsAndLoading(kit, ui.popups, Flags());
  ConnectMetaScreens(ui.popups, kit, home, metaButtons);
  ui.ui.refreshVideoAdsIcons = [] { VideoAdsIcon::RefreshAll(); };
  // Without a home camera the showcase is built with a null camera object.
  DemoTrain& showcase = BuildDemoTrain(scene, cameras.homeCam ? &cameras.homeCam->Object() : nullptr);

  auto resource = std::make_shared<CubeResource>();
  // One source serves both the resource and the accessible looks, so the looks work with the
  // materials that belong to these cube templates.
  const CubeTemplateSource cubeSource = CubeTemplates::Source();
  FillGameResources(*resource, Flags(), cubeSource);
  AccessibleLooks& looks = Manager<AccessibleLooks>(scene, "AccessibleLooks");
  looks.valueMaterials = cubeSource.valueMaterials;
  looks.cubeResource = resource;

  CubePool& cubes = Manager<CubePool>(scene, "CubePool");
  MapCreator& maps = Manager<MapCreator>(scene, "MapCreator");
  FillMapCreator(maps);
  ItemManager& items = Manager<ItemManager>(scene, "ItemManager");
  // The items and, further down, the trains are wired to the same `maps.surroundings`, so the map
  // creator must exist before either.
  ItemTemplates::Install(items, maps);
  TrainManager& trains = Manager<TrainManager>(scene, "TrainManager");
  trains.trainTemplate = TrainTemplates::TrainTemplate();
  trains.bigCubeBossTemplate = TrainTemplates::BossTemplate();
  AITrainTemplate::Wire(trains);
  trains.WireSurroundings(maps.surroundings);

  InputManager& input = Manager<InputManager>(scene, "InputManager");
  // Created under the interface's canvas, which the root stretches over.
  input.joystick = &scene.Create(JoystickTemplate::Floating(), &ui.canvas.Object());
  InGameUI& inGame = BuildInGameUI(ui.canvas.Object(), kit);
  inGame.openSurrenderPopup = [] {
    // Looked up at the press instead of captured, so a press without a popup manager does nothing.
    if (PopupManager* popups = PopupManager::I()) popups->Show<SurrenderPopup>();
  };
  LoadingSequence& loading = Manager<LoadingSequence>(scene, "LoadingSequence");

  GameManager& game = Manager<GameManager>(scene, "GameManager");
  game.trainManager = &trains;
  game.mapCreator = &maps;
  game.itemManager = &items;
  // The move leaves `sheets` empty; from here on the sheets must be reached through the game
  // manager.
  game.serializableSet = std::move(sheets);
  game.cubeResource = resource;
  DeveloperTools::Wire(game, developer);
  // Every field set above has to be in place by now. If this throws, the steps below do not run
  // and no MatchScene is returned.
  game.StartUp();

  // These links join services to the profile, which StartUp prepares, so they come after it.
  ProfileLinks::ConnectAnalytics();
  ads.SetProfileHooks(ProfileLinks::ForAds());
  WireProfileCounts();
  // Asks for the current game manager at each call; with none, the answer is false.
  audio.IsEventMatch = [] {
    const GameManager* gm = GameManager::I();
    return gm && gm->Mode == GameMode::Event;
  };
  // Made last: it schedules reminders from the sheets when it starts.
  NotificationManager& notifications = Manager<NotificationManager>(scene, "NotificationManager");

  // The values are matched to the struct's members by position, so a new member needs the same
  // place in both lists. The result holds plain references and keeps nothing alive: it must not be
  // used once the scene's objects are gone.
  return MatchScene{game,  trains, cubes,   maps,    items,    cameras, input, ui.ui,         ui.popups,
                    inGame, loading, audio, analytics, ads, notifications, home, loadingScreen, showcase};
}
