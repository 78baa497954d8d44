#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class FontLibrary;
class Texture;

/// The GPU copies of the textures drawn so far: uploaded on first use and again when
/// the texture's pixels change (`Texture::Version`), dropped once the texture has gone.
/// A texture without pixels named "Number_" + text (a cube's number picture) is printed
/// once on the CPU: the text in bold white with a dark outline, fitted to its size
/// (`NumberPicture`); one named "NumberLarge_" + text is printed in large print. Any
/// other texture without pixels (an authored picture not made yet) draws white, with one
/// warning naming it.
class TextureUpload {
 public:
  static constexpr const char* NUMBER_PREFIX = "Number_";
  static constexpr const char* LARGE_NUMBER_PREFIX = "NumberLarge_";

  explicit TextureUpload(FontLibrary& fonts);
  ~TextureUpload();
  TextureUpload(const TextureUpload&) = delete;
  TextureUpload& operator=(const TextureUpload&) = delete;

  /// The GL name to bind for `texture`; the white texture for nullptr.
  unsigned Get(const std::shared_ptr<Texture>& texture);
  unsigned White() const { return white; }
  /// A soft round disc, white with alpha falling to 0 at the rim: blob shadows and particles.
  unsigned SoftDisc() const { return softDisc; }
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    unsigned name = 0;
    std::uint64_t version = 0;
    std::shared_ptr<Texture> printed;  // the picture printed for a pixel-less number texture
  };
  static void Upload(unsigned name, const Texture& texture);
  std::map<const Texture*, Entry> entries;
  std::map<std::string, bool, std::less<>> warned;
  FontLibrary& fonts;
  unsigned white = 0;
  unsigned softDisc = 0;
};

}  // namespace engine
