/*
 * Keeps one GL texture per engine texture and hands out its name, creating and filling it on
 * demand. `Get` decides between the plain white texture, the texture's own pixels and a number
 * picture printed on the CPU, and `Upload` sends the chosen pixels. Entries are keyed by address
 * but hold only a weak pointer, so the cache does not keep a texture alive. The white texel and
 * the soft disc are made once in the constructor and live as long as the object.
 */
#include "engine/render/gl/texture_upload.hpp"

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/text_painter.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine {
namespace {

unsigned MakeTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
  unsigned name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return name;
}

}  // namespace

TextureUpload::TextureUpload(FontLibrary& fontLibrary) : fonts(fontLibrary) {
  const std::uint8_t one[4] = {255, 255, 255, 255};
  white = MakeTexture(1, 1, one, false);
  constexpr int SIZE = 64;
  std::vector<std::uint8_t> disc(SIZE * SIZE * 4, 255);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
      // Distance from the centre, taken at the texel's middle: 1 at the edge of the square, more
      // in the corners, where the clamp below gives alpha 0.
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid in the middle, soft over the outer half: a blob under a cube reads as a shadow.
      const float a = std::clamp((1.0f - r) * 2.0f, 0.0f, 1.0f);
      // Only alpha is written, so the rim stays white under filtering. The smoothstep curve eases
      // both ends: r = 0.75 gives a = 0.5 and alpha 128, and r up to 0.5 gives 255.
      disc[static_cast<std::size_t>(y * SIZE + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
    }
  softDisc = MakeTexture(SIZE, SIZE, disc.data(), true);
}

TextureUpload::~TextureUpload() {
  for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &softDisc);
}

void TextureUpload::Upload(unsigned name, const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows bottom first, as GL reads them: v = 0 is the picture's bottom.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Must follow each new base image, since the minifying filter reads the smaller levels and they
  // would still show the old picture.
  glGenerateMipmap(GL_TEXTURE_2D);
}

unsigned TextureUpload::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white;
  const std::string_view name = texture->Name();
  const bool large = name.rfind(LARGE_NUMBER_PREFIX, 0) == 0;
  const bool number = large || name.rfind(NUMBER_PREFIX, 0) == 0;
  if (!texture->HasPixels() && !number) {
    // `emplace` succeeds only for a name not seen before, so the warning comes once per name
    // rather than once per frame.
    if (warned.emplace(texture->Name(), true).second)
      Log::Warning("renderer: texture '" + texture->Name() + "' has no pixels; drawn white");
    return white;
  }
  Entry& entry = entries[texture.get()];
  if (entry.name == 0) glGenTextures(1, &entry.name);
  // The lock matters as well as the version: a new texture may be allocated at a dead one's
  // address with an equal version. A new entry has an empty weak pointer, so it always uploads.
  if (entry.texture.lock() != texture || entry.version != texture->Version()) {
    entry.texture = texture;
    entry.version = texture->Version();
    if (texture->HasPixels()) {
      entry.printed.reset();
      Upload(entry.name, *texture);
    } else {
      // Cuts the prefix off the name: "Number_2048" loses 7 characters and prints "2048",
      // "NumberLarge_16" loses 12 and prints "16".
      const std::size_t prefix = std::string_view(large ? LARGE_NUMBER_PREFIX : NUMBER_PREFIX).size();
      const PaintedText what = NumberPicture(texture->Name().substr(prefix), texture->Width(), texture->Height(), large);
      entry.printed = PaintText(fonts, what, texture->Name());
      Upload(entry.name, *entry.printed);
    }
  }
  return entry.name;
}

void TextureUpload::DropUnused() {
  for (auto it = entries.begin(); it != entries.end();) {
    // Until this runs, a texture that has gone still occupies GPU memory. Names returned earlier
    // by `Get` for such textures are invalid afterwards.
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
