#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Input played into the window as its own events, so a test can play a match "by hand":
/// the presses, drags, back key and closing go through SDL's queue and the window's event
/// handling exactly as a person's would. One step a line, at a frame (frames run so far):
///
///     FRAME down X Y     the left button goes down at window point X,Y (top-left, points)
///     FRAME move X Y     the mouse moves there (held or not, as the last down or up left it)
///     FRAME up X Y       the button comes up there
///     FRAME back         the back key (Escape) is pressed and let go
///     FRAME resize W H   the window is resized to W x H points (as a person dragging its edge)
///     FRAME quit         the window is closed
///
/// FRAME counts the frames the window's loop has run. Blank lines and lines starting with
/// '#' are skipped; frames never go down.
class InputScript {
 public:
  struct Step {
    enum class Kind : std::uint8_t { Down, Move, Up, Back, Resize, Quit };
    std::uint64_t frame = 0;
    Kind kind = Kind::Move;
    glm::vec2 at{0.0f};  ///< a pointer's window point; a resize's new size
  };

  /// Reads `file`. Throws std::runtime_error naming the file and the line that is wrong.
  static InputScript Load(const std::filesystem::path& file);
  /// Reads a script from `text`; `name` says where it came from in a refusal.
  static InputScript Parse(std::string_view text, const std::string& name);

  /// Pushes onto SDL's event queue, for the window `windowId`, every step due once
  /// `framesRun` frames have run that was not pushed yet. Main thread, SDL's video up.
  void PushDue(std::uint64_t framesRun, std::uint32_t windowId);
  const std::vector<Step>& Steps() const { return steps; }
  bool Done() const { return next >= steps.size(); }

 private:
  void Push(const Step& step, std::uint32_t windowId);

  std::vector<Step> steps;
  std::size_t next = 0;
  bool held = false;
};

}  // namespace engine
