#include "content/power_up_templates.hpp"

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
  auto rim = Colored("ShieldRim", {0.45f, 0.85f, 1.0f, 0.35f}, "transparent");
  auto body = Colored("ShieldBody", {0.30f, 0.75f, 1.0f, 0.6f}, "transparent");
  body->SetFloatValue("_Opacity", 1.0f);
  // One mesh for every instance: a pooled accessory built during play makes no mesh.
  std::shared_ptr<const engine::Mesh> sphere = engine::Mesh::Sphere();
  return engine::Template<engine::MeshRenderer>("Shield", [rim, body, sphere](engine::SceneObject& root) -> engine::MeshRenderer& {
    engine::MeshRenderer& renderer = root.Add<engine::MeshRenderer>(sphere, rim);
    renderer.SetCommonMaterial(body, 1);
    // The fading body is this shield's own: made with it, not at its first fade.
    renderer.PrivateMaterial(1);
    return renderer;
  });
}

engine::Template<TrainMagnet> PowerUpTemplates::MagnetTemplate() {
  auto look = Colored("Magnet", {0.85f, 0.15f, 0.2f, 1.0f}, "standard");
  std::shared_ptr<const engine::Mesh> cylinder = engine::Mesh::Cylinder();
  return engine::Template<TrainMagnet>("Magnet", [look, cylinder](engine::SceneObject& root) -> TrainMagnet& {
    root.Add<engine::SphereCollider>(MAGNET_RADIUS).SetTrigger(true);
    engine::SceneObject& model = root.GetScene().CreateObject("Model", &root);
    model.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE * 1.4f, 0.0f});
    model.GetTransform().SetLocalScale({0.3f, 0.12f, 0.3f});
    model.Add<engine::MeshRenderer>(cylinder, look);
    return root.Add<TrainMagnet>();
  });
}

engine::Template<TrainHammer> PowerUpTemplates::HammerTemplate() { return HammerTemplate(HammerHitFxTemplate()); }

engine::Template<TrainHammer> PowerUpTemplates::HammerTemplate(engine::Template<engine::ParticleEffect> hit) {
  auto look = Colored("Hammer", {0.55f, 0.55f, 0.6f, 1.0f}, "standard");
  std::shared_ptr<const engine::Mesh> box = engine::Mesh::Cube();
  return engine::Template<TrainHammer>("Hammer", [look, hit, box](engine::SceneObject& root) -> TrainHammer& {
    engine::Scene& scene = root.GetScene();
    root.Add<engine::BoxCollider>(glm::vec3(HAMMER_REACH, 1.0f, HAMMER_REACH)).SetTrigger(true);
    engine::SceneObject& hub = scene.CreateObject("Center", &root);
    engine::SceneObject& head = scene.CreateObject("Head", &hub);
    head.GetTransform().SetLocalPosition({0.0f, Cube::CUBE_SIZE, HAMMER_REACH * 0.5f});
    head.GetTransform().SetLocalScale({0.35f, 0.25f, 0.25f});
    head.Add<engine::MeshRenderer>(box, look);
    engine::SceneObject& point = scene.CreateObject("HitPoint", &head);
    engine::Animator& animator = root.Add<engine::Animator>();
    animator.AddState(engine::AnimatorState(TrainHammer::SWING_STATE, SWING_LENGTH, true));
    animator.SetDefaultState(TrainHammer::SWING_STATE);
    TrainHammer& hammer = root.Add<TrainHammer>();
    hammer.center = &hub;
    hammer.hitFxSpawnPoint = &point;
    hammer.hitFx = hit;
    hammer.animator = &animator;
    animator.AddEvent(TrainHammer::SWING_STATE, SWING_IMPACT, [&hammer] { hammer.OnHit(); });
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
