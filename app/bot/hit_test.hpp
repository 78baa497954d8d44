#pragma once

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace app {

/// True when a finger at the centre of `button` would press it: it takes part, can be
/// pressed, and the interface's hit test there answers its picture (nothing lies over it).
/// Brings the layout up to date first. Main thread only.
bool CanPress(engine::Engine& game, engine::Button& button);

}  // namespace app
