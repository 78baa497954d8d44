/*
 * Turns queued input events into one frame's picture of touches, primary pointer, keys and typed
 * text. BeginFrame first ages last frame's state, then goes through the events held back earlier,
 * followed by the newly due ones. MustWait decides whether an event is applied now or kept for the
 * next frame. Applying an event records the finger or key that changed, and MustWait reads those
 * records for the events behind it, so events must be judged and applied one at a time, in order.
 * The const lookups only read the result.
 */
#include "engine/input/input_system.hpp"

#include "engine/input/replay_tap.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine(engine) {
  // A frame's fingers and events fit in this room: touching during a match never grows it.
  due.reserve(ROOM);
  waiting.reserve(ROOM);
  fresh.reserve(ROOM);
  touches.reserve(ROOM);
  ignored.reserve(ROOM);
  changed.reserve(ROOM);
}


InputSystem& InputSystem::Of(Engine& engine) {
  return engine.FindOrAddSubsystem<InputSystem>(engine);
}

const Touch& InputSystem::TouchAt(std::size_t index) const {
  if (index >= touches.size())
    throw std::out_of_range("InputSystem::TouchAt: touch " + std::to_string(index) + " asked for, " +
                            std::to_string(touches.size()) + " touches this frame");
  return touches[index];
}

const Touch* InputSystem::FindTouch(int id) const {
  for (const Touch& t : touches)
    if (t.id == id) return &t;
  return nullptr;
}

// The same search as FindTouch, but writable. An id has at most one entry, because a press that
// follows a lift in the same frame waits until StartFrame has dropped the old entry. The touch
// found may have lifted this frame, so callers also check IsDown.
Touch* InputSystem::Find(int id) {
  for (Touch& t : touches)
    if (t.id == id) return &t;
  return nullptr;
}

const Touch* InputSystem::PrimaryTouch() const { return primaryId ? FindTouch(*primaryId) : nullptr; }

bool InputSystem::IsIgnored(int id) const { return std::find(ignored.begin(), ignored.end(), id) != ignored.end(); }

int InputSystem::TouchIdOf(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseUp:
      return MOUSE_TOUCH_ID;
    default:
      return event.touchId;
  }
}

bool InputSystem::IsKeyboard(const InputEvent& event) {
  return event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp ||
         event.kind == InputEvent::Kind::Text;
}

void InputSystem::BeginFrame() {
  StartFrame();
  // Emptied before the swap, so `waiting` starts the frame empty and the two vectors trade
  // storage.
  due.clear();
  due.swap(waiting);  // what was held back last frame goes first
  if (tap) {
    // The tap sees only what is new this frame: held-back events were seen before.
    fresh.clear();
    queue.TakeDue(engine.GetClock().FrameCount(), fresh);
    const Clock& clock = engine.GetClock();
    tap->OnFrame(clock.FrameRealSeconds(), clock.TickSeconds(), fresh);
    for (InputEvent& event : fresh) due.push_back(std::move(event));
  } else {
    queue.TakeDue(engine.GetClock().FrameCount(), due);
  }
  bool keyboardWaiting = false;
  // If press, move, lift and press of one finger arrive together, this frame applies the press and
  // move, the next applies the lift, and the one after applies the second press.
  for (InputEvent& event : due) {
    if (MustWait(event, keyboardWaiting)) {
      keyboardWaiting = keyboardWaiting || IsKeyboard(event);
      waiting.push_back(std::move(event));
    } else {
      Apply(event);
    }
  }
  // Read after all events are applied, so held is already true in the frame of the press and false
  // in the frame of the lift.
  const Touch* primary = PrimaryTouch();
  primaryHeld = primary && primary->IsDown();
}

void InputSystem::StartFrame() {
  // A lifted touch stays listed for the frame of its lift and is dropped here, before the phases
  // are reset.
  std::erase_if(touches, [](const Touch& t) { return !t.IsDown(); });
  for (Touch& t : touches) {
    t.phase = TouchStage::Resting;
    t.delta = glm::vec2(0.0f);
  }
  // A stale id would make a later finger that reuses it primary, even if another finger was
  // already down.
  if (primaryId && !FindTouch(*primaryId)) primaryId.reset();
  primaryDown = primaryUp = false;
  // `keysHeld` is left alone: it carries over from frame to frame until a key up clears it.
  keysDown.reset();
  keysUp.reset();
  keysChanged.reset();
  typing.clear();
  changed.clear();
}

// One change of phase per finger and per key a frame; what would be a second change
// (a lift right after the press, a press right after a lift) waits for the next frame,
// and so does everything after it in the same finger's or the keyboard's stream.
bool InputSystem::MustWait(const InputEvent& event, bool keyboardWaiting) const {
  if (IsKeyboard(event)) {
    if (keyboardWaiting) return true;
    if (event.kind == InputEvent::Kind::Text) return false;
    const std::size_t k = Index(event.key);
    if (!keysChanged.test(k)) return false;
    // Only an event that would flip the key again waits. A repeat of a key pressed this frame
    // passes and still reaches `typing`.
    return event.kind == InputEvent::Kind::KeyUp ? keysHeld.test(k) : !keysHeld.test(k);
  }
  const int id = TouchIdOf(event);
  // This holds back moves too; otherwise a move that follows a waiting press would overtake it.
  for (const InputEvent& held : waiting)
    if (!IsKeyboard(held) && TouchIdOf(held) == id) return true;
  const bool phaseChange = event.kind == InputEvent::Kind::TouchDown || event.kind == InputEvent::Kind::MouseDown ||
                           event.kind == InputEvent::Kind::TouchUp || event.kind == InputEvent::Kind::MouseUp ||
                           event.kind == InputEvent::Kind::TouchCancel;
  return phaseChange && std::find(changed.begin(), changed.end(), id) != changed.end();
}

void InputSystem::Apply(InputEvent& event) {
  const int id = TouchIdOf(event);
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::MouseDown:
      TouchDown(id, event.position);
      break;
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::MouseMove:
      TouchMove(id, event.position);
      break;
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::MouseUp:
      TouchLift(id, event.position, false);
      break;
    case InputEvent::Kind::TouchCancel:
      TouchLift(id, event.position, true);
      break;
    case InputEvent::Kind::KeyDown:
      KeyEvent(event.key, true);
      break;
    case InputEvent::Kind::KeyUp:
      KeyEvent(event.key, false);
      break;
    case InputEvent::Kind::Text:
      if (!event.text.empty()) typing.push_back({Key::Unknown, std::move(event.text)});
      break;
  }
}

void InputSystem::TouchDown(int id, glm::vec2 at) {
  if (IsIgnored(id)) return;
  if (Touch* already = Find(id); already && already->IsDown()) {
    TouchMove(id, at);  // a repeated press of a finger that is down is only where it is now
    return;
  }
  // Taken before the new touch is added, since that touch would count as down itself.
  const bool anyDown = std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.IsDown(); });
  if (anyDown && !multiTouch) {
    // An ignored finger is not put in `changed`, so its press and lift can both be used up in one
    // frame.
    ignored.push_back(id);
    return;
  }
  touches.push_back({id, TouchStage::Down, at, glm::vec2(0.0f), at});
  changed.push_back(id);
  if (!anyDown) {
    primaryId = id;
    primaryDown = true;
    pointerPosition = at;
    pointerSeen = true;
  }
}

void InputSystem::TouchMove(int id, glm::vec2 at) {
  Touch* t = Find(id);
  if (!t || !t->IsDown()) {
    // The mouse moving with its button up is a hover: it still shows where the pointer is.
    if (id == MOUSE_TOUCH_ID && !IsIgnored(id) && !PrimaryTouch()) {
      pointerPosition = at;
      pointerSeen = true;
    }
    return;
  }
  if (at == t->position) return;
  // Moves from x = 10 to 14 and then to 20 in one frame add 4 and 6, giving a delta of 10.
  t->delta += at - t->position;
  t->position = at;
  // A finger pressed this frame keeps its Down phase even if it also moves.
  if (t->phase == TouchStage::Resting) t->phase = TouchStage::Moving;
  if (primaryId == id) pointerPosition = at;
}

void InputSystem::TouchLift(int id, glm::vec2 at, bool cancelled) {
  if (auto it = std::find(ignored.begin(), ignored.end(), id); it != ignored.end()) {
    ignored.erase(it);
    return;
  }
  Touch* t = Find(id);
  if (!t || !t->IsDown()) return;
  // A cancel's position is not used; the touch ends where it was last seen.
  if (!cancelled) {
    t->delta += at - t->position;
    t->position = at;
  }
  t->phase = cancelled ? TouchStage::Lost : TouchStage::Up;
  changed.push_back(id);
  // `primaryId` stays set until the next StartFrame, so PrimaryTouch still finds the finger in its
  // lift frame.
  if (primaryId == id) {
    primaryUp = true;
    pointerPosition = t->position;
  }
}

void InputSystem::KeyEvent(Key key, bool down) {
  const std::size_t k = Index(key);
  if (key == Key::Unknown || k >= keysHeld.size()) return;
  if (down) {
    // A repeat changes no key state, but it is still added to `typing` below.
    if (!keysHeld.test(k)) {
      keysDown.set(k);
      keysHeld.set(k);
      keysChanged.set(k);
    }
    typing.push_back({key, {}});
  } else if (keysHeld.test(k)) {
    keysUp.set(k);
    keysHeld.reset(k);
    keysChanged.set(k);
  }
}

}  // namespace engine
