/*
 * Turns a text script into a list of steps and plays them into SDL's event queue. Load reads the
 * whole file and hands it to Parse, which splits it into lines and words and throws at the first
 * line it cannot accept, so a half-read script is never returned. PushDue then walks the steps
 * with a cursor as frames go by, and Push builds the SDL event for each; the button state left by
 * a down or up carries over to later moves.
 */
#include "engine/window/input_script.hpp"

#include "engine/window/window_events.hpp"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// The views point into the caller's text, so they last only as long as it does. A carriage return
// counts as a space, which lets files with CRLF line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// No window is larger than this many points on a side, so a point or size beyond it is a
// typing error, not a place; it also keeps every point well inside an int.
constexpr int LARGEST_WINDOW = 16384;

// from_chars reads "inf" and "nan" as floats too, so a word that parsed may still be no point.
bool InWindow(float at) { return std::isfinite(at) && at >= 0.0f && at <= static_cast<float>(LARGEST_WINDOW); }

template <class T>
bool Read(std::string_view word, T& value) {
  // The whole word must be used up: "12px" stops at the 'p' and is refused, as is "-1" for the
  // unsigned frame.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc{} && end == word.data() + word.size();
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the input script " + file.string());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string());
}

InputScript InputScript::Parse(std::string_view text, const std::string& name) {
  InputScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::vector<std::string_view> w = Words(text.substr(0, end));
    text = end < text.size() ? text.substr(end + 1) : std::string_view{};
    // Counted before blank and comment lines are skipped, so a message gives the line number an
    // editor shows.
    ++lineNumber;
    if (w.empty() || w[0].front() == '#') continue;
    const auto fail = [&](const std::string& what) {
      throw std::runtime_error("input script " + name + " line " + std::to_string(lineNumber) + ": " + what);
    };
    Step step;
    if (!Read(w[0], step.frame)) fail("'" + std::string(w[0]) + "' is not a frame number");
    // Equal frames are fine and play in script order. PushDue stops at the first step not yet due,
    // so a lower frame further down would be held up behind a higher one.
    if (!script.steps.empty() && step.frame < script.steps.back().frame) fail("the frames go down");
    const std::string_view kind = w.size() > 1 ? w[1] : std::string_view{};
    const bool pointer = kind == "down" || kind == "move" || kind == "up";
    if (pointer) {
      step.kind = kind == "down" ? Step::Kind::Down : kind == "move" ? Step::Kind::Move : Step::Kind::Up;
      if (w.size() != 4 || !Read(w[2], step.at.x) || !Read(w[3], step.at.y) || !InWindow(step.at.x) ||
          !InWindow(step.at.y))
        fail("'" + std::string(kind) + "' needs a window point X Y (two numbers from 0 to " +
             std::to_string(LARGEST_WINDOW) + ")");
    } else if (kind == "resize") {
      step.kind = Step::Kind::Resize;
      int width = 0, height = 0;
      if (w.size() != 4 || !Read(w[2], width) || !Read(w[3], height) || width < 1 || height < 1 ||
          width > LARGEST_WINDOW || height > LARGEST_WINDOW)
        fail("'resize' needs a size W H (two whole numbers of points from 1 to " + std::to_string(LARGEST_WINDOW) +
             ")");
      // Whole numbers up to 16384 fit a float exactly, so Push gets the same size back.
      step.at = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    } else if ((kind == "back" || kind == "quit") && w.size() == 2) {
      step.kind = kind == "back" ? Step::Kind::Back : Step::Kind::Quit;
    } else {
      fail("expected 'down X Y', 'move X Y', 'up X Y', 'back', 'resize W H' or 'quit' after the frame");
    }
    script.steps.push_back(step);
  }
  return script;
}

// Steps whose frame has already gone by still go out: with 7 frames run, those at 5 and 7 are
// pushed and one at 8 waits.
void InputScript::PushDue(std::uint64_t framesRun, std::uint32_t windowId) {
  while (next < steps.size() && steps[next].frame <= framesRun) Push(steps[next++], windowId);
}

void InputScript::Push(const Step& step, std::uint32_t windowId) {
  SDL_Event e{};
  // The cast drops the fraction: 10.9 becomes 10.
  const int x = static_cast<int>(step.at.x);
  const int y = static_cast<int>(step.at.y);
  switch (step.kind) {
    case Step::Kind::Down:
    case Step::Kind::Up:
      held = step.kind == Step::Kind::Down;
      e.type = held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = windowId;
      e.button.which = WindowEvents::SCRIPTED_MOUSE;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = held ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      break;
    case Step::Kind::Move:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = windowId;
      e.motion.which = WindowEvents::SCRIPTED_MOUSE;
      e.motion.state = held ? SDL_BUTTON_LMASK : 0;
      e.motion.x = x;
      e.motion.y = y;
      break;
    case Step::Kind::Back:
      e.type = SDL_KEYDOWN;
      e.key.windowID = windowId;
      e.key.state = SDL_PRESSED;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      e.key.keysym.sym = SDLK_ESCAPE;
      // SDL copies the event into its queue, so the same struct can be turned into the release,
      // which the push at the end sends.
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      break;
    case Step::Kind::Resize:
      // The window system answers with the window's own size events, as for a person's drag.
      if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_SetWindowSize(window, x, y);
      return;
    case Step::Kind::Quit:
      e.type = SDL_QUIT;
      break;
  }
  SDL_PushEvent(&e);
}

}  // namespace engine
