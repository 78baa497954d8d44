#pragma once

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// How a surface looks: a shader name and the named values the shader reads — floats
/// (such as "_Opacity"), colours (the main colour is "_Color") and textures (the main
/// texture is "_MainTex"). A material is shared by every renderer that shows it
/// (`std::shared_ptr<Material>`); a renderer that needs values of its own takes a
/// private copy (`MeshRenderer::PrivateMaterial`). Copying a material copies its values
/// and shares its textures.
class Material {
 public:
  static constexpr std::string_view COLOR = "_Color";
  static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
  static constexpr std::string_view DEFAULT_SHADER = "standard";

  explicit Material(std::string name, std::string shader = std::string(DEFAULT_SHADER));
  /// A new material with the same shader and values.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  const std::string& Shader() const { return shader; }
  void SetShader(std::string newShader) { shader = std::move(newShader); }

  /// The main colour; white until set.
  Color MainColor() const { return ColorValue(COLOR, WHITE); }
  void SetMainColor(const Color& color) { SetColorValue(COLOR, color); }
  /// The main texture; nullptr until set.
  std::shared_ptr<Texture> MainTexture() const { return TextureValue(MAIN_TEXTURE); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTextureValue(MAIN_TEXTURE, std::move(texture)); }

  void SetFloatValue(std::string_view key, float value);
  /// The value, or `fallback` when the material has none of that name.
  float FloatValue(std::string_view key, float fallback = 0.0f) const;
  bool HasFloatValue(std::string_view key) const { return floats.find(key) != floats.end(); }

  void SetColorValue(std::string_view key, const Color& color);
  Color ColorValue(std::string_view key, const Color& fallback) const;
  bool HasColorValue(std::string_view key) const { return colors.find(key) != colors.end(); }

  /// nullptr removes the texture of that name.
  void SetTextureValue(std::string_view key, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> TextureValue(std::string_view key) const;

  // For the renderer: every value, by name.
  const std::map<std::string, float, std::less<>>& Floats() const { return floats; }
  const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures; }

 private:
  std::string name;
  std::string shader;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

}  // namespace engine
