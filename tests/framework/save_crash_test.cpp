#include "framework/local_data_state.hpp"
#include "framework/save_file.hpp"
#include "tests/framework/save_store_fixture.hpp"
#include "tests/framework/save_test_record.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Quilnar::LocalDataState;
using Quilnar::WriteStep;
using test::SaveTestRecord;

// Big enough that the record file goes out in several writes.
std::string PayloadFor(std::int64_t coin) {
  return std::string(2 * Quilnar::SaveFile::WRITE_CHUNK_BYTES + 100, static_cast<char>('a' + coin % 26));
}

void SaveCoins(std::int64_t coin) {
  SaveTestRecord& r = SaveTestRecord::Cache();
  r.coin = coin;
  r.payload = PayloadFor(coin);
  r.Save();
}

class SaveCrashTest : public test::SaveStoreFixture {};

// A child process saves and is killed just before one step of the save's writes (record
// file, then sequence file: open, each write, fsync, close, rename, folder fsync), for
// every step, many times over; each restart must load the record from before the save
// or the one it was writing, never a fresh one.
TEST_F(SaveCrashTest, AKilledSaveLeavesThePreviousOrTheNewRecord) {
  constexpr int ROUNDS = 8;
  SaveCoins(1);
  int steps = 0;
  LocalDataState::Current().SetWriteHook([&steps](WriteStep, const std::filesystem::path&) { ++steps; });
  SaveCoins(2);
  LocalDataState::Current().SetWriteHook({});
  ASSERT_GE(steps, 14);  // at least 3 writes of the record and 1 of the sequence file

  std::int64_t previous = 2;
  int keptOld = 0, tookNew = 0, caughtUp = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    for (int killAt = 0; killAt <= steps; ++killAt) {
      Restart();
      SaveTestRecord::Cache();
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int seen = 0;
        LocalDataState::Current().SetWriteHook([&seen, killAt](WriteStep, const std::filesystem::path&) {
          if (seen++ == killAt) ::raise(SIGKILL);
        });
        SaveCoins(previous + 1);
        ::_exit(0);  // killAt == steps: the save ran to its end
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (killAt < steps)
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << killAt;
      else
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

      Restart();
      engine::LogCapture log;
      const SaveTestRecord& loaded = SaveTestRecord::Cache();
      ASSERT_TRUE(loaded.coin == previous || loaded.coin == previous + 1)
          << "round " << round << ", killed before step " << killAt << ": loaded " << loaded.coin << " after "
          << previous;
      ASSERT_EQ(loaded.payload, PayloadFor(loaded.coin));
      ASSERT_FALSE(log.Contains(engine::LogLevel::Error, "Save file")) << "killed before step " << killAt;
      caughtUp += log.Contains(engine::LogLevel::Warning, "one save ahead") ? 1 : 0;
      (loaded.coin == previous ? keptOld : tookNew) += 1;
      previous = loaded.coin;
    }
  }
  EXPECT_GT(keptOld, 0);
  EXPECT_GT(tookNew, 0);
  EXPECT_GT(caughtUp, 0);  // some kills fell between the record and the sequence file
}

}  // namespace
