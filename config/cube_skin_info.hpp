#pragma once

#include "config/rarity.hpp"
#include "engine/core/object_template.hpp"
#include "engine/render/texture.hpp"

#include <memory>

// The cube kinds live in the match; the resource tables only name their templates.
class HeadCube;
class BodyCube;

/// One cube skin: the head template, an optional body template of its own, its rarity
/// and the picture the menus show for it. Plain data filled by the authored content;
/// owned by `CubeResource::skinCubes`, so it lives for the whole run.
struct CubeSkinInfo {
  /// The body template a train of this skin uses: `bodyCube` when the skin brings one,
  /// else the installed resource's `defaultBodyCube`. Throws std::logic_error when the
  /// skin has no body of its own and no `CubeResource` is installed.
  const engine::Template<::BodyCube>& BodyCube() const;
  /// True when the skin brings a body template of its own.
  bool HasOwnBodyCube() const { return bodyCube.Valid(); }

  engine::Template<::HeadCube> headCube;
  /// Empty (not `Valid()`) when the skin uses the default body.
  engine::Template<::BodyCube> bodyCube;
  Rarity rarity = Rarity::Normal;
  /// Menu picture; shared with whoever shows it.
  std::shared_ptr<engine::Texture> avatar;
};
