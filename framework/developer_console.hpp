#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quilnar {

/// The developers' on-screen console: the engine log's latest lines over a one-line box in
/// which a developer types a named command with its arguments ("coin 500") and presses
/// Return. Exists only where a scene creates it (the match controller does, for the
/// developer name). Main thread only; its log copy is bounded to MAX_LINES.
class DeveloperConsole : public engine::Component {
 public:
  static constexpr std::size_t MAX_LINES = 40;

  /// A command's handler gets the words after the command's name (exactly `arguments` of them).
  using Handler = std::function<void(const std::vector<std::string>& arguments)>;
  struct Command {
    std::string description;
    int arguments = 0;
    Handler run;
  };

  /// Adds (or replaces) the command `name`.
  void RegisterCommand(std::string name, std::string description, int arguments, Handler run);
  /// The command `name`, or nullptr.
  const Command* FindCommand(std::string_view name) const;
  /// Runs one typed line: its first word names the command, the others are its arguments.
  /// An empty line does nothing; an unknown command, a wrong number of arguments or a
  /// handler's failure is written to the console (and the log) naming the command.
  /// Returns whether a command ran to its end.
  bool Execute(std::string_view line);

  /// The lines shown, oldest first: what the log wrote while the console lived (its own
  /// answers included), read every frame whether or not the log is switched on.
  const std::deque<std::string>& Lines() const { return lines; }
  /// Writes a line of the console's own (through the log; shown from the next frame).
  static void Print(std::string line);

  /// The whole number in `word`, or nothing when it is not one (sign allowed, no spaces).
  static std::optional<long long> ParseWhole(std::string_view word);

  engine::TextInput* Input() const { return input.Get(); }
  engine::Text* LogLabel() const { return logLabel.Get(); }

 protected:
  void Created() override;
  void Frame() override;

 private:
  void MakePanel();
  void Submit(const std::string& typed);
  void ShowLines();

  std::map<std::string, Command, std::less<>> commands;
  std::deque<std::string> lines;
  // Reads what the log writes while the console lives; drained every frame.
  std::unique_ptr<engine::LogCapture> capture;
  engine::Ref<engine::Text> logLabel;
  engine::Ref<engine::TextInput> input;
  bool linesChanged = false;
};

}  // namespace Quilnar
