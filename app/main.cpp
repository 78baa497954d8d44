#include "engine/core/engine.hpp"
#include "engine/core/headless_driver.hpp"
#include "engine/core/log.hpp"

#include <iostream>

int main() {
  engine::Engine e;
  engine::HeadlessDriver(e).RunFrames(10);
  std::cout << "ran " << e.GetClock().FrameCount() << " frames\n";
}
