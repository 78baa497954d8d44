/*
 * Stores a material's named floats, colours and textures in one map per type. The float and colour
 * setters go straight through Store, while the texture setter first treats null as a removal.
 * Lookups leave the maps unchanged and report a missing name through a fallback or nullptr.
 */
#include "engine/render/material.hpp"

#include <utility>

namespace engine {
namespace {

// Sets without building a key string when the value already exists (the per-frame case).
template <class Map, class Value>
void Store(Map& map, std::string_view key, Value&& value) {
  // The maps' std::less<> lets find compare a string_view directly, so a std::string is built only
  // for a new key.
  if (auto it = map.find(key); it != map.end())
    it->second = std::forward<Value>(value);
  else
    map.emplace(std::string(key), std::forward<Value>(value));
}

}  // namespace

Material::Material(std::string materialName, std::string shaderName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

void Material::SetFloatValue(std::string_view key, float value) { Store(floats, key, value); }

float Material::FloatValue(std::string_view key, float fallback) const {
  auto it = floats.find(key);
  // A stored 0 is returned as 0; the fallback is for a missing key.
  return it == floats.end() ? fallback : it->second;
}

void Material::SetColorValue(std::string_view key, const Color& color) { Store(colors, key, color); }

Color Material::ColorValue(std::string_view key, const Color& fallback) const {
  auto it = colors.find(key);
  return it == colors.end() ? fallback : it->second;
}

void Material::SetTextureValue(std::string_view key, std::shared_ptr<Texture> texture) {
  // Erasing instead of storing null keeps HasTexture-style checks simple: an entry in the map
  // holds a real texture.
  if (!texture) {
    if (auto it = textures.find(key); it != textures.end()) textures.erase(it);
    return;
  }
  Store(textures, key, std::move(texture));
}

std::shared_ptr<Texture> Material::TextureValue(std::string_view key) const {
  auto it = textures.find(key);
  return it == textures.end() ? nullptr : it->second;
}

}  // namespace engine
