/*
 * Opens fonts on first request and caches them by name and pixel size. The returned pointers
 * belong to the cache: callers must not close them, and a setting changed on one stays for the
 * next caller.
 */
#include "engine/text/font_library.hpp"

#include "engine/core/log.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

FontLibrary::FontLibrary() {
  const char* custom = std::getenv("CUBETRAIN_FONT_DIR");
  // An empty variable counts as unset.
  folder = custom && *custom ? std::filesystem::path(custom) : std::filesystem::path(DEFAULT_FOLDER);
  started = TTF_Init() == 0;
  if (!started) Log::Error(std::string("fonts: SDL2_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL2_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : open) TTF_CloseFont(font);
  open.clear();
  if (started) TTF_Quit();
}

FontLibrary& FontLibrary::Of(Engine& engine) { return engine.FindOrAddSubsystem<FontLibrary>(); }

std::filesystem::path FontLibrary::FileOf(std::string_view name) const {
  return folder / (std::string(name) + ".ttf");
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize) {
  if (!started) return nullptr;
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_pair(std::string(name), pixelSize);
  if (auto found = open.find(key); found != open.end()) return found->second;
  // A failure is remembered by name for every size, so a file added later is not tried again by
  // this library. Sizes already open are still served by the lookup above.
  if (missing.find(name) != missing.end()) return nullptr;
  const std::filesystem::path file = FileOf(name);
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!font) {
    Log::Error("fonts: cannot open font '" + std::string(name) + "' at " + file.string() + ": " + TTF_GetError() +
               " (install fonts-dejavu-core, or set CUBETRAIN_FONT_DIR)");
    missing.emplace(std::string(name), true);
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open.emplace(std::move(key), font);
  return font;
}

}  // namespace engine
