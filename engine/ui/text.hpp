#pragma once

#include "engine/ui/text_markup.hpp"
#include "engine/ui/visual.hpp"

#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A label: text in its rectangle, in the label's colour except where colour mark-up
/// ("<color=#fcba03>GODLIKE</color>") says otherwise. Not a raycast target by default,
/// so a label never keeps a press from the button under it.
class Text final : public Visual {
 public:
  static constexpr float DEFAULT_FONT_SIZE = 40.0f;
  static constexpr const char* DEFAULT_FONT = "DejaVuSans";

  Text() : Visual(false) {}
  explicit Text(std::string text) : Visual(false), text(std::move(text)) {}

  /// The text as written, mark-up included.
  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  /// The runs the label draws: the text split by its mark-up, in the label's colour
  /// where none applies. With rich text off, one run of the text as written.
  const std::vector<TextRun>& Runs() const;
  /// What the label shows, without mark-up.
  std::string ShownText() const;

  /// Mark-up is read (default) or shown as written.
  bool RichText() const { return richText; }
  void SetRichText(bool on) { richText = on; }
  /// Font size in canvas units.
  float FontSize() const { return fontSize; }
  void SetFontSize(float size) { fontSize = size > 0.0f ? size : fontSize; }
  const std::string& Font() const { return font; }
  void SetFont(std::string name) { font = std::move(name); }
  TextAlignment Alignment() const { return alignment; }
  void SetAlignment(TextAlignment value) { alignment = value; }

 private:
  std::string text;
  std::string font = DEFAULT_FONT;
  float fontSize = DEFAULT_FONT_SIZE;
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;

  // The parsed runs, worked out again when the text, the colour or the switch changed.
  mutable std::vector<TextRun> runs;
  mutable std::string parsedText;
  mutable Color parsedColor{-1.0f};
  mutable bool parsedRich = false;
};

}  // namespace engine
