/*
 * Makes the pooled templates for a train's shield, magnet and hammer and for its two particle
 * bursts. The accessory functions create their materials and meshes once, and the builder they
 * return captures them by shared pointer, so instances share them and they live as long as the
 * template. A builder adds components and children to the root it is given and returns the main
 * component. MakeSet gathers the five templates, and ApplyTo assigns them to a train.
 */
#include "content/power_up_templates.hpp"

#include "content/hammer_swing.hpp"
#include "content/item_art.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

#include <memory>
#include <string>

namespace {

std::shared_ptr<engine::Material> Colored(const std::string& name, const engine::Color& color, const char* shader) {
  auto material = std::make_shared<engine::Material>(name, shader);
  material->SetMainColor(color);
  return material;
}

// A burst that hands its object back to the pool once its last particle is gone.
engine::Template<engine::ParticleEffect> Burst(const std::string& name, const engine::Color& color, int count,
                                               float size, float speed) {
  engine::ParticleEffect::Settings settings;
  settings.duration = 0.1f;
  settings.looping = false;
  settings.particleLifetime = 0.45f;
  // With a rate of zero the particles come from the burst alone, and the limit below equals the
  // burst count so that the whole burst fits.
  settings.particlesPerSecond = 0.0f;
  settings.burst = count;
  settings.particleLimit = count;
  settings.particleSize = size;
  settings.particleSpeed = speed;
  settings.particleColor = color;
  return engine::Template<engine::ParticleEffect>(name, [settings](engine::SceneObject& root) -> engine::ParticleEffect& {
    engine::ParticleEffect& fx = root.Add<engine::ParticleEffect>(settings);
    engine::SceneObject* self = &root;
    fx.onEnded = [self] { engine::ObjectPool::Of(self->GetScene().GetEngine()).Despawn(*self); };
    return fx;
  });
}

}  // namespace

engine::Template<engine::MeshRenderer> PowerUpTemplates::ShieldTemplate() {
  // A clear bubble: a faint bright rim always, and a tinted body that fades out as the
  // shield runs down.
  auto rim = Colored("ShieldRim", {0.75f, 0.95f, 1.0f, 0.16f}, "unlit transparent");
  auto body = Colored("ShieldBody", {0.30f, 0.75f, 1.0f, 0.26f}, "transparent");
  body->SetFloatValue("_Opacity", 1.0f);
  // One mesh for every instance: a pooled accessory built during play makes no mesh.
  std::shared_ptr<const engine::Mesh> sphere = engine::Mesh::Sphere();
  return engine::Template<engine::MeshRenderer>("Shield", [rim, body, sphere](engine::SceneObject& root) -> engine::MeshRenderer& {
    engine::MeshRenderer& renderer = root.Add<engine::MeshRenderer>(sphere, rim);
    // Slot 1 must hold the body before a private copy of it is asked for; slot 0 keeps the rim
    // that all shields share.
    renderer.SetCommonMaterial(body, 1);
    // The fading body is this shield's own: made with it, not at its first fade.
    renderer.PrivateMaterial(1);
    return renderer;
  });
}

engine::Template<TrainMagnet> PowerUpTemplates::MagnetTemplate() {
  // The horseshoe floats over the head, printed upright for the camera.
  auto look = Colored("Magnet", engine::WHITE, "number");
  look->SetMainTexture(PaintMagnetIcon());
  std::shared_ptr<const engine::Mesh> quad = engine::Mesh::Quad();
  return engine::Template<TrainMagnet>("Magnet", [look, quad](engine::SceneObject& root) -> TrainMagnet& {
    // The trigger sits on the root and the picture on a child, so the model's 0.5 scale leaves the
    // magnet's reach alone.
    root.Add<engine::SphereCollider>(MAGNET_RADIUS).SetTrigger(true);
    engine::SceneObject& model = root.GetScene().CreateObject("Model", &root);
    model.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE * 2.6f, 0.0f});
    model.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
    model.GetTransform().SetLocalScale(glm::vec3(0.5f));
    model.Add<engine::MeshRenderer>(quad, look);
    return root.Add<TrainMagnet>();
  });
}

// Makes a hit burst template of its own on each call, so two hammer templates made this way do not
// share one.
engine::Template<TrainHammer> PowerUpTemplates::HammerTemplate() { return HammerTemplate(HammerHitFxTemplate()); }

// Hangs handle and head on a hub, with band and hit point under the head, so turning the hub
// carries them all round together while the trigger on the root stays put.
engine::Template<TrainHammer> PowerUpTemplates::HammerTemplate(engine::Template<engine::ParticleEffect> hit) {
  auto look = Colored("Hammer", {0.62f, 0.64f, 0.70f, 1.0f}, "standard");
  auto band = Colored("HammerBand", {0.95f, 0.75f, 0.2f, 1.0f}, "standard");
  auto wood = Colored("HammerHandle", {0.62f, 0.40f, 0.22f, 1.0f}, "standard");
  std::shared_ptr<const engine::Mesh> stick = engine::Mesh::Cylinder(12);
  std::shared_ptr<const engine::Mesh> drum = engine::Mesh::Cylinder(20);
  return engine::Template<TrainHammer>("Hammer", [look, band, wood, hit, stick, drum](engine::SceneObject& root) -> TrainHammer& {
    engine::Scene& scene = root.GetScene();
    root.Add<engine::BoxCollider>(glm::vec3(HAMMER_REACH, 1.0f, HAMMER_REACH)).SetTrigger(true);
    engine::SceneObject& hub = scene.CreateObject("Center", &root);
    hub.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE, 0.0f});
    engine::SceneObject& handle = scene.CreateObject("Handle", &hub);
    // A quarter of the reach is 0.4, half way to the head at 0.8. The 90 degree turn lays the
    // cylinder's long axis along Z, from the hub towards the head.
    handle.GetTransform().SetLocalPosition({0.0f, 0.0f, HAMMER_REACH * 0.25f});
    handle.GetTransform().SetLocalAngles({90.0f, 0.0f, 0.0f});
    handle.GetTransform().SetLocalScale({0.07f, HAMMER_REACH * 0.5f, 0.07f});
    handle.Add<engine::MeshRenderer>(stick, wood);
    engine::SceneObject& head = scene.CreateObject("Head", &hub);
    head.GetTransform().SetLocalPosition({0.0f, 0.0f, HAMMER_REACH * 0.5f});
    head.GetTransform().SetLocalAngles({0.0f, 0.0f, 90.0f});
    head.GetTransform().SetLocalScale({0.3f, 0.46f, 0.3f});
    head.Add<engine::MeshRenderer>(drum, look);
    // As a child of the head the band takes on its turn and scale: 0.3 x 1.06 gives 0.318 across,
    // just wider than the drum, and 0.46 x 0.3 gives 0.138 along it.
    engine::SceneObject& ring = scene.CreateObject("Band", &head);
    ring.GetTransform().SetLocalScale({1.06f, 0.3f, 1.06f});
    ring.Add<engine::MeshRenderer>(drum, band);
    engine::SceneObject& point = scene.CreateObject("HitPoint", &head);
    engine::Animator& animator = root.Add<engine::Animator>();
    animator.AddState(engine::AnimatorState(TrainHammer::SWING_STATE, SWING_LENGTH, true));
    animator.SetDefaultState(TrainHammer::SWING_STATE);
    TrainHammer& hammer = root.Add<TrainHammer>();
    hammer.center = &hub;
    hammer.hitFxSpawnPoint = &point;
    hammer.hitFx = hit;
    hammer.animator = &animator;
    // At speed 1 the blow falls 0.55 x 0.6 = 0.33 seconds into the swing. The callback refers to
    // the hammer on this same root, so the two components must go together.
    animator.AddEvent(TrainHammer::SWING_STATE, SWING_IMPACT, [&hammer] { hammer.OnHit(); });
    HammerSwing& swing = root.Add<HammerSwing>();
    swing.animator = &animator;
    swing.hub = &hub;
    // The same fraction as the animator event, so that the drawn swing and the blow agree; change
    // both through SWING_IMPACT.
    swing.impact = SWING_IMPACT;
    return hammer;
  });
}

engine::Template<engine::ParticleEffect> PowerUpTemplates::TakeItemFxTemplate() {
  return Burst("TakeItemFx", {1.0f, 0.95f, 0.6f, 1.0f}, 16, 0.15f, 1.5f);
}

engine::Template<engine::ParticleEffect> PowerUpTemplates::HammerHitFxTemplate() {
  return Burst("HammerHitFx", {1.0f, 0.85f, 0.4f, 1.0f}, 24, 0.18f, 2.5f);
}

PowerUpTemplates::Set PowerUpTemplates::MakeSet() {
  // The hammer and the set get this same burst template; calling HammerTemplate without an
  // argument here would give the hammer another one.
  engine::Template<engine::ParticleEffect> hit = HammerHitFxTemplate();
  return Set{ShieldTemplate(), MagnetTemplate(), HammerTemplate(hit), TakeItemFxTemplate(), hit};
}

void PowerUpTemplates::Set::ApplyTo(Train& train) const {
  train.shieldTemplate = shield;
  train.magnetTemplate = magnet;
  train.hammerTemplate = hammer;
  train.takeItemFxTemplate = takeItemFx;
  train.hammerHitFxTemplate = hammerHitFx;
}
