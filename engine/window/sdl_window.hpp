#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace engine {

class GlContext;

/// How the game's window opens.
struct WindowDefinition {
  std::string title = "Cube Train";
  int width = 540;    ///< points (a high-DPI screen gives more pixels)
  int height = 960;   ///< portrait, like the phone the game is made for
  bool resizable = true;
  bool vsync = true;
  int multisamples = 4;  ///< samples per pixel for smooth edges; 0 or 1: none
};

/// The window could not open because there is no display to open it on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The game's SDL window with its OpenGL 3.3 core context, high-DPI aware. Opening it
/// starts SDL's video; closing it (the destructor) ends both. One per process.
class SdlWindow {
 public:
  /// Throws `NoDisplayError` when there is no display (its message names the ways out),
  /// std::runtime_error for other failures, naming what failed.
  explicit SdlWindow(const WindowDefinition& def = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// The window's size in points (what SDL's mouse positions count in).
  glm::ivec2 PointSize() const;
  /// The drawable's size in pixels (what the engine's screen counts in).
  glm::ivec2 PixelSize() const;
  bool IsMinimized() const;
  /// SDL's id of the window (what its events carry).
  std::uint32_t Id() const;
  GlContext& Context() { return *context; }
  SDL_Window* Native() const { return window; }
  void Swap();

 private:
  SDL_Window* window = nullptr;
  std::unique_ptr<GlContext> context;
};

}  // namespace engine
