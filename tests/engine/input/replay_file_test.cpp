#include "engine/input/replay_file.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <functional>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A small recording whose values are awkward to keep: lengths that are no short
// decimal, text with newlines and spaces, a kept file of raw bytes.
engine::ReplayFile Sample() {
  engine::ReplayFile r;
  r.build = "1.2.3";
  r.seed = 18446744073709551615ull;
  r.screenWidth = 1080;
  r.screenHeight = 1920;
  r.settings = {{"mode", "survival"}, {"note", "two\nlines "}, {"empty", ""}};
  r.files = {{"profile/save.json", std::string("{\n}\0\xff", 5)}, {"empty.txt", ""}};
  r.frames.push_back({1.0 / 60.0, 1.0f / 60.0f, {}});
  r.frames.push_back({0.0173, 0.0f,
                      {engine::InputEvent::TouchDown(3, {540.25f, 0.1f}), engine::InputEvent::KeyDown(engine::Key::F5),
                       engine::InputEvent::Text("a b\nc")}});
  return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackBitForBit) {
  test::TempFolder folder;
  const engine::ReplayFile r = Sample();
  r.Write(folder.Path() / "r.replay");
  const engine::ReplayFile back = engine::ReplayFile::Read(folder.Path() / "r.replay", "1.2.3");
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.screenWidth, 1080);
  EXPECT_EQ(back.screenHeight, 1920);
  EXPECT_EQ(back.settings, r.settings);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].bytes, r.files[0].bytes);
  ASSERT_EQ(back.frames.size(), 2u);
  EXPECT_EQ(back.frames[0].realSeconds, 1.0 / 60.0);
  EXPECT_EQ(back.frames[1].realSeconds, 0.0173);
  ASSERT_EQ(back.frames[1].input.size(), 3u);
  const engine::InputEvent& down = back.frames[1].input[0];
  EXPECT_EQ(down.kind, engine::InputEvent::Kind::TouchDown);
  EXPECT_EQ(down.touchId, 3);
  EXPECT_EQ(down.position, glm::vec2(540.25f, 0.1f));
  EXPECT_EQ(back.frames[1].input[1].key, engine::Key::F5);
  EXPECT_EQ(back.frames[1].input[2].text, "a b\nc");
}

TEST(ReplayFileTest, AnotherBuildOrADamagedFileIsRefusedSayingWhich) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "r.replay";
  Sample().Write(file);
  const std::string good = Read(file);
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"another build", replace("build 1.2.3", "build 1.2.4"), "recorded by cubetrain 1.2.4; this is cubetrain 1.2.3"},
      {"another format", replace("cubetrain-replay 1", "cubetrain-replay 7"), "has format 7"},
      {"not a replay", "hello\n", "is not a replay file"},
      {"empty", "", "is not a replay file"},
      {"cut short", good.substr(0, good.size() / 2), "is cut short"},
      {"closing line cut", good.substr(0, good.size() - 3), "is cut short"},
      {"a byte changed", replace("survival", "survivaL"), "checksum does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(file, c.bytes);
    try {
      engine::ReplayFile::Read(file, "1.2.3");
      ADD_FAILURE() << "read without complaint";
    } catch (const engine::ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayFileTest, AFrameLengthNoClockGivesIsRefusedEvenWithAGoodChecksum) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "r.replay";
  for (const double length : {-0.5, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(length);
    engine::ReplayFile r = Sample();
    r.frames[1].realSeconds = length;
    r.Write(file);
    try {
      engine::ReplayFile::Read(file, "1.2.3");
      ADD_FAILURE() << "read without complaint";
    } catch (const engine::ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find("frame 2 has a length below 0 or without end"), std::string::npos)
          << e.what();
    }
  }
}

TEST(ReplayFileTest, KeptFilesComeBackInAFreshFolderAndNeverOutsideIt) {
  test::TempFolder from, to;
  std::filesystem::create_directories(from.Path() / "a" / "b");
  Put(from.Path() / "a" / "b" / "deep.bin", std::string("\0\1\2", 3));
  Put(from.Path() / "top.json", "{}");
  const std::vector<engine::KeptFile> kept = engine::ReplayFile::KeepFolder(from.Path());
  ASSERT_EQ(kept.size(), 2u);
  engine::ReplayFile::RestoreFolder(kept, to.Path());
  EXPECT_EQ(Read(to.Path() / "a" / "b" / "deep.bin"), std::string("\0\1\2", 3));
  EXPECT_EQ(Read(to.Path() / "top.json"), "{}");
  EXPECT_TRUE(engine::ReplayFile::KeepFolder(to.Path() / "missing").empty());
  EXPECT_THROW(engine::ReplayFile::RestoreFolder({{"../escape.txt", "x"}}, to.Path()), engine::ReplayError);
  EXPECT_FALSE(std::filesystem::exists(to.Path().parent_path() / "escape.txt"));
  EXPECT_THROW(engine::ReplayFile::RestoreFolder({{"top.json/inner.json", "x"}}, to.Path()), engine::ReplayError);
}

}  // namespace
