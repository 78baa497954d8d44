#pragma once

#include "engine/render/color.hpp"
#include "engine/render/gl/shader_program.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Image;
class SceneObject;
class Text;
class TextAtlas;
class TextureUpload;

/// Draws the interface over the world: every canvas that takes part (lower draw order
/// first), and in each the images and labels of its tree in sibling order, so later
/// siblings and children cover earlier ones. Images show their fill (horizontal,
/// vertical, radial), rounded corners and soft edges; buttons tint their image; labels
/// draw their colour runs from the glyph atlas, wrapped to their rectangle at spaces.
/// Everything goes into one vertex stream, split into draws only where the texture changes.
class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void Draw(Engine& engine, TextureUpload& textures, TextAtlas& atlas);
  std::size_t DrawCalls() const { return drawCalls; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 shape;
    float mode;
  };
  struct Batch {
    unsigned texture;
    std::size_t first;
    std::size_t count;
  };
  struct Glyph {
    char32_t codePoint;
    Color color;
  };
  struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
  };

  void Walk(SceneObject& object, TextureUpload& textures, TextAtlas& atlas);
  void AddImage(const Image& image, TextureUpload& textures);
  void AddText(const Text& text, TextAtlas& atlas);
  void Use(unsigned texture);
  void Push(const Vertex& v) { vertices.push_back(v); }

  ShaderProgram program;
  int screenSize, textureUnit;
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  std::vector<glm::vec2> outline;
  std::vector<Canvas*> canvases;
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  std::size_t drawCalls = 0;
};

}  // namespace engine
