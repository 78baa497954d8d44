/*
 * Builds a show scene in two passes, the 3D world first and then the canvas over it, and finishes
 * by starting the music and one effect sound. Small helpers create and place an object and return
 * it, so the passes can hang more on the result: sparks on the biggest cube, an orbit on a moving
 * one. The fills and the marker are handed to a DemoPointer, which animates them from then on.
 * World heights count from the floor's top at y = 0.
 */
#include "content/demo/demo_scene.hpp"

#include "content/demo/demo_orbit.hpp"
#include "content/demo/demo_pointer.hpp"
#include "content/number_faces.hpp"
#include "content/sound_bank.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::SceneObject;

constexpr float FLOOR_WIDTH = 9.0f;
constexpr float FLOOR_DEPTH = 14.0f;
const Color FLOOR_COLOR{0.80f, 0.91f, 0.87f, 1.0f};  // light mint
const Color WALL_COLOR{0.50f, 0.70f, 0.66f, 1.0f};

// One cell per world unit: a faint darker line along each cell's edge.
std::shared_ptr<engine::Texture> FloorGrid() {
  constexpr int SIZE = 512;
  auto grid = engine::Texture::Create("floor_grid", SIZE, SIZE);
  std::vector<std::uint8_t> px(SIZE * SIZE * 4, 255);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      // Texel to world units across the floor, so whole numbers of cx and cy are cell edges. Width
      // and depth differ, so a unit covers 512 / 9 = 56.9 texels in x but 512 / 14 = 36.6 in y.
      const float cx = static_cast<float>(x) / SIZE * FLOOR_WIDTH;
      const float cy = static_cast<float>(y) / SIZE * FLOOR_DEPTH;
      // Distance to the nearest cell edge, turned back into texels so the lines are equally thin
      // in the texture on both axes. The edge at x = 56.9 darkens columns 56, 57 and 58, which lie
      // 0.9, 0.1 and 1.1 away; column 55, at 1.9, stays white.
      const float ex = std::abs(cx - std::round(cx)) * SIZE / FLOOR_WIDTH;
      const float ey = std::abs(cy - std::round(cy)) * SIZE / FLOOR_DEPTH;
      if (ex < 1.2f || ey < 1.2f)
        for (int c = 0; c < 3; ++c) px[static_cast<std::size_t>((y * SIZE + x) * 4 + c)] = 234;
    }
  grid->SetPixels(std::move(px));
  return grid;
}

std::shared_ptr<Material> Lit(const std::string& name, const Color& color) {
  auto m = std::make_shared<Material>(name);
  m->SetMainColor(color);
  return m;
}

// Position and size are local to the parent, and the size is applied as scale to the mesh, so
// anything later parented to the box is scaled with it; the number and the sparks count on that.
SceneObject& Box(engine::Scene& scene, const std::string& name, const std::shared_ptr<const Mesh>& mesh,
                 std::shared_ptr<Material> material, glm::vec3 at, glm::vec3 size, SceneObject* parent = nullptr) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(size);
  o.Add<engine::MeshRenderer>(mesh, std::move(material));
  return o;
}

struct CubeLook {
  int value;
  Color color;
};

using NumberFaces = std::vector<std::shared_ptr<Material>>;

// Counts doublings from 2 until they reach the value: 2 gives 0, 8 gives 2 and 128 gives 6. A
// value between powers rounds up, so 5 also gives 2.
int LevelOf(int value) {
  int level = 0;
  while ((2 << level) < value) ++level;
  return level;
}

// A numbered cube: a rounded body with a soft shadow and its number on the top face.
SceneObject& Cube(engine::Scene& scene, const std::shared_ptr<const Mesh>& body, const NumberFaces& faces,
                  const CubeLook& look, glm::vec3 at, float size) {
  const std::string number = std::to_string(look.value);
  // The level indexes the faces unchecked, so the list must reach the highest value shown: 128
  // needs at least seven entries.
  const auto& face = faces[static_cast<std::size_t>(LevelOf(look.value))];
  // The given point is where the cube stands; half its size lifts the centre, so a 0.8 cube at y =
  // 0 is centred at 0.4.
  SceneObject& cube = Box(scene, "Cube" + number, body, Lit("cube_" + number, look.color),
                          at + glm::vec3(0.0f, size * 0.5f, 0.0f), glm::vec3(size));
  cube.Find<engine::MeshRenderer>()->SetBlobShadow(1.6f);
  SceneObject& label = scene.CreateObject("Number", &cube);  // the renderer prints the pixel-less picture
  // Just above the top face at 0.5, so the two surfaces don't fight for the same depth.
  label.GetTransform().SetLocalPosition({0.0f, 0.502f, 0.0f});
  label.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});  // the quad faces up, its top along +z
  label.GetTransform().SetLocalScale(glm::vec3(0.86f));
  label.Add<engine::MeshRenderer>(Mesh::Quad(), face);
  return cube;
}

void BuildWorld(engine::Scene& scene) {
  SceneObject& eye = scene.CreateObject("Camera");
  eye.GetTransform().SetPosition({0.0f, 12.5f, -6.0f});
  eye.GetTransform().LookAt({0.0f, 0.0f, 1.2f});
  auto& camera = eye.Add<engine::Camera>();
  camera.SetFieldOfView(52.0f);
  camera.SetBackdropColor({0.62f, 0.74f, 0.86f, 1.0f});

  const auto cube = Mesh::Cube();
  const auto rounded = Mesh::RoundedCube(0.12f, 3);
  auto floor = Lit("floor", FLOOR_COLOR);
  floor->SetMainTexture(FloorGrid());
  // Half a unit thick and centred at -0.25, which puts the top surface at y = 0, where the cubes
  // stand.
  Box(scene, "Floor", cube, floor, {0.0f, -0.25f, 0.0f}, {FLOOR_WIDTH, 0.5f, FLOOR_DEPTH});
  auto wall = Lit("wall", WALL_COLOR);
  const float h = 0.7f, t = 0.5f;
  // Inner faces sit on the floor's edge: the centre is at -4.5 - 0.25 = -4.75. The side walls are
  // longer by two thicknesses, 15 in all, to cover the corners, so the far and near walls need
  // only the floor's width.
  Box(scene, "WallLeft", rounded, wall, {-FLOOR_WIDTH / 2 - t / 2, h / 2, 0.0f}, {t, h, FLOOR_DEPTH + 2 * t});
  Box(scene, "WallRight", rounded, wall, {FLOOR_WIDTH / 2 + t / 2, h / 2, 0.0f}, {t, h, FLOOR_DEPTH + 2 * t});
  Box(scene, "WallFar", rounded, wall, {0.0f, h / 2, FLOOR_DEPTH / 2 + t / 2}, {FLOOR_WIDTH, h, t});
  Box(scene, "WallNear", rounded, wall, {0.0f, h / 2, -FLOOR_DEPTH / 2 - t / 2}, {FLOOR_WIDTH, h, t});
  Box(scene, "Block", rounded, Lit("block", {0.62f, 0.56f, 0.78f, 1.0f}), {2.6f, 0.45f, 4.2f}, {1.6f, 0.9f, 1.6f});

  // The number faces of the first levels, as the match's cubes carry them (shared: one draw a level).
  const auto pictures = MakeNumberTextures();
  const NumberFaces faces = MakePreloadedNumberMaterials(MakeBaseNumberMaterial(pictures), pictures);
  // The small values' warm ramp, then gold.
  const CubeLook looks[] = {{2, {0.98f, 0.93f, 0.80f, 1}},  {4, {0.95f, 0.80f, 0.55f, 1}},
                            {8, {0.98f, 0.60f, 0.26f, 1}},  {16, {0.96f, 0.44f, 0.40f, 1}},
                            {32, {0.86f, 0.22f, 0.26f, 1}}, {128, {0.98f, 0.77f, 0.18f, 1}}};
  Cube(scene, rounded, faces, looks[0], {-2.4f, 0.0f, -2.9f}, 0.8f);
  Cube(scene, rounded, faces, looks[1], {-1.3f, 0.0f, -2.0f}, 0.9f);
  Cube(scene, rounded, faces, looks[2], {0.0f, 0.0f, -0.5f}, 1.0f);
  Cube(scene, rounded, faces, looks[3], {1.4f, 0.0f, 1.0f}, 1.1f);
  SceneObject& big = Cube(scene, rounded, faces, looks[5], {-1.8f, 0.0f, 3.0f}, 1.4f);
  SceneObject& mover = Cube(scene, rounded, faces, looks[4], {0.0f, 0.0f, 0.0f}, 1.0f);
  // The orbit replaces the position given above. Its centre is at y = 0.5, half this cube's size,
  // so the cube glides on the floor, and 60 degrees a second makes one turn in 6 seconds.
  mover.Add<DemoOrbit>(glm::vec3(1.6f, 0.5f, -2.4f), 1.3f, 60.0f);

  // A translucent bubble round the 16, as a shield would be.
  auto bubble = Lit("bubble", {0.55f, 0.85f, 1.0f, 1.0f});
  bubble->SetShader("transparent");
  bubble->SetFloatValue("_Opacity", 0.35f);
  // Centred on the 16: that cube stands at the same x and z, and its size of 1.1 puts its centre
  // at 0.55.
  Box(scene, "Bubble", Mesh::Sphere(), bubble, {1.4f, 0.55f, 1.0f}, glm::vec3(1.9f));

  SceneObject& sparks = scene.CreateObject("Sparks", &big);
  sparks.GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
  engine::ParticleEffect::Settings s;
  s.looping = true;
  s.particlesPerSecond = 24.0f;
  s.particleLifetime = 0.9f;
  s.particleSize = 0.22f;
  s.particleSpeed = 1.6f;
  s.particleColor = {1.0f, 0.9f, 0.45f, 0.9f};
  sparks.Add<engine::ParticleEffect>(s);
}

// Both anchors are the same point, so the rectangle doesn't stretch with its parent and the size
// offset is its whole size.
engine::UiRect& Rect(engine::Scene& scene, const std::string& name, SceneObject& parent, glm::vec2 anchor,
                     glm::vec2 at, glm::vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.Add<engine::UiRect>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeOffset(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

engine::Image& Panel(engine::Scene& scene, const std::string& name, SceneObject& parent, glm::vec2 anchor,
                     glm::vec2 at, glm::vec2 size, const Color& color, float radius) {
  auto& image = Rect(scene, name, parent, anchor, at, size).Object().Add<engine::Image>();
  image.SetColor(color);
  image.SetCornerRadius(radius);
  return image;
}

engine::Text& Label(engine::Scene& scene, const std::string& name, SceneObject& parent, glm::vec2 size,
                    std::string text, float fontSize, const std::string& font) {
  auto& rect = Rect(scene, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  auto& label = rect.Object().Add<engine::Text>(std::move(text));
  label.SetFontSize(fontSize);
  label.SetFont(font);
  return label;
}

void BuildInterface(engine::Scene& scene, const SoundBank& sounds) {
  engine::UiSystem::Of(scene.GetEngine());
  SceneObject& root = scene.CreateObject("Canvas");
  auto& canvas = root.Add<engine::Canvas>();
  canvas.SetMatchFactor(0.5f);

  // The top panel: a soft shadow, the panel, its title and small print.
  Panel(scene, "PanelShadow", root, {0.5f, 1.0f}, {0.0f, -222.0f}, {960.0f, 300.0f}, {0.05f, 0.1f, 0.2f, 0.35f}, 48.0f)
      .SetEdgeSoftness(28.0f);
  auto& panel = Panel(scene, "Panel", root, {0.5f, 1.0f}, {0.0f, -210.0f}, {940.0f, 280.0f},
                      {0.16f, 0.22f, 0.36f, 0.94f}, 44.0f);
  auto& title = Label(scene, "Title", panel.Object(), {820.0f, 110.0f}, "<color=#FFD54A>Cube</color> Train", 84.0f,
                      "DejaVuSans-Bold");
  title.GetTransform().SetLocalPosition({-60.0f, 50.0f, 0.0f});
  auto& note = Label(scene, "Note", panel.Object(), {720.0f, 90.0f},
                     "Eat smaller cubes, merge <color=#7FE0C0>equal</color> ones", 34.0f, "DejaVuSans");
  note.GetTransform().SetLocalPosition({-80.0f, -40.0f, 0.0f});
  note.SetAlignment(engine::TextAlignment::Left);

  // A skill's cooldown ring and a progress bar.
  auto& ringBack = Panel(scene, "RingBack", panel.Object(), {0.5f, 0.5f}, {350.0f, 20.0f}, {170.0f, 170.0f},
                         {1.0f, 1.0f, 1.0f, 0.15f}, 85.0f);
  auto& ring = Panel(scene, "Ring", ringBack.Object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f},
                     {0.45f, 0.85f, 1.0f, 1.0f}, 85.0f);
  ring.SetFillMethod(engine::FillMethod::Radial);
  // An opaque disc in the panel's colour covers the ring's middle, leaving a band (170 - 120) / 2
  // = 25 wide.
  auto& ringHole = Panel(scene, "RingHole", ringBack.Object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f},
                         {0.16f, 0.22f, 0.36f, 1.0f}, 60.0f);
  Label(scene, "RingText", ringHole.Object(), {120.0f, 120.0f}, "x2", 48.0f, "DejaVuSans-Bold");
  auto& barBack = Panel(scene, "BarBack", panel.Object(), {0.5f, 0.5f}, {-70.0f, -105.0f}, {760.0f, 26.0f},
                        {1.0f, 1.0f, 1.0f, 0.15f}, 13.0f);
  auto& bar = Panel(scene, "Bar", barBack.Object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 26.0f},
                    {0.50f, 0.88f, 0.55f, 1.0f}, 13.0f);
  bar.SetFillMethod(engine::FillMethod::Horizontal);
  bar.SetFillStart(engine::FillStart::Left);

  // The call to action: a bright button with a darker bottom edge.
  Panel(scene, "PlayEdge", root, {0.5f, 0.0f}, {0.0f, 214.0f}, {560.0f, 170.0f}, {0.16f, 0.55f, 0.22f, 1.0f}, 48.0f);
  // Same size as the edge behind it but 14 higher, so a darker strip 14 tall shows below.
  auto& play = Panel(scene, "Play", root, {0.5f, 0.0f}, {0.0f, 228.0f}, {560.0f, 170.0f},
                     {0.30f, 0.80f, 0.36f, 1.0f}, 48.0f);
  auto& button = play.Object().Add<engine::Button>();
  auto& caption = Label(scene, "Caption", play.Object(), {520.0f, 150.0f}, "PLAY", 60.0f, "DejaVuSans-Bold");
  // The handler runs long after this function returns, so it holds the caption by a handle it
  // checks on use and the clip by value. The engine is a bare pointer and must outlive the button.
  engine::Ref<engine::Text> captionRef(caption);
  const engine::AudioClip click = sounds.buttonClick;
  engine::Engine* engine = &scene.GetEngine();
  button.OnClick().Add([captionRef, click, engine] {
    engine::AudioSystem::Of(*engine).Play(click, engine::AudioChannel::Interface);
    if (engine::Text* c = captionRef.Get()) c->SetText("<color=#FFF59D>SOON!</color>");
  });

  // Where the finger is: a ring and a knob, as the floating joystick will look.
  auto& marker = Panel(scene, "Marker", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 240.0f},
                       {0.1f, 0.15f, 0.25f, 0.35f}, 120.0f);
  // The marker follows the finger, so if it or its knob took presses they would get in the way of
  // the button beneath.
  marker.SetTakesPresses(false);
  Panel(scene, "Knob", marker.Object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 55.0f)
      .SetTakesPresses(false);
  marker.Object().SetOn(false);
  // Placed on the canvas root rather than the marker, so it doesn't depend on the marker being
  // switched on.
  root.Add<DemoPointer>(marker, ring, bar);
}

}  // namespace

void DemoScene::Build(engine::Scene& scene) {
  const SoundBank& sounds = SoundBank::Shared();
  BuildWorld(scene);
  BuildInterface(scene, sounds);
  engine::AudioSystem& audio = engine::AudioSystem::Of(scene.GetEngine());
  audio.PlayMusic(sounds.homeMusic, 0.6f);
  audio.Play(sounds.levelUp, engine::AudioChannel::Effects, 0.8f);
}

}  // namespace content
