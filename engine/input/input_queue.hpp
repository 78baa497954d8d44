#pragma once

#include "engine/input/input_event.hpp"

#include <cstdint>
#include <vector>

namespace engine {

/// Input waiting to be read: the window's backend pushes what the system reported, and
/// headless runs and tests push scripted input for a given frame. The input system
/// takes the due events at the start of each frame, in the order they were pushed.
class InputQueue {
 public:
  /// "At the start of the next frame."
  static constexpr std::uint64_t NEXT_FRAME = 0;
  /// Events that may wait at once before the queue grows (a script ahead of its frames).
  static constexpr std::size_t EVENT_ROOM = 64;

  InputQueue() { events.reserve(EVENT_ROOM); }

  /// Queues `event` for the frame whose number (`Clock::FrameCount`, 1 for the first
  /// frame) is `frame`; a frame that has already begun means the next one.
  void Push(InputEvent event, std::uint64_t frame = NEXT_FRAME);
  /// Finger `touchId` goes down at `at` on the next frame and lifts on the frame after.
  void Tap(glm::vec2 at, int touchId = 0);
  /// A key goes down on the next frame and up on the frame after.
  void PressKey(Key key);
  /// `text` is typed on the next frame.
  void Type(std::string text);

  bool Empty() const { return events.empty(); }
  std::size_t Size() const { return events.size(); }
  void Clear() { events.clear(); }

  /// Moves the events due by `frame` to the end of `out`, in push order.
  void TakeDue(std::uint64_t frame, std::vector<InputEvent>& out);

 private:
  struct Scheduled {
    std::uint64_t frame;
    InputEvent event;
  };
  std::vector<Scheduled> events;
};

}  // namespace engine
