#include "engine/input/input_queue.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void InputQueue::Push(InputEvent event, std::uint64_t frame) { events.push_back({frame, std::move(event)}); }

void InputQueue::Tap(glm::vec2 at, int touchId) {
  // Both go in for the next frame: the input system keeps one finger's down and up
  // apart, so the lift arrives a frame after the press.
  Push(InputEvent::TouchDown(touchId, at));
  Push(InputEvent::TouchUp(touchId, at));
}

void InputQueue::PressKey(Key key) {
  Push(InputEvent::KeyDown(key));
  Push(InputEvent::KeyUp(key));
}

void InputQueue::Type(std::string text) { Push(InputEvent::Text(std::move(text))); }

void InputQueue::TakeDue(std::uint64_t frame, std::vector<InputEvent>& out) {
  auto due = [frame](const Scheduled& s) { return s.frame <= frame; };
  for (Scheduled& s : events)
    if (due(s)) out.push_back(std::move(s.event));
  std::erase_if(events, due);
}

}  // namespace engine
