#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/subsystem.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Component;
class InputSystem;
class ScrollList;
class SceneObject;
class TextInput;
class Visual;

/// Runs the interface: at the start of every frame (after the input) it brings the
/// rectangles of every active canvas up to date, then hands the pointers to the
/// elements under them — clicks to buttons, focus to text inputs, drags to scrolling
/// lists — and typed text to the focused input. It also answers what lies under a
/// screen point.
///
/// What a pointer hits is the topmost raycast target under it: canvases with a higher
/// sort order first (of equal ones, the one switched on last), and within a canvas the
/// one drawn last (hierarchy order: later siblings and children over earlier ones).
/// Inactive objects and switched-off elements are never hit, nor entries of a
/// scrolling list outside its window.
class UiSystem final : public Subsystem {
 public:
  /// Pixels a press may move before it becomes a drag of the list under it.
  static constexpr float DRAG_THRESHOLD = 10.0f;

  explicit UiSystem(Engine& engine);
  /// The interface of `engine`, added on first use (with the input system and the screen).
  static UiSystem& Of(Engine& engine = Engine::Current());

  void BeginFrame() override;
  void Draw() override { UpdateLayout(); }

  /// Brings every rectangle of the active canvases up to date (safe areas, list layouts, anchors).
  void UpdateLayout();

  /// The topmost raycast target at a screen point (pixels), or nullptr.
  Visual* TargetAt(glm::vec2 screen);
  /// True when a raycast target of an active canvas lies under the screen point.
  bool IsOverInterface(glm::vec2 screen) { return TargetAt(screen) != nullptr; }
  /// True when the primary pointer (`InputSystem::PrimaryPosition`) is over the
  /// interface; false before any pointer was seen.
  bool IsPointerOverInterface();

  /// The text input that has the keyboard, or nullptr.
  TextInput* FocusedInput() const;

 private:
  friend class Canvas;
  friend class TextInput;

  struct CanvasEntry {
    Ref<Canvas> canvas;
    std::uint64_t sequence;
  };
  struct Pointer {
    int touchId;
    Ref<Button> button;
    Ref<TextInput> input;
    Ref<ScrollList> list;
    glm::vec2 start;
    glm::vec2 last;
    bool dragging;
  };

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void SetFocus(TextInput* input);
  void SortCanvases();
  void LayOut(SceneObject& object);
  void FindTopmost(SceneObject& object, glm::vec2 screen, Visual*& best) const;
  void Press(int touchId, glm::vec2 at);
  void Move(int touchId, glm::vec2 at);
  void Release(int touchId, glm::vec2 at, bool cancelled);
  Pointer* FindPointer(int touchId);
  static void LetGo(Pointer& pointer);

  InputSystem& input;
  std::vector<CanvasEntry> canvases;
  std::uint64_t nextSequence = 0;
  static constexpr std::size_t POINTER_ROOM = 16;
  std::vector<Pointer> pointers;
  Ref<TextInput> focused;
};

}  // namespace engine
