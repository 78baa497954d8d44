/*
 * Writes recordings with ReplayFile, reads them back, and checks that either the values are
 * identical or a ReplayError names what is wrong. Damaged files are made in two ways. Editing the
 * bytes of a good file tests the header, length and checksum checks, while writing a Sample() with
 * bad values, or closing a body with Sealed(), gives a matching checksum and so reaches the checks
 * on the values themselves. The last tests cover folders: keeping, restoring and digesting the
 * files inside them.
 */
#include "engine/input/replay_file.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps newlines and zero bytes as they are on disk. A file that cannot be opened
// reads as an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes can be read back on the next line. Folders are not created, so callers make them
// first.
void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// `body` (every line before the closing one) closed with its frame count and checksum, as
// the writer closes a file: a file changed this way passes its checksum.
std::string Sealed(const std::string& body, std::size_t frames) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : body) {
    // Without the cast a byte such as 0xff could be a negative char, and widening it would flip
    // the upper bits of the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char last[64];
  // The longest line is 4 + 20 + 1 + 16 + 1 characters and the closing zero, 43 in all, so 64 is
  // enough. The hash is padded to 16 digits.
  std::snprintf(last, sizeof last, "end %zu %016llx\n", frames, static_cast<unsigned long long>(hash));
  return body + last;
}

// A small recording whose values are awkward to keep: lengths that are no short
// decimal, text with newlines and spaces, a kept file of raw bytes.
engine::ReplayFile Sample() {
  engine::ReplayFile r;
  r.build = "1.2.3";
  // The largest 64-bit value: reading it through a signed number or a double would not give it
  // back.
  r.seed = 18446744073709551615ull;
  r.startTicks = 639'033'407'990'000'000;
  r.screenWidth = 1080;
  r.screenHeight = 1920;
  r.settings = {{"mode", "survival"}, {"note", "two\nlines "}, {"empty", ""}};
  // The length is passed because the text holds a zero byte, at which a plain C string would end
  // after three bytes.
  r.files = {{"profile/save.json", std::string("{\n}\0\xff", 5)}, {"empty.txt", ""}};
  using Kind = engine::WindowChange::Kind;
  // Several changes may follow the same frame, but the frame numbers must not go down nor pass the
  // number of frames, which is 2 here.
  r.changes = {{1, Kind::Background}, {1, Kind::Foreground}, {1, Kind::Resize, 600, 900}, {2, Kind::Quit}};
  r.frames.push_back({1.0 / 60.0, 1.0f / 60.0f, {}});
  // A frame may take real time and yet have a game length of 0, so 0 has to be accepted when read.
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
  EXPECT_EQ(back.startTicks, r.startTicks);
  EXPECT_EQ(back.screenWidth, 1080);
  EXPECT_EQ(back.screenHeight, 1920);
  EXPECT_EQ(back.settings, r.settings);
  EXPECT_EQ(back.changes, r.changes);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].bytes, r.files[0].bytes);
  ASSERT_EQ(back.frames.size(), 2u);
  // Compared exactly on purpose: 1/60 has no finite binary or decimal form, so a writer that
  // rounded it would fail here.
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
  // Edits a fresh copy of the good file, at the first match only, and leaves the old checksum in
  // place. The text looked for has to be there, or std::string::replace throws.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Searched from the end, because the closing line is the last one and the same letters could
  // also occur earlier.
  const std::string body = good.substr(0, good.rfind("end "));
  // The edits for another build and another format also break the checksum, yet the message must
  // name the build or format: those are checked first. The last case cuts out everything from the
  // start line up to the screen line and is sealed again for 2 frames, so that only the missing
  // line is left to complain about.
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"another build", replace("build 1.2.3", "build 1.2.4"), "recorded by cubetrain 1.2.4; this is cubetrain 1.2.3"},
      {"another format", replace("cubetrain-replay " + std::to_string(engine::ReplayFile::FORMAT), "cubetrain-replay 7"),
       "has format 7"},
      {"not a replay", "hello\n", "is not a replay file"},
      {"empty", "", "is not a replay file"},
      {"cut short", good.substr(0, good.size() / 2), "is cut short"},
      {"closing line cut", good.substr(0, good.size() - 3), "is cut short"},
      {"cut after its header line", good.substr(0, good.find('\n') + 1), "is cut short: its closing line is missing"},
      {"cut inside its header line", good.substr(0, 18), "is cut short: its closing line is missing"},
      {"a byte changed", replace("survival", "survivaL"), "checksum does not match"},
      {"no start time", Sealed(body.substr(0, body.find("start ")) + body.substr(body.find("screen ")), 2),
       "damaged at line 4: expected a 'start' line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(file, c.bytes);
    try {
      engine::ReplayFile::Read(file, "1.2.3");
      // Records the failure and goes on to the next case. An exception of another type is not
      // caught here and fails the whole test.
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
  // Each case spoils the second frame only. 2 to the power 1000 is finite, so it gets past the
  // test for endless lengths and must be caught by the one-day limit of 86400 seconds. The last
  // row has a good real length, which shows that the game length is checked by itself.
  const struct {
    double real;
    float game;
    const char* expected;
  } cases[] = {
      {-0.5, 0.0f, "frame 2 has a length below 0 or without end"},
      {std::numeric_limits<double>::infinity(), 0.0f, "frame 2 has a length below 0 or without end"},
      {std::nan(""), 0.0f, "frame 2 has a length below 0 or without end"},
      {std::ldexp(1.0, 1000), 0.0f, "frame 2 lasts longer than a day"},
      {std::ldexp(1.0, 40), 0.0f, "frame 2 lasts longer than a day"},
      {0.1, 86401.0f, "frame 2 lasts longer than a day"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.real);
    engine::ReplayFile r = Sample();
    // Index 1 is the "frame 2" of the messages, which count from 1. Write() stores the bad length
    // as it is; only Read() refuses it.
    r.frames[1].realSeconds = c.real;
    r.frames[1].gameSeconds = c.game;
    r.Write(file);
    try {
      engine::ReplayFile::Read(file, "1.2.3");
      ADD_FAILURE() << "read without complaint";
    } catch (const engine::ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("damaged at line "), std::string::npos) << e.what();
    }
  }
  // A day's frame, the longest a device asleep gives, still reads.
  engine::ReplayFile r = Sample();
  // The limit is inclusive: 86400 passes, while 86401 in the table above does not.
  r.frames[1].realSeconds = 86400.0;
  r.Write(file);
  EXPECT_EQ(engine::ReplayFile::Read(file, "1.2.3").frames[1].realSeconds, 86400.0);
}

TEST(ReplayFileTest, AScreenOrAWindowChangeNoWindowMakesIsRefusedNamingIt) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "r.replay";
  using Kind = engine::WindowChange::Kind;
  const struct {
    const char* name;
    std::vector<engine::WindowChange> changes;
    const char* expected;
    // Last and with a default, so that only the case about the screen has to give a width.
    int screenWidth = 1080;
  } cases[] = {
      {"a screen of nothing", {}, "a screen of 0 x 1920 pixels", 0},
      {"a resize to nothing", {{1, Kind::Resize, 0, 900}}, "a resize to 0 x 900 pixels"},
      {"after the last frame", {{3, Kind::Quit}}, "a window change after frame 3 of 2"},
      {"out of order", {{2, Kind::Background}, {1, Kind::Foreground}}, "after frame 1 is out of order"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ReplayFile r = Sample();
    // Takes the place of all the sample's changes, so the message can only be about the case's
    // own. The sample has two frames, which makes a change after frame 3 one too many.
    r.changes = c.changes;
    r.screenWidth = c.screenWidth;
    r.Write(file);
    try {
      engine::ReplayFile::Read(file, "1.2.3");
      ADD_FAILURE() << "read without complaint";
    } catch (const engine::ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayFileTest, KeptFilesComeBackInAFreshFolderAndNeverOutsideIt) {
  test::TempFolder from, to;
  std::filesystem::create_directories(from.Path() / "a" / "b");
  Put(from.Path() / "a" / "b" / "deep.bin", std::string("\0\1\2", 3));
  Put(from.Path() / "top.json", "{}");
  const std::vector<engine::KeptFile> kept = engine::ReplayFile::KeepFolder(from.Path());
  // Only files are kept, not the folders a and b as entries of their own; a file's path carries
  // them, and restoring makes them again in the empty target.
  ASSERT_EQ(kept.size(), 2u);
  engine::ReplayFile::RestoreFolder(kept, to.Path());
  EXPECT_EQ(Read(to.Path() / "a" / "b" / "deep.bin"), std::string("\0\1\2", 3));
  EXPECT_EQ(Read(to.Path() / "top.json"), "{}");
  // A folder that does not exist counts as an empty one, not as an error.
  EXPECT_TRUE(engine::ReplayFile::KeepFolder(to.Path() / "missing").empty());
  EXPECT_THROW(engine::ReplayFile::RestoreFolder({{"../escape.txt", "x"}}, to.Path()), engine::ReplayError);
  EXPECT_FALSE(std::filesystem::exists(to.Path().parent_path() / "escape.txt"));
  // top.json was restored above as a file, so no folder of that name can be made. The failure has
  // to arrive as a ReplayError like the others.
  EXPECT_THROW(engine::ReplayFile::RestoreFolder({{"top.json/inner.json", "x"}}, to.Path()), engine::ReplayError);
}

}  // namespace

namespace {

// Restoring such a path would write a folder, or outside the data folder: the file is
// refused as damaged when read, before anything is restored.
TEST(ReplayFileTest, AKeptPathThatNamesNoFileInsideTheFolderIsRefusedWhenRead) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "r.replay";
  // In turn: no name, a folder, an absolute path, one that climbs out, a "." part and an empty
  // part. The last two would still lead inside the folder but are refused as well.
  for (const std::string path : {"", "sub/", "/etc/passwd", "a/../../b", "./x", "a//b"}) {
    SCOPED_TRACE(path);
    engine::ReplayFile r = Sample();
    // The good entry comes first to show that one bad path refuses the whole file.
    r.files = {{"good.json", "{}"}, {path, "x"}};
    r.Write(file);
    try {
      engine::ReplayFile::Read(file, "1.2.3");
      ADD_FAILURE() << "read without complaint";
    } catch (const engine::ReplayError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("is damaged at line"), std::string::npos) << what;
      EXPECT_NE(what.find("kept file path '" + path + "' does not name a file"), std::string::npos) << what;
    }
  }
}

TEST(ReplayFileTest, AFolderDigestFollowsItsFilesNotWhereItLies) {
  test::TempFolder one, two;
  // Pointers, so that the list refers to the two folders and does not copy them.
  for (const auto* root : {&one, &two}) {
    std::filesystem::create_directories(root->Path() / "sheets");
    Put(root->Path() / "config.json", "{\"speed\": 1}");
    Put(root->Path() / "sheets" / "a.json", "[]");
  }
  const std::string digest = engine::ReplayFile::DigestFolder(one.Path());
  EXPECT_EQ(digest.size(), 16u);
  EXPECT_EQ(engine::ReplayFile::DigestFolder(two.Path()), digest);
  Put(two.Path() / "config.json", "{\"speed\": 2}");
  const std::string changed = engine::ReplayFile::DigestFolder(two.Path());
  EXPECT_NE(changed, digest);
  // The bytes stay the same and only a name changes. Comparing with the digest taken just before
  // shows that names count, not contents alone.
  std::filesystem::rename(two.Path() / "sheets" / "a.json", two.Path() / "sheets" / "b.json");
  EXPECT_NE(engine::ReplayFile::DigestFolder(two.Path()), changed);
}

}  // namespace
