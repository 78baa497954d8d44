/*
 * Pins down the cipher that save files pass through, the record keys and the checks on a build's
 * cipher settings. MaHoa turns text into 16-byte blocks and GiaiMa turns them back, both on the
 * one shared cipher. The settings test feeds JSON to Key::FromBuildSettings and looks at the
 * resulting key bytes. The last two tests compare whole save files with what the openssl command
 * line reads and writes, once in each direction, so a change of layout, padding or key shows up
 * even if the game could still read its own files.
 */
#include "framework/bao_mat.hpp"

#include "framework/data_checker.hpp"
#include "framework/key.hpp"
#include "tests/framework/save_store_fixture.hpp"
#include "tests/framework/save_test_record.hpp"

#include "engine/core/build_settings.hpp"

#include <gtest/gtest.h>

namespace {

using Quilnar::BaoMat;
using Quilnar::DataChecker;
using Quilnar::LocalData;
using test::SaveTestRecord;

class BaoMatTest : public test::SaveStoreFixture {};

TEST_F(BaoMatTest, Md5AndRecordKeys) {
  EXPECT_EQ(BaoMat::GetMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  // Keys name the record files and the entries of the sequence file, so a changed result here
  // would leave existing saves unfound.
  EXPECT_EQ(LocalData::GetKey("UserData"), "46A161C73AAAC7D");  // the profile's file is "D46A161C73AAAC7D"
  EXPECT_EQ(LocalData::GetKey<SaveTestRecord>(), "C8842505DDFDEB2");
}

TEST_F(BaoMatTest, PadsWithZerosToWholeBlocksOnly) {
  BaoMat& cipher = BaoMat::Current();
  // The byte-order mark counts: 3 + 13 fills one block exactly.
  const struct {
    std::size_t textLength;
    std::size_t cipherLength;
  } cases[] = {{1, 16}, {13, 16}, {14, 32}, {29, 32}, {30, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textLength);
    const std::string text(c.textLength, 'a');
    const std::string bytes = cipher.MaHoa(text);
    EXPECT_EQ(bytes.size(), c.cipherLength);
    // GiaiMa drops the byte-order mark but leaves the zero padding on. For 14 characters, 3 + 14 =
    // 17 bytes need two blocks, so 32 - 3 - 14 = 15 NULs follow the text.
    EXPECT_EQ(cipher.GiaiMa(bytes), text + std::string(c.cipherLength - 3 - c.textLength, '\0'));
  }
  // Each message starts again from the fixed vector.
  EXPECT_EQ(cipher.MaHoa("same text"), cipher.MaHoa("same text"));
}

TEST_F(BaoMatTest, RefusesEmptyAndTornInput) {
  BaoMat& cipher = BaoMat::Current();
  // Hands back the text of the std::invalid_argument so the checks can see what it names. An
  // exception of another type escapes and fails the test.
  const auto message = [](auto call) {
    try {
      call();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message([&] { cipher.MaHoa(""); }).find("plainText"), std::string::npos);
  EXPECT_NE(message([&] { cipher.GiaiMa(""); }).find("cipherText"), std::string::npos);
  EXPECT_NE(message([&] { cipher.GiaiMa(std::string(17, 'x')); }).find("16-byte blocks"), std::string::npos);
}

TEST(KeyTest, BadCipherSettingsNameTheSetting) {
  const auto settings = [](const char* save) {
    return engine::BuildSettings::FromJson(nlohmann::json::parse(std::string(R"({"save":)") + save + "}"));
  };
  const std::string table32 = "[" + [] {
    std::string s = "1";
    for (int i = 1; i < 32; ++i) s += ",1";
    return s;
  }() + "]";
  const std::string table16 = "[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]";
  // Each row has a single fault: a missing table, a table that is too short, an entry of 256 that
  // does not fit in a byte, and a factor of zero. The error has to name that setting.
  const struct {
    std::string save;
    const char* names;
  } cases[] = {
      {R"({"vectorTable":)" + table16 + R"(,"keyFactor":3,"vectorFactor":5})", "save.keyTable"},
      {R"({"keyTable":[1,2],"vectorTable":)" + table16 + R"(,"keyFactor":3,"vectorFactor":5})", "save.keyTable"},
      {R"({"keyTable":)" + table32 + R"(,"vectorTable":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,256],"keyFactor":3,"vectorFactor":5})",
       "save.vectorTable"},
      {R"({"keyTable":)" + table32 + R"(,"vectorTable":)" + table16 + R"(,"keyFactor":0,"vectorFactor":5})",
       "save.keyFactor"},
  };
  for (const auto& c : cases) {
    try {
      Quilnar::Key::FromBuildSettings(settings(c.save.c_str()));
      ADD_FAILURE() << "accepted " << c.save;
    } catch (const engine::BuildSettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
  // With every table entry at 1 the factors show directly in the bytes checked: 200 in the key and
  // 3 in the vector.
  const Quilnar::Key key =
      Quilnar::Key::FromBuildSettings(settings((R"({"keyTable":)" + table32 + R"(,"vectorTable":)" + table16 +
                                                R"(,"keyFactor":200,"vectorFactor":3})")
                                                   .c_str()));
  EXPECT_EQ(key.CipherKey()[0], 200);
  EXPECT_EQ(key.CipherVector()[15], 3);
}

// The files are read by tools outside the game too: check them against the openssl command line.
class SaveFormatTest : public test::SaveStoreFixture {};

TEST_F(SaveFormatTest, AStoredRecordDeciphersWithTheCommandLine) {
  SaveTestRecord& r = SaveTestRecord::Cache();
  r.name = "Ann";
  r.coin = 42;
  r.Save();
  // The expected plaintext is the mark, 15 sequence digits, a 10-character device tag and then
  // this compact JSON.
  const std::string json = Quilnar::JsonWrapper::ToJson(r, false);
  const std::string key = LocalData::GetKey<SaveTestRecord>();
  EXPECT_EQ(OpensslDecipher(RecordFile<SaveTestRecord>()),
            Padded(BOM + std::string("000000000000001") + "unsupporte" + json));
  EXPECT_EQ(OpensslDecipher(SequenceFile()), Padded(BOM + key + ";1;"));
  r.Save();
  EXPECT_EQ(OpensslDecipher(SequenceFile()), Padded(BOM + key + ";2;"));
}

TEST_F(SaveFormatTest, AFileMadeWithTheCommandLineLoads) {
  const std::string key = LocalData::GetKey<SaveTestRecord>();
  // Both files have to agree on sequence 7, or the load would refuse the record.
  OpensslEncipher(Padded(BOM + key + ";7;"), SequenceFile());
  OpensslEncipher(Padded(BOM + std::string("000000000000007") + "unsupporte" + R"({"name":"Bo","coin":9})"),
                  RecordFile<SaveTestRecord>());
  Restart();
  engine::LogCapture log;
  const SaveTestRecord& r = SaveTestRecord::Cache();
  EXPECT_EQ(r.name, "Bo");
  EXPECT_EQ(r.coin, 9);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Save file"));
  EXPECT_EQ(DataChecker::SeqDic().front(), std::make_pair(key, std::int64_t{7}));
}

}  // namespace
