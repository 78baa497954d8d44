/*
 * Edits a one-line UTF-8 string and keeps the labels that show it in step. The caret and the limit
 * count characters while the string is stored as bytes, so edits go through the counting helpers
 * to find their byte offsets. UiSystem records which box has the keyboard and passes typed input
 * to HandleTyping, which edits the value, refreshes the labels and then calls the change
 * listeners. Focus and EndEdit update both that record and the box's own flag.
 */
#include "engine/ui/text_input.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so "é" (C3 A9) counts as
// one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountChars(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte offset of character `index` (the end when past it).
std::size_t ByteOffset(const std::string& s, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // For "éa" and index 1 the walk counts C3, skips A9 and returns 2, so a cut or insertion never
    // splits a character.
    if (IsContinuation(s[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return s.size();
}

// Keeps the first `limit` characters.
void CutTo(std::string& s, std::size_t limit) { s.resize(ByteOffset(s, limit)); }

std::string WithoutControls(const std::string& text) {
  std::string kept;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of multi-byte characters are 0x80 or above and pass; newlines and tabs are dropped.
    if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
  }
  return kept;
}

}  // namespace

void TextInput::SetValue(std::string text, bool notify) {
  text = WithoutControls(text);
  if (characterLimit > 0) CutTo(text, static_cast<std::size_t>(characterLimit));
  // Compared after filtering and cutting, and before the move below empties `text`.
  const bool changed = text != value;
  value = std::move(text);
  caret = CountChars(value);
  ShowValue();
  if (changed && notify) Changed();
}

void TextInput::SetCharacterLimit(int limit) {
  characterLimit = std::max(limit, 0);
  if (characterLimit > 0 && CountChars(value) > static_cast<std::size_t>(characterLimit))
    SetValue(value);  // cuts it and tells the listeners
}

void TextInput::Focus() {
  // A box that already has the keyboard returns here, so its caret stays where it is.
  if (focused || !interactable || !TakesPart()) return;
  UiSystem& ui = UiSystem::Of(GetEngine());
  if (TextInput* other = ui.FocusedInput(); other && other != this) other->EndEdit();
  ui.SetFocus(this);
  focused = true;
  caret = CountChars(value);
}

void TextInput::EndEdit() {
  if (!focused) return;
  // Cleared before the listeners run, so one that calls EndEdit again returns at once.
  focused = false;
  if (UiSystem* ui = GetEngine().FindSubsystem<UiSystem>(); ui && ui->FocusedInput() == this) ui->SetFocus(nullptr);
  onEndEdit.Invoke(value);
}

void TextInput::Disabled() { EndEdit(); }

void TextInput::SetLabel(Text* newLabel) {
  label = newLabel;
  if (newLabel) newLabel->SetRichText(false);  // typed "<" stays a "<"
  ShowValue();
}

void TextInput::SetPlaceholder(Text* newPlaceholder) {
  placeholder = newPlaceholder;
  ShowValue();
}

void TextInput::ShowValue() {
  if (Text* shown = label.Get()) shown->SetText(value);
  if (Text* hint = placeholder.Get()) hint->Object().SetOn(value.empty());
}

void TextInput::Changed() { onChange.Invoke(value); }

bool TextInput::Insert(const std::string& typed) {
  std::string piece = WithoutControls(typed);
  if (characterLimit > 0) {
    const std::size_t have = CountChars(value);
    // With a limit of 5 and 3 characters held, room is 2 and "abc" goes in as "ab"; a full box
    // takes nothing.
    const std::size_t room = have < static_cast<std::size_t>(characterLimit)
                                 ? static_cast<std::size_t>(characterLimit) - have
                                 : 0;
    CutTo(piece, room);
  }
  if (piece.empty()) return false;
  value.insert(ByteOffset(value, caret), piece);
  caret += CountChars(piece);
  return true;
}

void TextInput::HandleTyping(const std::vector<TypedInput>& typed) {
  const Ref<TextInput> self(this);
  for (const TypedInput& input : typed) {
    if (!self || !focused) return;  // a listener destroyed the box or ended the edit
    const std::size_t length = CountChars(value);
    bool changed = false;
    switch (input.key) {
      case Key::Unknown:
        changed = Insert(input.text);
        break;
      case Key::Backspace:
        if (caret > 0) {
          // The difference of the two offsets is the character's byte length: in "aé" with the
          // caret at 2 they are 1 and 3, so two bytes go.
          const std::size_t from = ByteOffset(value, caret - 1);
          value.erase(from, ByteOffset(value, caret) - from);
          --caret;
          changed = true;
        }
        break;
      case Key::Delete:
        if (caret < length) {
          const std::size_t from = ByteOffset(value, caret);
          value.erase(from, ByteOffset(value, caret + 1) - from);
          changed = true;
        }
        break;
      case Key::Left:
        caret = caret > 0 ? caret - 1 : 0;
        break;
      case Key::Right:
        caret = std::min(caret + 1, length);
        break;
      case Key::Home:
        caret = 0;
        break;
      case Key::End:
        caret = length;
        break;
      case Key::Return:
      case Key::Escape:
        // Input left in the batch is dropped, and no member is touched afterwards because an
        // end-edit listener may have destroyed the box.
        EndEdit();
        return;
      default:
        break;
    }
    if (changed) {
      ShowValue();
      Changed();
    }
  }
}

}  // namespace engine
