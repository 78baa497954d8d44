#pragma once

#include "engine/core/callback_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Text;
struct TypedInput;

/// A one-line text box. A click on it (on a raycast target of its object or below)
/// gives it the keyboard; typed text goes in at the caret, Backspace and Delete take
/// characters out, Left, Right, Home and End move the caret, and Return, Escape or a
/// press elsewhere end the edit. Lengths count characters (UTF-8 code points), not
/// bytes; control characters never go in.
class TextInput final : public Component {
 public:
  const std::string& Value() const { return value; }
  /// Sets the text, cut to the character limit, with the caret at its end. The change
  /// listeners hear of it when it changed and `notify` is set.
  void SetValue(std::string text, bool notify = true);

  /// Most characters the text may hold; 0 (default) for no limit. A lower limit cuts the text.
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int limit);

  /// Called with the new text after every change.
  CallbackList<const std::string&>& OnChange() { return onChange; }
  /// Called with the text when an edit ends.
  CallbackList<const std::string&>& OnEndEdit() { return onEndEdit; }

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  bool IsFocused() const { return focused; }
  /// Takes the keyboard (the input that had it ends its edit). Refused when not interactable.
  void Focus();
  /// Gives the keyboard back and calls the end-edit listeners; nothing when not focused.
  void EndEdit();
  /// The caret's place, in characters from the start.
  std::size_t Caret() const { return caret; }

  /// The label that shows the text (its mark-up reading is switched off) and the one
  /// shown instead while the text is empty; either may be nullptr.
  void SetLabel(Text* label);
  void SetPlaceholder(Text* placeholder);

 protected:
  void Disabled() override;

 private:
  friend class UiSystem;
  void HandleTyping(const std::vector<TypedInput>& typed);
  bool Insert(const std::string& text);
  void Changed();
  void ShowValue();

  std::string value;
  std::size_t caret = 0;
  int characterLimit = 0;
  bool focused = false;
  bool interactable = true;
  Ref<Text> label;
  Ref<Text> placeholder;
  CallbackList<const std::string&> onChange{"text input change"};
  CallbackList<const std::string&> onEndEdit{"text input end edit"};
};

}  // namespace engine
