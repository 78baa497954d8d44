#pragma once

namespace app {

/// This build's name, "VERSION+ID": ID is a digest of the game's code and shipped data made
/// when the build was, so it changes with them even when the version does not. Never null;
/// a static string.
const char* BuildIdentity();

}  // namespace app
