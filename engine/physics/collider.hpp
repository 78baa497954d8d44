#pragma once

#include "engine/core/component.hpp"

#include <glm/glm.hpp>

#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// A shape on the ground plane that touches other colliders (see `PhysicsWorld`
/// for the contact rules). It moves with the `RigidBody` on its object or its
/// nearest ancestor; without one it is static and follows its transform (a moved
/// static collider jumps to its new pose at the next step).
///
/// Size comes from the transform's world (lossy) scale and follows its changes at
/// each step; a zero or tiny scale leaves a sliver of `MIN_HALF_SIZE`, never an
/// invalid shape. A change of size or centre, and a move to another body (its object
/// re-parented under another body's object, a body added above it or gone), keep the
/// touches that continue: they go on as `ContactStay`, never begin again. The layer
/// is the object's `Layer()`, read at each step (a layer outside 0..31 is logged and
/// counts as 0). While the collider is disabled or its
/// object inactive it has no shape at all: no contacts, no ray hits. The same holds
/// while the body it belongs to is switched off: it waits for it, with no shape.
class Collider : public Component {
 public:
  /// Smallest half width (and radius) a shape gets, in world units.
  static constexpr float MIN_HALF_SIZE = 0.005f;

  ~Collider() override;

  /// A trigger reports touches and pushes nothing.
  bool IsTrigger() const { return trigger; }
  void SetTrigger(bool on);
  /// Centre of the shape in the object's local space (scaled and turned with it).
  const glm::vec3& Center() const { return center; }
  void SetCenter(const glm::vec3& local);

  /// The body this collider moves with; nullptr for a static collider or one not
  /// taking part.
  RigidBody* Body() const { return body; }
  /// Colliders that share a contact group other than 0 never report contacts with each
  /// other (one train's cubes); 0, the default, is no group. Get fresh groups from
  /// `PhysicsWorld::NewContactGroup`. Joining a group ends the touches with its members
  /// silently, at once (no more deliveries, not even the rest of this step's). Leaving
  /// one: an overlap with a former member as of the last step that still overlaps at
  /// the next step goes on as a continuing touch (`ContactStay`, no new begin).
  std::uint32_t ContactGroup() const { return contactGroup; }
  void SetContactGroup(std::uint32_t group);
  /// Whether the two are in one contact group (other than 0).
  static bool ShareGroup(const Collider& a, const Collider& b) {
    return a.contactGroup != 0 && a.contactGroup == b.contactGroup;
  }
  /// The layer used at the last step (or when the shape was last built).
  int PhysicsLayer() const { return layer; }
  /// The collider has a shape in the world and its body (if any) is switched on.
  bool TakesPart() const;

 protected:
  /// Where the shape sits relative to the body (or static anchor) it is fixed to.
  struct Frame {
    glm::mat4 toFrame{1.0f};     ///< object-local point → body-local point (x, z used)
    glm::vec3 lossyScale{1.0f};  ///< the object's world scale
    float relativeYaw = 0.0f;    ///< degrees, the object's turn relative to the body
  };
  /// The shape as the 2-D world builds it, in the body's local plane.
  struct Footprint {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 center{0.0f};
    float angle = 0.0f;          ///< radians on the plane
    glm::vec2 halfSize{0.0f};    ///< box
    float radius = 0.0f;         ///< circle
    bool operator==(const Footprint&) const = default;
  };

  Collider() = default;
  virtual Footprint Measure(const Frame& frame) const = 0;
  /// Brings the shape up to date now when it exists (after a size setter).
  void Refresh();

  void Created() final;
  void Enabled() final;
  void Disabled() final;
  void Destroyed() final;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  RigidBody* FindOwner() const;
  Frame FrameIn(const SceneObject& anchor) const;
  int CurrentLayer();
  void Build();
  void Unbuild();
  /// Builds the shape again on the body it now belongs to; what it touched and still
  /// touches after the next step goes on as a continuing touch.
  void Rehome();
  /// Marks the touches it has now as ones that continue through a rebuild.
  void KeepTouches();
  /// Marks its overlaps with members of `group` as touches that continue.
  void KeepOverlapsWithGroup(std::uint32_t group);
  /// Gives the built shape a new footprint of the same kind, keeping its touches.
  void Reshape(const Footprint& now);
  /// Per step: follow owner, scale, centre, layer and (static) pose.
  void Sync();
  void Release();

  PhysicsWorld* world = nullptr;
  RigidBody* body = nullptr;       // owner body, when attached to one
  b2Body* anchor = nullptr;        // own static body, when not
  b2Fixture* fixture = nullptr;
  Footprint built;
  glm::vec3 anchorPosition{0.0f};
  float anchorYaw = 0.0f;
  glm::vec3 center{0.0f};
  int layer = 0;
  int reportedBadLayer = 0;
  std::uint32_t contactGroup = 0;
  bool trigger = false;
  bool live = false;
  std::uint64_t order = 0;  // creation order: the world walks live colliders in it
};

/// A box of `Size()` (local units, scaled by the transform) around `Center()`. Its
/// footprint is the x–z rectangle, turned with the object's yaw.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
  const glm::vec3& Size() const { return size; }
  /// Negative sizes count by their magnitude.
  void SetSize(const glm::vec3& newSize);

 protected:
  Footprint Measure(const Frame& frame) const override;

 private:
  glm::vec3 size{1.0f};
};

/// A sphere of `Radius()` (local units) around `Center()`, scaled by the largest axis
/// of the transform's scale; its footprint is a circle.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f));
  float Radius() const { return radius; }
  /// A negative radius counts by its magnitude.
  void SetRadius(float newRadius);

 protected:
  Footprint Measure(const Frame& frame) const override;

 private:
  float radius = 0.5f;
};

}  // namespace engine
