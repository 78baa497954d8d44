/*
 * Gathers the whole interface on the CPU as one list of triangles, then draws it in a single pass.
 * `Draw` collects and sorts the canvases, `Walk` goes down each tree, and `AddImage` and `AddText`
 * append vertices already transformed to screen space. `Use` opens a new batch when the texture
 * differs from the last one, so painting order is kept and neighbours sharing a texture share a
 * draw. The vectors are members only to reuse their memory; their contents are rebuilt as the pass
 * runs.
 */
#include "engine/render/gl/ui_pass.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/gl/shader_sources.hpp"
#include "engine/render/gl/text_atlas.hpp"
#include "engine/render/gl/texture_upload.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// With a vertex buffer bound, GL takes the attribute "pointer" as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A shape that never clips: glyphs and pictures without rounding.
constexpr glm::vec4 NO_SHAPE{1e6f, 1e6f, 0.0f, 1.0f};

}  // namespace

UiPass::UiPass()
    : program("interface", shaders::UI_VERTEX, shaders::UI_FRAGMENT),
      screenSize(program.Location("uScreen")),
      textureUnit(program.Location("uTexture")) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  // The buffer must be bound before the attribute calls, because each of them records the current
  // buffer in the vertex array. `Draw` refills this same buffer, so the layout is set only once.
  // Locations 0 to 5 must agree with the shader's inputs.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, shape)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, mode)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void UiPass::Use(unsigned texture) {
  // Call before pushing vertices: the batch starts at the current end of the list. Its count stays
  // 0 until the caller sets it after pushing.
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, vertices.size(), 0});
}

void UiPass::AddImage(const Image& image, TextureUpload& textures) {
  image.VisibleOutline(outline);
  if (outline.size() < 3) return;
  const UiRect& rect = image.GetRectTransform();
  const glm::mat4 toScreen = rect.GetTransform().LocalToWorld();
  const Rect drawn = image.DrawnRect();
  const glm::vec2 centre = drawn.Center();
  const glm::vec2 half = drawn.Size() * 0.5f;
  // One screen pixel in local units: the width of the anti-aliased edge.
  const float pixel = 1.0f / std::max(1e-4f, glm::length(glm::vec2(toScreen[0])));
  // A corner cannot exceed half the shorter side: on a 200 × 40 picture a radius of 30 becomes 20.
  const float radius = std::min(image.CornerRadius(), std::min(half.x, half.y));
  const glm::vec4 shape(half, radius, std::max(image.EdgeSoftness(), pixel));
  Color color = image.GetColor();
  // The tint applies only to the image the button names as its target, not to another image on the
  // same object.
  if (const Button* button = image.Object().Find<Button>(); button && button->TargetImage() == &image)
    color *= button->Tint();
  // Leaves before `Use`, so an invisible image neither uploads its texture nor splits a batch.
  if (color.a <= 0.0f) return;
  Use(textures.Get(image.Picture()));
  const auto vertex = [&](const glm::vec2& p) {
    // Measured over the full drawn rectangle, not the visible outline, so a partial fill cuts the
    // picture off instead of squeezing it. The lower bound avoids dividing by a zero size.
    const glm::vec2 uv = (p - drawn.Min()) / glm::max(drawn.Size(), glm::vec2(1e-6f));
    return Vertex{glm::vec2(toScreen * glm::vec4(p, 0.0f, 1.0f)), uv, color, p - centre, shape, 0.0f};
  };
  const Vertex first = vertex(outline[0]);
  // A fan from the first point: n points give n - 2 triangles, so a plain rectangle gives (0, 1,
  // 2) and (0, 2, 3). Every outline point must be visible from the first for this to cover the
  // right area.
  for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
    Push(first);
    Push(vertex(outline[i]));
    Push(vertex(outline[i + 1]));
  }
  batches.back().count = vertices.size() - batches.back().first;
}

void UiPass::AddText(const Text& text, TextAtlas& atlas) {
  const UiRect& rect = text.GetRectTransform();
  const glm::mat4 toScreen = rect.GetTransform().LocalToWorld();
  const float scale = glm::length(glm::vec2(toScreen[0]));  // screen pixels per local unit
  if (scale <= 1e-4f) return;
  // Glyphs are rendered at their size on screen, so they are not stretched: size 24 at scale 1.5
  // uses a 36 pixel face. Layout below is in screen pixels for the same reason.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(text.FontSize() * scale)));
  TextAtlas::Face* face = atlas.GetFace(text.Font(), pixelSize);
  if (!face) return;

  glyphs.clear();
  for (const TextRun& run : text.Runs())
    for (std::size_t at = 0; at < run.text.size();) glyphs.push_back({NextCodePoint(run.text, at), run.color});

  // Lines: break at newlines, and at the last space before the rectangle's width.
  const Rect box = rect.LocalRect();
  const float room = box.width * scale;
  lines.clear();
  std::size_t begin = 0, lastSpace = 0;
  float pen = 0.0f, widthAtSpace = 0.0f;
  bool haveSpace = false;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const char32_t cp = glyphs[i].codePoint;
    if (cp == U'\n') {
      // The newline itself belongs to neither line. One at the end of the text leaves a last empty
      // line, which counts in the block's height.
      lines.push_back({begin, i, pen});
      begin = i + 1;
      pen = 0.0f;
      haveSpace = false;
      continue;
    }
    const float advance = atlas.GetGlyph(*face, cp).advance;
    if (cp == U' ') {
      lastSpace = i;
      // The width before the space, so a line broken here is aligned without it.
      widthAtSpace = pen;
      haveSpace = true;
    }
    // Spaces may hang over the edge, and a word with no space before it on its line runs past the
    // width unbroken.
    if (pen + advance > room && haveSpace && cp != U' ') {
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      pen = 0.0f;
      // The glyphs after the space move to the new line, so their width is summed again. With room
      // 100 and advances of 10, "aaaa bbbbbb" breaks at the sixth b: the first line is 40 wide,
      // and the pen restarts at 50 for the five b's already passed.
      for (std::size_t j = begin; j < i; ++j) pen += atlas.GetGlyph(*face, glyphs[j].codePoint).advance;
      haveSpace = false;
    }
    pen += advance;
  }
  lines.push_back({begin, glyphs.size(), pen});

  const TextAlignment align = text.Alignment();
  // Relies on the enum running row by row, left to right: value 5 gives column 2 and row 1, right
  // and middle.
  const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(align) / 3;     // 0 top, 1 middle, 2 bottom
  const float blockHeight = face->lineSkip * static_cast<float>(lines.size());
  const float boxHeight = box.height * scale;
  // Three lines of 20 in a box 100 high start at 20 for middle and 40 for bottom. A block taller
  // than the box gets a negative start, so middle text spills over equally above and below.
  float top = row == 0 ? 0.0f : row == 1 ? (boxHeight - blockHeight) * 0.5f : boxHeight - blockHeight;
  for (const Line& line : lines) {
    float x = column == 0 ? 0.0f : column == 1 ? (room - line.width) * 0.5f : room - line.width;
    char32_t previous = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t cp = glyphs[i].codePoint;
      // `previous` restarts at 0 on each line, so no kerning carries over a line break.
      if (previous) x += TextAtlas::Kerning(*face, previous, cp);
      previous = cp;
      const TextAtlas::Glyph& g = atlas.GetGlyph(*face, cp);
      // Glyphs without a picture and fully transparent ones are not drawn, but they still move the
      // pen.
      if (g.page >= 0 && glyphs[i].color.a > 0.0f) {
        Use(atlas.PageTexture(g.page));
        // Pixels from the box's top-left (y down) to local units from the pivot (y up).
        const auto local = [&](float px, float py) {
          return glm::vec2(box.x + px / scale, box.y + box.height - py / scale);
        };
        const glm::vec2 a = local(x + g.offset.x, top + g.offset.y);
        const glm::vec2 b = local(x + g.offset.x + g.size.x, top + g.offset.y + g.size.y);
        const auto vertex = [&](float lx, float ly, float u, float v) {
          return Vertex{glm::vec2(toScreen * glm::vec4(lx, ly, 0.0f, 1.0f)), {u, v}, glyphs[i].color, {0, 0}, NO_SHAPE, 1.0f};
        };
        const Vertex tl = vertex(a.x, a.y, g.uvMin.x, g.uvMin.y), tr = vertex(b.x, a.y, g.uvMax.x, g.uvMin.y);
        const Vertex bl = vertex(a.x, b.y, g.uvMin.x, g.uvMax.y), br = vertex(b.x, b.y, g.uvMax.x, g.uvMax.y);
        Push(tl);
        Push(bl);
        Push(br);
        Push(tl);
        Push(br);
        Push(tr);
        // Updated after every glyph, because the next one may sit on another page and open a new
        // batch.
        batches.back().count = vertices.size() - batches.back().first;
      }
      x += g.advance;
    }
    top += face->lineSkip;
  }
}

void UiPass::Walk(SceneObject& object, TextureUpload& textures, TextAtlas& atlas) {
  // Returning here skips the whole subtree, children included.
  if (!object.IsOnInTree() || object.IsDestroying()) return;
  for (const auto& component : object.Components()) {
    if (!component->TakesPart()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) AddImage(*image, textures);
    else if (const auto* text = dynamic_cast<const Text*>(component.get())) AddText(*text, atlas);
  }
  // Children come after the object's own components, which puts them on top, as depth testing is
  // off.
  for (const Transform* child : object.GetTransform().Children()) Walk(child->Object(), textures, atlas);
}

void UiPass::Draw(Engine& engine, TextureUpload& textures, TextAtlas& atlas) {
  drawCalls = 0;
  vertices.clear();
  batches.clear();
  canvases.clear();
  for (SceneObject* root : engine.GetScene().Roots())
    if (Canvas* canvas = root->Find<Canvas>(); canvas && canvas->TakesPart()) canvases.push_back(canvas);
  // The stable sort keeps canvases of equal draw order in the order of the scene's roots.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->DrawOrder() < b->DrawOrder(); });
  for (Canvas* canvas : canvases) {
    canvas->Refresh();
    Walk(canvas->Object(), textures, atlas);
  }
  if (vertices.empty()) return;

  const Screen& screen = Screen::Of(engine);
  program.Use();
  ShaderProgram::Set(screenSize, screen.Size());
  ShaderProgram::Set(textureUnit, 0);
  // Order in the list alone decides what covers what, and winding does not matter. Both settings
  // stay off after this pass; only blending is switched back.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so that the target's coverage builds up properly: half-transparent over
  // opaque gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (const Batch& batch : batches) {
    if (batch.count == 0) continue;
    // `Walk` may have bound other textures while uploading pictures and glyphs, so each batch
    // binds its own.
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace engine
