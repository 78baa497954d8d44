/*
 * Builds a label's coloured runs on demand: setters only store values, and Runs compares them with
 * copies kept from the last parse.
 */
#include "engine/ui/text.hpp"

namespace engine {

const std::vector<TextRun>& Text::Runs() const {
  if (parsedText != text || parsedColor != GetColor() || parsedRich != richText) {
    if (richText) {
      runs = ParseColorMarkup(text, GetColor());
    } else {
      runs.clear();
      // Empty text gives no run, as with mark-up on.
      if (!text.empty()) runs.push_back({text, GetColor()});
    }
    parsedText = text;
    parsedColor = GetColor();
    parsedRich = richText;
  }
  return runs;
}

std::string Text::ShownText() const {
  std::string shown;
  for (const TextRun& run : Runs()) shown += run.text;
  return shown;
}

}  // namespace engine
