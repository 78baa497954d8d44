#include "engine/ui/ui_system.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/visual.hpp"

#include <algorithm>

namespace engine {
namespace {

// The element that takes a click of what was hit: the nearest button or text input on
// the hit object or above it. A switched-off or non-interactable one still takes it
// (and does nothing), so a press never falls through to a button behind.
Component* ClickTaker(SceneObject& hit) {
  for (SceneObject* o = &hit; o; o = o->Parent()) {
    if (Button* button = o->Find<Button>()) return button;
    if (TextInput* text = o->Find<TextInput>()) return text;
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : input(InputSystem::Of(engine)) {
  Screen::Of(engine);
  pointers.reserve(POINTER_ROOM);  // one per finger down: pressing never grows it
}

UiSystem& UiSystem::Of(Engine& engine) {
  // Made before it is added, so the input system (which it adds) reads its input first.
  return engine.FindOrAddSubsystem<UiSystem>(engine);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas again drops its old entry, so it is listed once and its new sequence number
  // puts it above others of equal draw order.
  RemoveCanvas(canvas);
  canvases.push_back({Ref<Canvas>(canvas), nextSequence++});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}

void UiSystem::SortCanvases() {
  // Dead entries must go first, because the comparison below dereferences both canvases.
  std::erase_if(canvases, [](const CanvasEntry& e) { return !e.canvas; });
  // Topmost first.
  std::sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    const int orderA = a.canvas->DrawOrder();
    const int orderB = b.canvas->DrawOrder();
    // On equal orders the later sequence wins: of two canvases with order 5 and sequences 2 and 7,
    // the one with 7 comes first.
    return orderA != orderB ? orderA > orderB : a.sequence > b.sequence;
  });
}

TextInput* UiSystem::FocusedInput() const { return focused.Get(); }

void UiSystem::SetFocus(TextInput* text) { focused = text; }

void UiSystem::UpdateLayout() {
  SortCanvases();
  for (const CanvasEntry& entry : canvases) {
    Canvas& canvas = *entry.canvas;
    if (!canvas.TakesPart()) continue;
    canvas.Refresh();
    LayOut(canvas.Object());
  }
}

// Parents before children, so each rectangle sees its parent's final size and place.
void UiSystem::LayOut(SceneObject& object) {
  if (!object.IsOnInTree() || object.IsDestroying()) return;
  if (SafeArea* area = object.Find<SafeArea>(); area && area->TakesPart()) area->Apply();
  if (UiRect* rect = object.Find<UiRect>()) rect->Sync();
  if (ScrollList* list = object.Find<ScrollList>(); list && list->TakesPart()) list->ApplyLayout();
  for (Transform* child : object.GetTransform().Children()) LayOut(child->Object());
}

Visual* UiSystem::TargetAt(glm::vec2 screen) {
  SortCanvases();
  for (const CanvasEntry& entry : canvases) {
    Canvas& canvas = *entry.canvas;
    if (!canvas.TakesPart()) continue;
    Visual* best = nullptr;
    FindTopmost(canvas.Object(), screen, best);
    if (best) return best;
  }
  return nullptr;
}

// Walks in drawing order; the last hit is the one on top.
void UiSystem::FindTopmost(SceneObject& object, glm::vec2 screen, Visual*& best) const {
  if (!object.IsOnInTree() || object.IsDestroying()) return;
  for (const auto& component : object.Components())
    if (auto* visual = dynamic_cast<Visual*>(component.get()); visual && visual->BlocksScreenPoint(screen))
      best = visual;
  if (ScrollList* list = object.Find<ScrollList>();
      list && list->TakesPart() && !UiRect::On(object).ContainsScreenPoint(screen))
    return;  // the list's window clips its entries
  for (Transform* child : object.GetTransform().Children()) FindTopmost(child->Object(), screen, best);
}

bool UiSystem::IsPointerOverInterface() {
  return input.HasPointerPosition() && IsOverInterface(input.PrimaryPosition());
}

void UiSystem::BeginFrame() {
  UpdateLayout();
  for (const Touch& touch : input.Touches()) {
    switch (touch.phase) {
      case TouchStage::Down:
        Press(touch.id, touch.position);
        break;
      case TouchStage::Moving:
        Move(touch.id, touch.position);
        break;
      case TouchStage::Resting:
        break;
      case TouchStage::Up:
        Release(touch.id, touch.position, false);
        break;
      case TouchStage::Lost:
        Release(touch.id, touch.position, true);
        break;
    }
  }
  TextInput* typingInto = focused.Get();
  if (typingInto && !typingInto->TakesPart()) {
    typingInto->EndEdit();
    typingInto = nullptr;
  }
  if (typingInto && !input.Typing().empty()) typingInto->HandleTyping(input.Typing());
}

UiSystem::Pointer* UiSystem::FindPointer(int touchId) {
  for (Pointer& p : pointers)
    if (p.touchId == touchId) return &p;
  return nullptr;
}

void UiSystem::LetGo(Pointer& pointer) {
  // Takes back the increment made in Press. The pointer's list stays set, so a drag that gave up
  // its click can go on scrolling.
  if (Button* button = pointer.button.Get()) --button->presses;
  pointer.button.Reset();
  pointer.input.Reset();
}

void UiSystem::Press(int touchId, glm::vec2 at) {
  if (Pointer* stale = FindPointer(touchId)) {  // a lift we never saw
    LetGo(*stale);
    std::erase_if(pointers, [touchId](const Pointer& p) { return p.touchId == touchId; });
  }
  Pointer pointer{touchId, nullptr, nullptr, nullptr, at, at, false};
  if (Visual* hit = TargetAt(at)) {
    Component* taker = ClickTaker(hit->Object());
    if (auto* button = dynamic_cast<Button*>(taker);
        button && button->IsInteractable() && button->TakesPart()) {
      pointer.button = button;
      ++button->presses;
    }
    if (auto* text = dynamic_cast<TextInput*>(taker); text && text->IsInteractable() && text->TakesPart())
      pointer.input = text;
    pointer.list = hit->Object().FindUpward<ScrollList>();
  }
  // A press anywhere but on the input being typed into ends its edit.
  if (TextInput* typing = focused.Get(); typing && typing != pointer.input.Get()) typing->EndEdit();
  pointers.push_back(pointer);
}

void UiSystem::Move(int touchId, glm::vec2 at) {
  Pointer* pointer = FindPointer(touchId);
  if (!pointer) return;
  ScrollList* list = pointer->list.Get();
  glm::vec2 from = pointer->last;
  if (list && !pointer->dragging && glm::distance(at, pointer->start) > DRAG_THRESHOLD) {
    pointer->dragging = true;
    from = pointer->start;  // the content keeps to the finger from where it went down
    LetGo(*pointer);        // a drag is no click
  }
  if (list && pointer->dragging && list->TakesPart()) {
    const UiRect& window = UiRect::On(list->Object());
    list->ScrollBy(window.ScreenToLocal(at) - window.ScreenToLocal(from));
  }
  pointer->last = at;
}

void UiSystem::Release(int touchId, glm::vec2 at, bool cancelled) {
  Pointer* found = FindPointer(touchId);
  if (!found) return;
  // Copied because the erase below leaves the found pointer referring to a removed or shifted
  // element.
  Pointer pointer = *found;
  std::erase_if(pointers, [touchId](const Pointer& p) { return p.touchId == touchId; });
  Button* button = pointer.button.Get();
  TextInput* text = pointer.input.Get();
  // Done before the early return, so a cancelled touch also stops counting as a press. After a
  // drag the button is already null, and nothing is subtracted twice.
  if (button) --button->presses;
  if (cancelled || pointer.dragging) return;
  // The lift is hit-tested afresh: a click needs the same element under both press and lift.
  // Sliding off a button and lifting elsewhere does nothing.
  Visual* hit = TargetAt(at);
  Component* taker = hit ? ClickTaker(hit->Object()) : nullptr;
  if (button && taker == button) button->Click();
  if (text && taker == text) text->Focus();
}

}  // namespace engine
