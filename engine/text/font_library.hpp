#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace engine {

/// The fonts the game draws with, opened through SDL2_ttf from the system's DejaVu
/// folder (or `CUBETRAIN_FONT_DIR`): a font is named by its file without ".ttf"
/// ("DejaVuSans", "DejaVuSans-Bold"). Each name and pixel size is opened once and kept
/// until the engine ends. Works without a window or a GPU. Main thread only.
class FontLibrary final : public Subsystem {
 public:
  static constexpr const char* DEFAULT_FOLDER = "/usr/share/fonts/truetype/dejavu";

  FontLibrary();
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The fonts of `engine`, added on first use.
  static FontLibrary& Of(Engine& engine = Engine::Current());

  /// The font at `pixelSize` (at least 1), owned by the library; nullptr when the file
  /// cannot be opened (logged once per name, naming the file) or SDL2_ttf did not start.
  _TTF_Font* Get(std::string_view name, int pixelSize);
  /// Where a font of this name is looked for.
  std::filesystem::path FileOf(std::string_view name) const;

 private:
  std::filesystem::path folder;
  std::map<std::pair<std::string, int>, _TTF_Font*> open;
  std::map<std::string, bool, std::less<>> missing;
  bool started = false;
};

}  // namespace engine
