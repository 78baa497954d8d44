/*
 * Creates the showcase train's object and fills in the data its component runs on: a closed path,
 * a start offset for each cube and a list of backdrop templates. When a camera is given, it is
 * framed on the train and handed over too. The backdrops are only recipes here; their blocks and
 * materials are made when a template is built.
 */
#include "content/demo_train_template.hpp"

#include "arena/demo_train.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr int LOOP_POINTS = 12;
constexpr float LOOP_RADIUS_X = 4.5f;
constexpr float LOOP_RADIUS_Z = 3.0f;
// Times the cube's index, this is its start offset along x: 0 for cube 0, 1.5 for cube 2.
constexpr float CUBE_SPACING = 0.75f;
// The preview camera's framing: close and low enough that the train fills the middle of
// the screen between the title and the trial buttons.
constexpr glm::vec3 CAMERA_AT{0.0f, 3.9f, -6.0f};
constexpr glm::vec3 CAMERA_LOOKS_AT{0.0f, -0.4f, 1.0f};
const engine::Color SKY{0.62f, 0.82f, 0.97f, 1.0f};

struct Palette {
  const char* name;
  engine::Color floor;
  engine::Color block;
  engine::Color accent;
};
const Palette PALETTES[] = {
    {"Meadow", {0.80f, 0.92f, 0.78f, 1.0f}, {0.45f, 0.70f, 0.50f, 1.0f}, {0.98f, 0.85f, 0.45f, 1.0f}},
    {"Dusk", {0.86f, 0.82f, 0.95f, 1.0f}, {0.52f, 0.45f, 0.78f, 1.0f}, {0.96f, 0.60f, 0.70f, 1.0f}},
    {"Sand", {0.97f, 0.90f, 0.76f, 1.0f}, {0.85f, 0.62f, 0.40f, 1.0f}, {0.45f, 0.72f, 0.86f, 1.0f}},
};

std::shared_ptr<engine::Material> Paint(const std::string& name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainColor(color);
  return material;
}

void Box(engine::SceneObject& parent, const std::string& name, glm::vec3 centre, glm::vec3 size,
         const std::shared_ptr<engine::Material>& material) {
  engine::SceneObject& box = parent.GetScene().CreateObject(name, &parent);
  box.GetTransform().SetLocalPosition(centre);
  box.GetTransform().SetLocalScale(size);
  box.Add<engine::MeshRenderer>(engine::Mesh::Cube(), material);
}

engine::Template<engine::SceneObject> Backdrop(const Palette& palette) {
  // The palette is captured by copy, so the recipe holds its own colours whenever it is run.
  return {std::string("Backdrop") + palette.name, [palette](engine::SceneObject& root) -> engine::SceneObject& {
            const auto floor = Paint(std::string("Showcase_") + palette.name + "_Floor", palette.floor);
            const auto block = Paint(std::string("Showcase_") + palette.name + "_Block", palette.block);
            const auto accent = Paint(std::string("Showcase_") + palette.name + "_Accent", palette.accent);
            Box(root, "Floor", {0.0f, -0.55f, 20.0f}, {120.0f, 0.1f, 120.0f}, floor);
            // Chunky blocks around the loop, never on it.
            const glm::vec3 blocks[] = {{-7.5f, 0.2f, 1.0f}, {7.0f, 0.4f, 3.0f}, {-5.0f, 0.0f, 7.0f},
                                        {4.5f, 0.1f, 8.0f},  {0.0f, 0.6f, 10.0f}, {-9.0f, 0.8f, 9.0f}};
            for (int i = 0; i < 6; ++i) {
              // Heights cycle through 1, 1.5 and 2. Adding h / 2 - 0.5 keeps a block's base 0.5
              // below its listed y whatever its height: block 2, listed at 0 and 2 high, is
              // centred at 0.5 with its base at -0.5, the floor's top.
              const float h = 1.0f + 0.5f * static_cast<float>(i % 3);
              Box(root, "Block" + std::to_string(i), blocks[i] + glm::vec3(0.0f, h / 2.0f - 0.5f, 0.0f),
                  {1.6f, h, 1.6f}, i % 2 ? accent : block);
            }
            return root;
          }};
}

}  // namespace

DemoTrain& BuildDemoTrain(engine::Scene& scene, engine::SceneObject* previewCamera) {
  engine::SceneObject& object = scene.CreateObject("DemoTrain");
  DemoTrain& showcase = object.Add<DemoTrain>();
  // Without a camera the train is still built, and camTrans keeps its own initial value.
  if (previewCamera) {
    previewCamera->GetTransform().SetPosition(CAMERA_AT);
    previewCamera->GetTransform().LookAt(CAMERA_LOOKS_AT);
    if (engine::Camera* camera = previewCamera->Find<engine::Camera>()) camera->SetBackdropColor(SKY);
    showcase.camTrans = *previewCamera;
  }
  // An oval loop, closed: the last point is the first again.
  for (int i = 0; i <= LOOP_POINTS; ++i) {
    // The remainder sends the 13th point back to angle 0, so it equals the first exactly instead
    // of nearly, as a full turn in floats would. Point 0 is (0, 0, 3) and point 3, a quarter turn,
    // (4.5, 0, 0).
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i % LOOP_POINTS) / LOOP_POINTS;
    showcase.pathRaw.emplace_back(LOOP_RADIUS_X * std::sin(a), 0.0f, LOOP_RADIUS_Z * std::cos(a));
  }
  // The loop starts heading +x; each cube starts a little further back.
  for (int c = 0; c < DemoTrain::CUBE_NUMBER; ++c)
    showcase.cubePathOffset[static_cast<std::size_t>(c)] = {CUBE_SPACING * static_cast<float>(c), 0.0f, 0.0f};
  for (const Palette& palette : PALETTES) showcase.backgrounds.push_back(Backdrop(palette));
  return showcase;
}
