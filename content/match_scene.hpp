#pragma once

#include "content/developer_tools.hpp"

#include <memory>

namespace engine {
class Scene;
}
class AnalyticsManager;
class AdsManager;
class AudioManager;
class CameraManager;
class CubePool;
class DemoTrain;
class GameManager;
class HomeUI;
class InGameUI;
class InputManager;
class ItemManager;
class LoadingSequence;
class LoadingUI;
class MapCreator;
class NotificationManager;
class PopupManager;
class TrainManager;
class UIManager;
struct SerializableSet;

/// The managers of the game's scene, each on an object of its own.
struct MatchScene {
  GameManager& game;
  TrainManager& trains;
  CubePool& cubes;
  MapCreator& maps;
  ItemManager& items;
  CameraManager& cameras;
  InputManager& input;
  UIManager& ui;
  PopupManager& popups;
  InGameUI& inGame;
  LoadingSequence& loading;
  AudioManager& audio;
  AnalyticsManager& analytics;
  AdsManager& ads;
  NotificationManager& notifications;
  HomeUI& home;
  LoadingUI& loadingScreen;
  DemoTrain& showcase;
};

/// Builds the game's scene into `scene` and starts the game up as on a phone: the managers
/// with their fields wired, then the controller's start-up (sheets from `sheets`, resources,
/// profile, developer name) and the links the services leave open (analytics and ads to the
/// profile, the profile's skin and effect counts, the audio manager's event-match test).
/// The sheets are installed before the first frame, when the notification manager starts.
/// Throws (naming the sheet) when the sheets are unusable.
/// `developer` says where the developers' save-data server listens (for the developer name).
MatchScene BuildMatchScene(engine::Scene& scene, std::shared_ptr<const SerializableSet> sheets,
                           const DeveloperTools::DeveloperToolsDefinition& developer = {});
/// Adds the launch loading screen over the scene, as a launch on a phone shows it: call
/// right after `BuildMatchScene`, before the first frame.
void AddLaunchLoading(engine::Scene& scene);
