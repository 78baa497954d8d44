#include "framework/developer_console.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_rect.hpp"

#include <algorithm>
#include <charconv>
#include <exception>

namespace Quilnar {
namespace {

constexpr float LINE_HEIGHT = 22.0f;
constexpr float INPUT_HEIGHT = 40.0f;
constexpr float PANEL_MARGIN = 10.0f;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > i) words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

engine::UiRect& BottomStrip(engine::SceneObject& object, float bottom, float height) {
  engine::UiRect& rect = engine::UiRect::On(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetAnchoredPosition({PANEL_MARGIN, bottom});
  rect.SetSizeOffset({-2.0f * PANEL_MARGIN, height});
  return rect;
}

}  // namespace

void DeveloperConsole::RegisterCommand(std::string name, std::string description, int arguments, Handler run) {
  commands[std::move(name)] = Command{std::move(description), std::max(arguments, 0), std::move(run)};
}

const DeveloperConsole::Command* DeveloperConsole::FindCommand(std::string_view name) const {
  const auto it = commands.find(name);
  return it == commands.end() ? nullptr : &it->second;
}

std::optional<long long> DeveloperConsole::ParseWhole(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool DeveloperConsole::Execute(std::string_view line) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) return false;
  Print("> " + std::string(line));
  const std::string name = words.front();
  words.erase(words.begin());
  const Command* command = FindCommand(name);
  if (!command) {
    Print("Unknown command \"" + name + "\"");
    return false;
  }
  if (static_cast<int>(words.size()) != command->arguments) {
    Print("Command \"" + name + "\" takes " + std::to_string(command->arguments) + " argument(s), got " +
          std::to_string(words.size()));
    return false;
  }
  try {
    if (command->run) command->run(words);
    return true;
  } catch (const std::exception& e) {
    Print("Command \"" + name + "\" failed: " + e.what());
    return false;
  }
}

// Through the log, which the console reads back whether or not it is switched on.
void DeveloperConsole::Print(std::string line) { engine::Log::Info(line); }

void DeveloperConsole::Created() {
  capture = std::make_unique<engine::LogCapture>();
  MakePanel();
}

void DeveloperConsole::Frame() {
  if (capture) {
    std::vector<engine::LogCapture::Line> fresh = capture->Take();
    if (!fresh.empty()) {
      for (engine::LogCapture::Line& l : fresh) lines.push_back(std::move(l.text));
      while (lines.size() > MAX_LINES) lines.pop_front();
      linesChanged = true;
    }
  }
  if (linesChanged) ShowLines();
}

void DeveloperConsole::ShowLines() {
  linesChanged = false;
  engine::Text* label = logLabel.Get();
  if (!label) return;
  std::string text;
  for (const std::string& l : lines) (text += l) += '\n';
  label->SetText(std::move(text));
}

// A canvas of its own, one canvas unit per screen pixel, drawn over the game: the log
// above a typing line along the bottom of the screen.
void DeveloperConsole::MakePanel() {
  engine::Scene& scene = GetScene();
  engine::SceneObject& canvasObject = scene.CreateObject("DeveloperConsoleCanvas", &Object());
  auto& canvas = canvasObject.Add<engine::Canvas>();
  canvas.SetReferenceResolution(engine::Screen::Of(GetEngine()).Size());
  canvas.SetDrawOrder(999);

  engine::SceneObject& logObject = scene.CreateObject("ConsoleLog", &canvasObject);
  BottomStrip(logObject, PANEL_MARGIN + INPUT_HEIGHT, LINE_HEIGHT * static_cast<float>(MAX_LINES) / 2.0f);
  auto& logText = logObject.Add<engine::Text>();
  logText.SetFontSize(LINE_HEIGHT * 0.8f);
  logText.SetAlignment(engine::TextAlignment::BottomLeft);
  logText.SetRichText(true);  // the log's colour mark-up shows as colour
  logLabel = logText;

  engine::SceneObject& inputObject = scene.CreateObject("ConsoleInput", &canvasObject);
  BottomStrip(inputObject, PANEL_MARGIN, INPUT_HEIGHT);
  auto& back = inputObject.Add<engine::Image>();
  back.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  engine::SceneObject& typedObject = scene.CreateObject("ConsoleTyped", &inputObject);
  BottomStrip(typedObject, 0.0f, INPUT_HEIGHT);
  auto& typed = typedObject.Add<engine::Text>();
  typed.SetFontSize(INPUT_HEIGHT * 0.6f);
  typed.SetAlignment(engine::TextAlignment::Left);
  auto& box = inputObject.Add<engine::TextInput>();
  box.SetLabel(&typed);
  box.OnEndEdit().Add([self = engine::Ref<DeveloperConsole>(this)](const std::string& value) {
    if (DeveloperConsole* console = self.Get()) console->Submit(value);
  });
  input = box;
}

// An edit ends with Return, Escape or a press elsewhere; only Return runs the line.
void DeveloperConsole::Submit(const std::string& typed) {
  const auto& keys = engine::InputSystem::Of(GetEngine()).Typing();
  const bool entered =
      std::any_of(keys.begin(), keys.end(), [](const engine::TypedInput& k) { return k.key == engine::Key::Return; });
  if (!entered) return;
  const std::string line = typed;
  if (engine::TextInput* box = input.Get()) box->SetValue("", false);
  Execute(line);
}

}  // namespace Quilnar
