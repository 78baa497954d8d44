#pragma once

namespace app {

/// `cubetrain simulate ...`: the balance simulator. `argv[0]` is "simulate". Plays the asked
/// matches, each in its own process of this program, and writes the report; `simulate merge`
/// joins the reports of shards. Returns the exit code (2 for a bad command line).
int RunSimulate(int argc, const char* const* argv);

}  // namespace app
