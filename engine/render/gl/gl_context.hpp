#pragma once

#include <string>

struct SDL_Window;

namespace engine {

/// The OpenGL 3.3 core context of a window, made current on creation and deleted with
/// the object. Call `RequestAttributes` before the window is created. The shaders keep to
/// what OpenGL ES 3.0 also has, so the same drawing code can run on phones.
class GlContext {
 public:
  /// Asks SDL for a 3.3 core, double-buffered context with a depth buffer and, above 1,
  /// that many samples per pixel (smooth edges; costly on a software renderer).
  static void RequestAttributes(int multisamples);

  /// Throws std::runtime_error naming what failed (SDL's message included).
  /// `vsync` asks for an adaptive swap interval first, then a plain one.
  GlContext(SDL_Window* window, bool vsync);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  /// The version and renderer the driver reports, e.g. "4.5 (Core Profile) Mesa …, llvmpipe".
  const std::string& Description() const { return description; }
  bool HasVsync() const { return vsync; }
  void Swap();

 private:
  SDL_Window* window;
  void* context = nullptr;
  std::string description;
  bool vsync = false;
};

}  // namespace engine
