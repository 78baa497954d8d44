/*
 * Saves, spoils and reloads record files through LocalData and checks which load, which are
 * refused and what number the next save gets. A record file holds, enciphered, a 15-digit sequence
 * number, a 10-character device tag and JSON; a separate sequence file holds the last number of
 * each key. Loading compares the two, so the tests typically save, change a file from outside,
 * call Restart to drop what the run holds in memory, and then call Cache(), which loads. A
 * LogCapture must exist before that first load to see its messages.
 */
#include "framework/local_data.hpp"

#include "framework/bao_mat.hpp"
#include "framework/data_checker.hpp"
#include "framework/local_data_state.hpp"
#include "tests/framework/save_store_fixture.hpp"
#include "tests/framework/save_test_record.hpp"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using Quilnar::BaoMat;
using Quilnar::DataChecker;
using Quilnar::LoadOutcome;
using Quilnar::LocalData;
using test::LoggedTestRecord;
using test::SaveTestRecord;

class LocalDataTest : public test::SaveStoreFixture {
 protected:
  std::string Key() { return LocalData::GetKey<SaveTestRecord>(); }
  // The record file's plaintext without the padding.
  std::string Plain() {
    // The cipher works on whole blocks of 16 bytes, so a saved text ends in zero bytes that are
    // not part of it; they are cut here to leave header and JSON.
    std::string text = BaoMat::Current().GiaiMa(ReadBytes(RecordFile<SaveTestRecord>()));
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }
  // Saves through the live record, so its other fields are written along with the coin. Each
  // successful call raises the record's number by one, whatever the coin is: coin and sequence
  // number are separate things in these tests.
  void SaveCoins(std::int64_t coin) {
    SaveTestRecord& r = SaveTestRecord::Cache();
    r.coin = coin;
    r.Save();
  }
};

TEST_F(LocalDataTest, FirstStartIsFreshAndEverySaveRaisesTheSequenceByOne) {
  SaveTestRecord& r = SaveTestRecord::Cache();
  EXPECT_EQ(r.coin, 0);
  EXPECT_FALSE(r.newSkinTag.has_value());
  EXPECT_FALSE(std::filesystem::exists(SequenceFile()));

  SaveCoins(10);
  // 15 digits and the 10-character tag make a 25-character header; the JSON starts at offset 25.
  // This tag is the one used when the device has no identifier.
  EXPECT_EQ(Plain().substr(0, 25), "000000000000001unsupporte");
  LoggedTestRecord::Cache().Save();
  SaveCoins(11);
  EXPECT_EQ(Plain().substr(0, 15), "000000000000002");
  // Every key ever saved, in the order of its first save.
  const std::vector<std::pair<std::string, std::int64_t>> expected{{Key(), 2},
                                                                   {LocalData::GetKey<LoggedTestRecord>(), 1}};
  // The numbers are counted per key: two saves of one record and a single save of the other, which
  // does not disturb the first count.
  EXPECT_EQ(DataChecker::SeqDic(), expected);

  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 11);
  EXPECT_EQ(DataChecker::SeqDic(), expected);
}

TEST_F(LocalDataTest, ReloadOverwritesTheLiveRecordInPlaceFromThisRunsBytes) {
  SaveCoins(5);
  Restart();
  SaveTestRecord* live = &SaveTestRecord::Cache();
  live->coin = 99;
  live->name = "kept";  // not in the saved text: a reload keeps it
  std::filesystem::remove(RecordFile<SaveTestRecord>());  // the second load must not touch the disk
  // The reload fills the existing object instead of making a new one, so pointers and references
  // held by the game stay valid.
  EXPECT_EQ(&SaveTestRecord::Load(), live);
  EXPECT_EQ(live->coin, 5);
  EXPECT_EQ(live->name, "");  // the saved text has "name":"" — present keys are set

  SaveTestRecord other{};
  other.coin = 7;
  other.Save();  // another instance's values become the live record's
  EXPECT_EQ(&SaveTestRecord::Cache(), live);
  EXPECT_EQ(live->coin, 7);
}

TEST_F(LocalDataTest, DeleteSavesAFreshRecordAtOnce) {
  SaveTestRecord& r = SaveTestRecord::Cache();
  r.name = "Ann";
  r.ownedSkin = {3};
  r.Save();
  SaveTestRecord& fresh = SaveTestRecord::Delete();
  // Delete resets the live object in place, so the reference taken before it now shows the fresh
  // values.
  EXPECT_EQ(&fresh, &r);
  EXPECT_EQ(fresh.name, "");
  EXPECT_TRUE(fresh.ownedSkin.empty());
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().name, "");
  // The delete counts as a save of its own: number 1 was Ann's record, number 2 the empty one.
  EXPECT_EQ(DataChecker::ExpectedSeq(Key()), 2);
}

TEST_F(LocalDataTest, LoggedRecordsWriteTheirSaves) {
  engine::LogCapture log;
  LoggedTestRecord::Cache().count = 3;
  LoggedTestRecord::Cache().Save();
  SaveCoins(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=#03A9F4>Saved LoggedTestRecord</color> seq=1\n{\"count\":3}"));
  EXPECT_FALSE(log.Contains("Saved SaveTestRecord"));
}

// The tag has exactly 10 characters, as the record header needs: abc gets 7 fill characters, a
// longer identifier loses all after its tenth, and n/a is replaced by a fixed tag.
TEST(DataCheckerTest, DeviceTagIsTheIdentifierFilledAndCut) {
  EXPECT_EQ(DataChecker::DuidFromDeviceId("n/a"), "unsupporte");
  EXPECT_EQ(DataChecker::DuidFromDeviceId("abc"), "abcxxxxxxx");
  EXPECT_EQ(DataChecker::DuidFromDeviceId("0123456789abcdef"), "0123456789");
}

// A refused file: the error is logged, the game goes on with a fresh record, the
// refused file stays untouched until the next save, which first keeps it aside.
class RefusedFileTest : public LocalDataTest {
 protected:
  // Expects the spoilt file in place and a Restart done with the record not yet loaded, because
  // the Cache() call below must be the load that refuses it. The folder may hold no earlier
  // refused copy, or the new one would get another name than the one checked.
  void ExpectRefused(const char* message) {
    engine::LogCapture log;
    const std::string refusedBytes = ReadBytes(RecordFile<SaveTestRecord>());
    EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
    EXPECT_EQ(ReadBytes(RecordFile<SaveTestRecord>()), refusedBytes);
    SaveCoins(3);
    const std::filesystem::path kept = RecordFile<SaveTestRecord>().string() + ".refused";
    EXPECT_EQ(ReadBytes(kept), refusedBytes);
    // Loading once more from disk proves that the save after the refusal wrote a record and a
    // sequence number that agree.
    Restart();
    EXPECT_EQ(SaveTestRecord::Cache().coin, 3);
  }
};

TEST_F(RefusedFileTest, AnOlderCopyIsRefused) {
  SaveCoins(1);
  const std::string older = ReadBytes(RecordFile<SaveTestRecord>());
  SaveCoins(2);
  SaveCoins(4);
  WriteBytes(RecordFile<SaveTestRecord>(), older);
  Restart();
  // Coins 1, 2 and 4 were saves number 1, 2 and 3, so the store expects 3 while the old copy still
  // says 1.
  ExpectRefused("Save file is corrupted: Sequence correct=3, current=1");
}

TEST_F(RefusedFileTest, ALostSequenceFileRefusesTheRecord) {
  SaveCoins(1);
  // The second save matters: a record with number 1 against an expected 0 would be one ahead and
  // pass as an interrupted save.
  SaveCoins(2);
  std::filesystem::remove(SequenceFile());
  Restart();
  ExpectRefused("Save file is corrupted: Sequence correct=0, current=2");
}

TEST_F(RefusedFileTest, AFileFromAnotherDeviceIsRefused) {
  RestartOnDevice("other-machine");
  SaveCoins(8);
  // Read while the other device is still in effect; after the next restart MyDUID() gives this
  // device's tag.
  const std::string tag = DataChecker::MyDUID();
  RestartOnDevice("");
  ExpectRefused(("Save file is corrupted: DUID correct=unsupporte, current=" + tag).c_str());
}

// The rows fail at successive stages: 33 bytes are no multiple of 16, 64 bytes are four blocks but
// decipher to nonsense, 20 characters are short of the 25-character header, then the digits and at
// last the JSON are wrong. The last two rows have a valid header, so only their JSON can cause the
// refusal.
TEST_F(RefusedFileTest, DamagedFilesAreRefused) {
  const struct {
    const char* what;
    std::function<std::string(LocalDataTest&)> bytes;
  } cases[] = {
      {"not whole blocks", [](LocalDataTest&) { return std::string(33, 'x'); }},
      {"garbage blocks", [](LocalDataTest&) { return std::string(64, 'x'); }},
      {"shorter than 25", [](LocalDataTest&) { return BaoMat::Current().MaHoa("000000000000001unsup"); }},
      {"not 15 digits",
       [](LocalDataTest&) { return BaoMat::Current().MaHoa("00000000000000Xunsupporte{}"); }},
      {"bad JSON", [](LocalDataTest&) { return BaoMat::Current().MaHoa("000000000000001unsupporte{\"coin\":"); }},
      {"wrong field type",
       [](LocalDataTest&) { return BaoMat::Current().MaHoa("000000000000001unsupporte{\"coin\":\"x\"}"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without an empty folder the next refused copy would be named .refused.2, and ExpectRefused
    // looks for .refused.
    for (const auto& file : std::filesystem::directory_iterator(DataFolder())) std::filesystem::remove_all(file);
    Restart();
    // Sets the expected number to 1, which matches the headers in the rows, so that a row is
    // refused for its damage and not for its number.
    SaveCoins(1);
    WriteBytes(RecordFile<SaveTestRecord>(), c.bytes(*this));
    Restart();
    ExpectRefused("Save file is damaged");
  }
}

TEST_F(RefusedFileTest, EarlierRefusedCopiesAreNeverReplaced) {
  SaveCoins(1);
  WriteBytes(RecordFile<SaveTestRecord>(), std::string(16, 'a'));
  Restart();
  // The load has to come before the save: it finds the file refused, and the save that follows
  // then keeps it aside.
  SaveTestRecord::Cache();
  SaveCoins(2);
  WriteBytes(RecordFile<SaveTestRecord>(), std::string(16, 'b'));
  Restart();
  SaveTestRecord::Cache();
  SaveCoins(3);
  const std::string file = RecordFile<SaveTestRecord>().string();
  EXPECT_EQ(ReadBytes(file + ".refused"), std::string(16, 'a'));
  EXPECT_EQ(ReadBytes(file + ".refused.2"), std::string(16, 'b'));
}

// A save that stopped after the record file and before the sequence file.
TEST_F(LocalDataTest, ARecordOneSaveAheadIsAcceptedAndTheSequenceCatchesUp) {
  SaveCoins(1);
  const std::string sequenceAfterFirst = ReadBytes(SequenceFile());
  SaveCoins(2);
  // Puts the sequence file back to 1 while the record says 2, the state between the two writes of
  // a save.
  WriteBytes(SequenceFile(), sequenceAfterFirst);
  Restart();
  engine::LogCapture log;
  EXPECT_EQ(SaveTestRecord::Cache().coin, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "one save ahead"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "corrupted"));
  Restart();
  // Asked before the record is loaded in this run, so the 2 comes from the sequence file and not
  // from catching up a second time.
  EXPECT_EQ(DataChecker::ExpectedSeq(Key()), 2);  // the sequence file was brought up
  EXPECT_EQ(SaveTestRecord::Cache().coin, 2);

  // Two ahead is no interrupted save: refused.
  SaveCoins(3);
  WriteBytes(SequenceFile(), sequenceAfterFirst);  // record 3, sequence file 1
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
}

TEST_F(LocalDataTest, AForeignRecordOneAheadNeitherLoadsNorMovesTheSequence) {
  RestartOnDevice("other-machine");
  SaveCoins(1);
  RestartOnDevice("");
  std::filesystem::remove(SequenceFile());  // expected 0, the foreign file says 1
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
  // The number alone would pass as an interrupted save, 1 against 0; the foreign tag must keep the
  // sequence from following it.
  EXPECT_EQ(DataChecker::ExpectedSeq(Key()), 0);
}

TEST_F(LocalDataTest, ADamagedSequenceFileKeepsThePairsBeforeTheFault) {
  SaveCoins(4);
  const std::string key = Key();
  // The x is not a number, so reading stops at OTHERKEY: the first pair is kept, and LAST is
  // dropped although its own entry is well formed.
  WriteBytes(SequenceFile(), BaoMat::Current().MaHoa(key + ";1;OTHERKEY;x;LAST;3;"));
  Restart();
  engine::LogCapture log;
  EXPECT_EQ(DataChecker::ExpectedSeq(key), 1);
  EXPECT_EQ(DataChecker::ExpectedSeq("LAST"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "OTHERKEY"));
  // The pair kept from before the fault still says 1, which agrees with the record, so the record
  // loads.
  EXPECT_EQ(SaveTestRecord::Cache().coin, 4);
  const std::string damaged = ReadBytes(SequenceFile());
  SaveCoins(5);  // the damaged sequence file is kept aside before it is rewritten
  EXPECT_EQ(ReadBytes(SequenceFile().string() + ".refused"), damaged);
}

// A sequence file that is not what the store writes is damaged: the entries before the
// fault are kept, the file is kept aside at the next save, and the numbers written next
// still fit the 15 digits of a record's header.
TEST_F(LocalDataTest, DamagedSequenceFilesAreKeptAsideAndNothingOutOfRangeIsUsed) {
  struct Case {
    const char* what;
    std::function<void()> write;
    std::int64_t kept;  // the record's number the store keeps from the file
  };
  // "KEY" stands for the record's key.
  const auto text = [this](std::string plain) {
    return [this, plain] {
      std::string bytes = plain;
      // The search starts from the front each time, so the loop ends only if the real key does not
      // itself contain KEY.
      for (std::size_t at; (at = bytes.find("KEY")) != std::string::npos;) bytes.replace(at, 3, Key());
      WriteBytes(SequenceFile(), BaoMat::Current().MaHoa(bytes));
    };
  };
  // Only the row with text after the last entry keeps a number, since KEY;2; is complete before
  // the fault. The numeric rows lie outside the accepted range, which ends at 999999999999998, so
  // that one more save still gives 15 digits.
  const Case cases[] = {
      {"deciphered zeros", [this] { OpensslEncipher(std::string(32, '\0'), SequenceFile()); }, 0},
      {"no separator", text("0123456789ABCDEF0123"), 0},
      {"text after the last entry", text("KEY;2;left over"), 2},
      {"negative", text("KEY;-1;"), 0},
      {"the highest 15 digits (one more save would not fit)", text("KEY;999999999999999;"), 0},
      {"16 digits", text("KEY;1000000000000000;"), 0},
      {"the largest 64-bit number", text("KEY;9223372036854775807;"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& file : std::filesystem::directory_iterator(DataFolder())) std::filesystem::remove_all(file);
    Restart();
    SaveCoins(3);
    SaveCoins(4);  // number 2: never one ahead of a lost entry
    c.write();
    const std::string damaged = ReadBytes(SequenceFile());
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(DataChecker::ExpectedSeq(Key()), c.kept);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, SequenceFile().string()));
    // With 2 kept, the record's number agrees and coin 4 loads. With 0 kept, the record is two
    // ahead and is refused.
    EXPECT_EQ(SaveTestRecord::Cache().coin, c.kept == 2 ? 4 : 0);
    SaveCoins(5);
    EXPECT_EQ(ReadBytes(SequenceFile().string() + ".refused"), damaged);
    // The next save counts on from the kept number and not from the refused record: 3 after a kept
    // 2, otherwise 1.
    const std::int64_t written = c.kept + 1;
    EXPECT_EQ(Plain().substr(0, 15), std::string(14, '0') + std::to_string(written));
    Restart();
    EXPECT_EQ(DataChecker::ExpectedSeq(Key()), written);
    EXPECT_EQ(SaveTestRecord::Cache().coin, 5);
  }
}

TEST_F(LocalDataTest, TheSequenceStopsAtTheLastNumberItsFilesCanHold) {
  const std::string last = std::to_string(DataChecker::MAX_SEQ);
  ASSERT_EQ(last, "999999999999998");
  // Writes a record file by hand with any number and this device's tag, because reaching the last
  // number by real saves is not practical.
  const auto record = [this](const std::string& seq, int coin) {
    WriteBytes(RecordFile<SaveTestRecord>(),
               BaoMat::Current().MaHoa(seq + DataChecker::MyDUID() + "{\"coin\":" + std::to_string(coin) + "}"));
  };
  WriteBytes(SequenceFile(), BaoMat::Current().MaHoa(Key() + ";" + last + ";"));
  record(last, 7);
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 7);
  const std::string bytes = ReadBytes(RecordFile<SaveTestRecord>());
  {
    engine::LogCapture log;
    SaveCoins(8);  // its number would be 16 digits
    EXPECT_TRUE(log.Contains(LogLevel::Exception, last));
  }
  // The save past the last number must leave both the file and the sequence as they were, so the
  // next run still loads coin 7.
  EXPECT_EQ(ReadBytes(RecordFile<SaveTestRecord>()), bytes);
  EXPECT_EQ(DataChecker::ExpectedSeq(Key()), DataChecker::MAX_SEQ);
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 7);

  // A record one number ahead of the last one is no interrupted save of ours: refused, the sequence stays.
  record("999999999999999", 9);
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
  EXPECT_EQ(DataChecker::ExpectedSeq(Key()), DataChecker::MAX_SEQ);
}

// Found while the data server loads the record again: a refusal holds for the whole run.
TEST_F(LocalDataTest, ARefusedRecordStaysRefusedForTheRestOfTheRun) {
  const struct {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"from another device",
       [this] {
         RestartOnDevice("other-machine");
         SaveCoins(8);
         RestartOnDevice("");
       }},
      {"bad JSON",
       [this] {
         SaveCoins(8);
         // The header is in order, number 1 and this device's tag, so the refusal comes from the
         // JSON that breaks off.
         WriteBytes(RecordFile<SaveTestRecord>(), BaoMat::Current().MaHoa("000000000000001unsupporte{\"coin\":8,"));
         Restart();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& file : std::filesystem::directory_iterator(DataFolder())) std::filesystem::remove_all(file);
    Restart();
    c.spoil();
    EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
    SaveTestRecord fresh{};
    // The first refusal was met through Cache(); a direct load into another object must give the
    // same outcome and leave that object with fresh values.
    EXPECT_EQ(LocalData::Load(fresh), LoadOutcome::Refused);
    EXPECT_EQ(fresh.coin, 0);
    EXPECT_EQ(SaveTestRecord::Load().coin, 0);
    // A save ends the refusal, since the store now holds a record it wrote itself.
    SaveCoins(3);
    EXPECT_EQ(LocalData::Load(fresh), LoadOutcome::Loaded);
    EXPECT_EQ(fresh.coin, 3);
  }
}

TEST_F(LocalDataTest, AnEmptyRecordFileIsAFreshStartLikeAMissingOne) {
  SaveCoins(4);
  WriteBytes(RecordFile<SaveTestRecord>(), "");
  Restart();
  engine::LogCapture log;
  SaveTestRecord fresh{};
  // A value that must not survive: a load that finds nothing still resets the object it is given.
  fresh.coin = 9;
  EXPECT_EQ(LocalData::Load(fresh), LoadOutcome::Missing);
  EXPECT_EQ(fresh.coin, 0);
  EXPECT_EQ(SaveTestRecord::Cache().coin, 0);
  SaveCoins(5);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Exception, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
  EXPECT_FALSE(std::filesystem::exists(RecordFile<SaveTestRecord>().string() + ".refused"));
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 5);
}

TEST_F(LocalDataTest, AFailedRecordWriteKeepsTheSequenceAndThisRunSeesTheNewValues) {
  SaveCoins(1);
  Quilnar::LocalDataState::Current().SetWriteHook([](Quilnar::WriteStep step, const std::filesystem::path&) {
    // Throws at the rename step, so the new bytes do not replace the old record file.
    if (step == Quilnar::WriteStep::Rename) throw Quilnar::SaveFileError("disk gone");
  });
  engine::LogCapture log;
  SaveTestRecord::Cache().coin = 2;
  const Quilnar::SaveResult failed = SaveTestRecord::Cache().Save();
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error, "SaveTestRecord was not saved: disk gone");
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "disk gone"));
  // The number moves only with a record that reached the disk; raising it here would put the
  // sequence ahead of the file.
  EXPECT_EQ(DataChecker::ExpectedSeq(Key()), 1);
  SaveTestRecord::Cache().coin = 0;
  // The live coin was set to 0 just before, so the 2 can only come from the text of the failed
  // save, which the run keeps in memory.
  EXPECT_EQ(SaveTestRecord::Load().coin, 2);
  // Takes the hook out again, as the later save in this test has to succeed.
  Quilnar::LocalDataState::Current().SetWriteHook({});
  Restart();
  EXPECT_EQ(SaveTestRecord::Cache().coin, 1);  // the file on disk is the last good one
  EXPECT_TRUE(SaveTestRecord::Cache().Save());
  for (const auto& file : std::filesystem::directory_iterator(DataFolder()))
    EXPECT_NE(file.path().extension(), ".tmp") << "a temporary file was left behind";
}

TEST_F(LocalDataTest, RecordTypesAreListedByName) {
  SaveTestRecord::Cache();
  const auto& types = LocalData::GetAllBaseData();
  ASSERT_TRUE(types.contains("SaveTestRecord"));
  ASSERT_TRUE(types.contains("LoggedTestRecord"));
  // Saving by type name also updates the live record, as a save from another instance does.
  types.at("SaveTestRecord").SaveFromJson(R"({"coin":12})");
  EXPECT_EQ(SaveTestRecord::Cache().coin, 12);
  // The first 21 characters reach just past the coin, which shows the order of the fields and that
  // name is still empty.
  EXPECT_EQ(types.at("SaveTestRecord").LoadJson().substr(0, 21), R"({"name":"","coin":12,)");
}

}  // namespace
