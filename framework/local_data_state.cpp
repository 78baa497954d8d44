/*
 * Finds or creates the save state held by an engine and builds its cipher on first need.
 */
#include "framework/local_data_state.hpp"

#include "engine/core/engine.hpp"
#include "framework/bao_mat.hpp"
#include "framework/key.hpp"

namespace Quilnar {

LocalDataState::LocalDataState(engine::Engine& owner) : engine(&owner) {}

// Defined here, where BaoMat is a complete type, as the deleter of the unique_ptr requires.
LocalDataState::~LocalDataState() = default;

LocalDataState& LocalDataState::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<LocalDataState>(engine);
}

LocalDataState& LocalDataState::Current() { return Of(engine::Engine::Current()); }

BaoMat& LocalDataState::Cipher() {
  // If reading the settings throws, cipher stays empty and the next call tries again.
  if (!cipher) cipher = std::make_unique<BaoMat>(Key::FromBuildSettings(engine->GetBuildSettings()));
  return *cipher;
}

}  // namespace Quilnar
