#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/subsystem.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2World;

namespace engine {

class Collider;
class ContactRecorder;
class RigidBody;
class SceneObject;

/// The closest collider a ray met (`PhysicsWorld::Raycast`).
struct RayHit {
  glm::vec3 point{0.0f};     ///< where the ray met the collider; y follows the ray
  glm::vec3 normal{0.0f};    ///< the collider's outward normal there, on the ground plane (y = 0)
  float distance = 0.0f;     ///< world units along the ray from its origin
  Collider* collider = nullptr;  ///< valid until the end of the frame; keep a `Ref` to hold on to it
  SceneObject* object = nullptr; ///< the collider's object
};

/// The physics of the match, on the ground plane: a 2-D world in which x is the
/// world's x and the plane's second axis is the world's z (heights are ignored,
/// every collider is an endless upright prism). Found or added on first use by
/// `Of`, so game code never installs it.
///
/// Each physics step (`PhysicsStep`, after the components' own `PhysicsStep()` and the
/// physics-clock tweens, so what they moved is carried by this step):
/// 1. bodies pick up what game code did since the last step: a transform moved or
///    turned from outside is a teleport; `DriveTo` targets become the velocity
///    that carries the body there during this step;
/// 2. colliders follow their transforms: scale, centre, owner body, layer, and the
///    pose of colliders without a body (each body measures its changed shapes once);
/// 3. the 2-D world steps, and moved bodies write their positions back to their
///    transforms;
/// 4. the touching pairs are collected and delivered to every enabled component of
///    both objects (`ContactBegin` on the first step of a touch, `ContactStay` on each
///    later one). The world is not stepping then, so handlers may destroy, spawn,
///    disable and re-parent freely; a collider that stops taking part, or joins the
///    other's contact group, gets nothing more, not even the rest of this step's
///    deliveries. A contact goes to the
///    objects that carry the two colliders (not to a body's object when the collider
///    sits on a child of it). Solid contacts carry their contact point and normal;
///    triggers have none, so theirs come from the centres of the two shapes.
///
/// Contact rules: two layers touch only when the collision matrix allows it (all
/// pairs by default); colliders of one contact group (see `Collider::SetContactGroup`)
/// never touch. Colliders without a `RigidBody` on their object or an
/// ancestor are static: they block bodies (walls) and never touch one another.
/// Two bodies never push each other: their contact is reported and not resolved, so
/// a body goes where it is moved or flung and only static colliders stop it, and it
/// slides along them (no friction, no bounce). A trigger pushes nothing and reports
/// what it overlaps, as long as one of the two has a body.
///
/// Nothing here allocates per step once the buffers have grown to the match's size.
/// Main thread only.
class PhysicsWorld final : public Subsystem {
 public:
  static constexpr int LAYER_COUNT = 32;
  /// The layer of the arena's walls.
  static constexpr int WALL_LAYER = 7;
  static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
  /// The mask bit of `layer`; 0 for a layer outside 0..31.
  static constexpr std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < LAYER_COUNT ? (1u << layer) : 0u;
  }
  static constexpr std::uint32_t WALL_MASK = 1u << WALL_LAYER;

  /// The engine's physics world, added to it on first use.
  static PhysicsWorld& Of(Engine& engine = Engine::Current());

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Whether colliders on layers `a` and `b` touch at all (both ways). Takes effect
  /// for pairs already overlapping at the next step. Throws std::out_of_range
  /// naming the layer when one is outside 0..31.
  void SetLayersCollide(int a, int b, bool collide);
  /// Throws std::out_of_range like `SetLayersCollide`.
  bool LayersCollide(int a, int b) const;
  /// A contact group no collider has yet (never 0); see `Collider::SetContactGroup`.
  std::uint32_t NewContactGroup() { return ++lastContactGroup; }

  /// The closest collider on a layer of `layerMask` that a ray from `origin` along
  /// `direction` meets within `maxDistance` (world units along the ray), as of the
  /// last step (and colliders switched on since). The ray works on the ground
  /// plane: it covers the horizontal part of its length, and a vertical ray meets
  /// nothing. Triggers count only with `hitTriggers`. A ray that starts inside a
  /// collider does not meet that collider. A zero direction, a distance that is
  /// not positive or not finite: no hit.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                std::uint32_t layerMask = ALL_LAYERS, bool hitTriggers = false) const;

  /// Bodies in the 2-D world: one per `RigidBody` taking part and one per collider
  /// without a body (switched-off ones are not in the world).
  std::size_t BodyCount() const;

  /// One physics step of `seconds` (the engine calls it).
  void PhysicsStep(float seconds) override;

 private:
  std::uint32_t lastContactGroup = 0;
  friend class RigidBody;
  friend class Collider;

  struct PendingContact {
    Ref<Collider> a;
    Ref<Collider> b;
    bool begin = false;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from a toward b
  };

  b2World& World() { return *world; }
  ContactRecorder& Recorder() { return *recorder; }
  /// A collider on `body` changed its shape: the body measures its shapes again
  /// before the next step or ray cast, once however many changed.
  void MarkReshaped(RigidBody& body);
  void MeasureReshaped() const;
  void Add(RigidBody& body);
  void Add(Collider& collider);
  void Remove(RigidBody& body);
  void Remove(Collider& collider);
  /// A body or collider starts or stops taking part: the steps walk only those that do,
  /// in the order they were made, so resting pooled objects cost a step nothing.
  void Activate(RigidBody& body);
  void Deactivate(RigidBody& body);
  void Activate(Collider& collider);
  void Deactivate(Collider& collider);
  /// Detaches every collider on `body` (it is going away) and re-homes the live ones.
  void Orphan(RigidBody& body);
  void CollectContacts();
  void DeliverContacts();
  void DeliverSide(const PendingContact& pending, bool sideA);
  /// Both still take part and are not in one contact group.
  static bool StillDeliverable(const Collider& own, const Collider& other);
  void RefilterAll();

  std::array<std::uint32_t, LAYER_COUNT> matrix{};
  std::unique_ptr<ContactRecorder> recorder;  // declared before the world it listens to
  std::unique_ptr<b2World> world;
  std::vector<RigidBody*> bodies;          // every body, taking part or not
  std::vector<RigidBody*> liveBodies;      // taking part, in creation order
  mutable std::vector<RigidBody*> reshaped;
  std::vector<Collider*> colliders;        // every collider, taking part or not
  std::vector<Collider*> liveColliders;    // taking part, in creation order
  std::uint64_t made = 0;                  // bodies and colliders made so far (their order)
  std::vector<PendingContact> pending;
};

}  // namespace engine
