#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class DemoTrain;

/// The showcase train of the home screen: its loop, the cubes' start offsets, three
/// backdrops (a pastel floor with chunky blocks in each arena's palette) and the home
/// camera as its preview camera.
DemoTrain& BuildDemoTrain(engine::Scene& scene, engine::SceneObject* previewCamera);
