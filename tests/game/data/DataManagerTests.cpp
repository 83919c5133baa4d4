/*
 * Checks how the game's persistent record is loaded, cached, enciphered and saved. The first
 * GetPersistentData reads the file or falls back to defaults, and later calls return the same
 * shared object; SavePersistentData updates that object and writes only when the file does not
 * already hold the record. The tests separate two kinds of bad file: one that deciphers but does
 * not parse is replaced by defaults, while one that cannot be read or deciphered is left alone.
 * ResetStatics stands in for a restart, so a value read after it comes from disk.
 */
#include "game/data/DataManager.h"

#include "framework/core/LocalFileCodec.h"
#include "framework/core/LocalFileKey.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Cipher.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{

using PersistentData::StoredPersistentData;
using Utils::DataManager;

// A dummy key of the shape the build setting has (15 letters and digits).
constexpr const char* kTestKey = "Tk9dummy0Key123";

// Gives each test its own data folder, a known key and no loaded record.
class GameDataManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        ASSERT_FALSE(_folder.Path().empty());
        _folder.UseAsPersistentDataPath();
        qor::Utils::LocalFileKey::SetOverride(kTestKey);
        // The folder and the key are in place before any test asks for the record, because that
        // first request already reads and writes the file.
        DataManager::ResetStatics();
    }
    void TearDown() override
    {
        DataManager::ResetStatics();
        qor::Utils::LocalFileKey::ResetStatics();
    }

    static std::string FilePath() { return DataManager::LocalPersistentDataFilePath(); }

    // Returns the bytes as stored, still enciphered, for comparing files without going through
    // DataManager.
    static std::vector<std::uint8_t> RawFile()
    {
        auto read = engine::Files::ReadBytes(FilePath());
        EXPECT_TRUE(read.IsOk()) << read.error;
        return read.bytes;
    }

    // The stored record as a fresh run would read it.
    static StoredPersistentData ReadBack()
    {
        // Drops the record in memory, so the next line has to load from the file. The result is
        // returned as a copy.
        DataManager::ResetStatics();
        return DataManager::GetPersistentData();
    }

    engine::TempFolder _folder;
};

TEST_F(GameDataManager, FirstStartWritesTheDefaults)
{
    engine::LogCapture log;
    // Loading is enough to create the file: no save is called in this test.
    const auto& data = DataManager::GetPersistentData();
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, "getting actual _persistentProperties"));
    EXPECT_TRUE(data.musicToggle);
    EXPECT_TRUE(data.sfxToggle);
    EXPECT_EQ(data.currentChest, 1);
    EXPECT_EQ(data.idfaProgress.idfaCheckStep, 1);
    EXPECT_EQ(data.idfaProgress.idfaIteration, 1);
    EXPECT_EQ(data.idfaProgress.loopCompletionVisit, 3);
    EXPECT_FALSE(data.homeFtuxFinished);
    EXPECT_TRUE(data.lastVisitDate.empty());
    EXPECT_EQ(FilePath(), _folder.Path() + "/LocalVorbalinaDataZ11.dat");
    ASSERT_TRUE(engine::Files::IsFile(FilePath()));

    struct stat info
    {
    };
    ASSERT_EQ(stat(FilePath().c_str(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(GameDataManager, TheFileIsTheZeroFilledJsonEncipheredUnderThePathVector)
{
    auto& data = DataManager::GetPersistentData();
    data.lastVisitDate = "2024/03/05";
    DataManager::SavePersistentData(data);

    const std::string json = engine::json::ToJson(data);
    const auto raw = RawFile();
    // The text is filled with zeros to the next multiple of 8, and a text that already fits gets a
    // whole extra block. So 17 bytes become 17 / 8 * 8 + 8 = 24, and 16 bytes become 24 too.
    EXPECT_EQ(raw.size(), json.size() / 8 * 8 + 8);
    EXPECT_EQ(std::string(raw.begin(), raw.end()).find("lastVisitDate"), std::string::npos);

    // Decipher independently of the store: key bytes as given, IV = the path's first 8 bytes.
    const std::string path = FilePath();
    const auto plain = engine::Cipher::Decrypt(
        engine::Cipher::Bytes(kTestKey), engine::Cipher::Bytes(std::string_view(path).substr(0, 8)), raw);
    ASSERT_TRUE(plain) << plain.error;
    const std::string text(plain.bytes.begin(), plain.bytes.end());
    EXPECT_EQ(text.substr(0, json.size()), json);
    for (std::size_t i = json.size(); i < text.size(); ++i)
        EXPECT_EQ(text[i], '\0');
    // Pins the stored form: no spaces between the parts, and lastVisitDate as the first member.
    EXPECT_EQ(json.substr(0, 33), R"({"lastVisitDate":"2024/03/05","co)");
}

TEST_F(GameDataManager, SavedRecordReadsBackWhole)
{
    auto& data = DataManager::GetPersistentData();
    data.homeFtuxFinished = true;
    data.musicToggle = false;
    data.levelSplashViewed = {1, 2, 7};
    data.storedGame.levelNumber = 3;
    data.storedGame.gameNumber = 4;
    data.storedGame.themeWords = {"CAT"};
    data.storedGame.themeLetters = {{"DOG", {0, 2}}};
    data.storedGame.bonusWords = {"ACT", "TA"};
    data.idfaProgress.visits = 5;
    data.adFreeHintsUsed = 2;
    data.currentChest = 4;
    data.adPlacementData.date = "03/05/2024 00:00:00";
    data.adPlacementData.placementCounts = {{"LevelEnd", "Interstitial", 2}};
    data.maxTokenShownDate = "3/5/2024";
    data.zentoriaOfferDate = ""; // empty reads back without error
    DataManager::SavePersistentData(data);

    // Comparing the JSON of both records covers every member that is written, including those this
    // test leaves at their defaults.
    const std::string saved = engine::json::ToJson(data);
    engine::LogCapture log;
    const auto back = ReadBack();
    EXPECT_EQ(engine::json::ToJson(back), saved);
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, ""));
    EXPECT_EQ(back.storedGame.themeLetters.at(0).letterIndex, (std::vector<int>{0, 2}));
}

TEST_F(GameDataManager, TheSharedRecordIsLoadedOnceAndKeepsItsAddress)
{
    auto& first = DataManager::GetPersistentData();
    StoredPersistentData copy = first;
    copy.currentChest = 9;
    DataManager::SavePersistentData(copy);
    // Saving a separate copy assigns it into the shared record instead of replacing the object, so
    // references taken earlier stay valid and see the new 9.
    EXPECT_EQ(&DataManager::GetPersistentData(), &first);
    EXPECT_EQ(first.currentChest, 9);

    // Later calls never go back to the file.
    ASSERT_TRUE(engine::Files::Delete(FilePath()));
    engine::LogCapture log;
    EXPECT_EQ(DataManager::GetPersistentData().currentChest, 9);
    EXPECT_FALSE(log.Contains("getting actual _persistentProperties"));
    EXPECT_FALSE(engine::Files::Exists(FilePath()));
}

TEST_F(GameDataManager, AnUnchangedRecordIsNotWrittenAgain)
{
    // The inode tells whether the file was replaced: the same number means the save was skipped,
    // and a new one means a new file took its place.
    const auto inode = []
    {
        struct stat info
        {
        };
        EXPECT_EQ(::stat(FilePath().c_str(), &info), 0);
        return info.st_ino;
    };
    auto& data = DataManager::GetPersistentData();
    data.currentChest = 2;
    DataManager::SavePersistentData(data);
    const ino_t saved = inode();
    DataManager::SavePersistentData(data);
    EXPECT_EQ(inode(), saved) << "the file already holds this record";

    data.currentChest = 3;
    DataManager::SavePersistentData(data);
    EXPECT_NE(inode(), saved);
    EXPECT_EQ(ReadBack().currentChest, 3);

    // Written over through SaveLocalFile: the same record is written again on its next save.
    auto& again = DataManager::GetPersistentData();
    // This save leaves the manager knowing that the file holds chest 3. SaveLocalFile then puts 7
    // there, and unless that knowledge is dropped the next save would be skipped and 7 would be
    // read back.
    DataManager::SavePersistentData(again);
    ASSERT_TRUE(DataManager::SaveLocalFile(FilePath(), R"({"currentChest":7})"));
    DataManager::SavePersistentData(again);
    EXPECT_EQ(ReadBack().currentChest, 3);
}

TEST_F(GameDataManager, AnOlderFileKeepsTheDefaultsOfMembersItLacks)
{
    // Three ways a file can differ from the current record: members it lacks keep their defaults,
    // the unknown retiredFlag is ignored, and a null string reads as empty.
    ASSERT_TRUE(DataManager::SaveLocalFile(
        FilePath(), R"({"musicToggle":false,"retiredFlag":true,"zentoriaOfferDate":null})"));
    const auto& data = DataManager::GetPersistentData();
    EXPECT_FALSE(data.musicToggle);
    EXPECT_TRUE(data.sfxToggle);
    EXPECT_EQ(data.currentChest, 1);
    EXPECT_TRUE(data.zentoriaOfferDate.empty());
}

// Anything that does not read as the record gives the defaults, written over the file at once.
TEST_F(GameDataManager, BadContentIsReplacedByTheDefaults)
{
    // In the "wrong kind" and "truncated" cases currentChest is a readable 7, yet 1 is expected: a
    // record that fails anywhere is dropped whole, not taken over in part.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"not json", "this is not json"},
        {"wrong kind", R"({"musicToggle":5,"currentChest":7})"},
        {"not an object", "[1,2,3]"},
        {"zero fill only", std::string()},
        {"truncated", R"({"currentChest":7,"storedGame":{)"},
    };
    for (const auto& c : cases)
    {
        DataManager::ResetStatics();
        // SaveLocalFile enciphers the text under the right key, so deciphering succeeds and only
        // the parsing can fail.
        ASSERT_TRUE(DataManager::SaveLocalFile(FilePath(), c.text)) << c.name;
        const auto& data = DataManager::GetPersistentData();
        EXPECT_EQ(data.currentChest, 1) << c.name;
        EXPECT_TRUE(data.musicToggle) << c.name;
        // Reads the file again to show that the defaults were written during the load, not just
        // returned.
        const auto stored = DataManager::GetLocalFile(FilePath());
        ASSERT_TRUE(stored) << c.name;
        StoredPersistentData reread;
        EXPECT_TRUE(qor::Utils::LocalFileCodec::Parse(*stored, reread)) << c.name;
        // What did not parse is kept aside first; an empty file holds nothing worth keeping.
        if (!c.text.empty())
        {
            const auto aside = DataManager::GetLocalFile(FilePath() + ".unparsable");
            ASSERT_TRUE(aside) << c.name;
            EXPECT_EQ(aside->substr(0, c.text.size()), c.text) << c.name; // followed by the zero fill
        }
    }
}

TEST_F(GameDataManager, AFileUnderAnotherKeyCountsAsUnparsable)
{
    auto& data = DataManager::GetPersistentData();
    data.currentChest = 6;
    DataManager::SavePersistentData(data);

    qor::Utils::LocalFileKey::SetOverride("Other0Key000000");
    // Deciphering with a different key gives bytes that do not parse, so this load replaces the
    // file with defaults.
    EXPECT_EQ(ReadBack().currentChest, 1);
    EXPECT_EQ(ReadBack().currentChest, 1); // rewritten under the current key
}

TEST_F(GameDataManager, AnUnreadableFileIsNeverReplacedByDefaults)
{
    auto& data = DataManager::GetPersistentData();
    data.currentChest = 5;
    DataManager::SavePersistentData(data);
    // The enciphered bytes are kept to prove later that neither the load nor the save touched the
    // file.
    const auto before = RawFile();

    // A build without its key cannot decipher: the stored progress must survive that run.
    qor::Utils::LocalFileKey::SetOverride(std::string());
    engine::LogCapture log;
    DataManager::ResetStatics();
    auto& fallback = DataManager::GetPersistentData();
    EXPECT_EQ(fallback.currentChest, 1);
    fallback.homeFtuxFinished = true;
    // The session goes on with defaults in memory, but this save must be refused. Writing it would
    // replace the stored chest 5 with a record that was never loaded from it.
    DataManager::SavePersistentData(fallback);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Problem Saving Local Data"));
    EXPECT_EQ(RawFile(), before);

    qor::Utils::LocalFileKey::SetOverride(kTestKey);
    // With the key back, the old progress loads again, without the homeFtuxFinished change of the
    // run in between.
    EXPECT_EQ(ReadBack().currentChest, 5);
}

TEST_F(GameDataManager, AnIoErrorOnReadLeavesThePathAlone)
{
    // A folder where the file should be reads as an I/O error, not as a missing file.
    ASSERT_TRUE(engine::Files::CreateDirectories(FilePath()));
    // The file inside would be lost if the manager cleared the folder to make room for its own
    // file.
    ASSERT_TRUE(engine::Files::WriteText(FilePath() + "/keep", "x"));
    engine::LogCapture log;
    EXPECT_EQ(DataManager::GetPersistentData().currentChest, 1);
    EXPECT_FALSE(DataManager::GetLocalFile(FilePath()).has_value());
    // Both the load and this explicit save have to leave the folder standing.
    DataManager::SavePersistentData(DataManager::GetPersistentData());
    EXPECT_TRUE(engine::Files::IsDirectory(FilePath()));
    EXPECT_TRUE(engine::Files::IsFile(FilePath() + "/keep"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Problem Saving Local Data"));
}

TEST_F(GameDataManager, AFailedWriteIsLoggedAndTheRecordKeepsItsChange)
{
    // The data folder lies below a plain file, so neither the folder nor the file can be made.
    ASSERT_TRUE(engine::Files::WriteText(_folder.File("blocker"), "x"));
    engine::Files::SetPersistentDataPath(_folder.File("blocker") + "/data");
    engine::LogCapture log;
    // The first load finds no file and tries to write the defaults, so the warning appears before
    // any explicit save.
    auto& data = DataManager::GetPersistentData();
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Problem Saving Local Data"));
    data.currentChest = 3;
    // Cleared so that the next warning can only come from the save that follows.
    log.Clear();
    DataManager::SavePersistentData(data);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Problem Saving Local Data"));
    EXPECT_EQ(DataManager::GetPersistentData().currentChest, 3);
    EXPECT_FALSE(DataManager::SaveLocalFile(_folder.File("blocker") + "/x.dat", "{}"));

    // Once the folder can be written again, the next save writes everything.
    engine::Files::SetPersistentDataPath(_folder.Path());
    // Nothing has changed in the record since the failed save. It is written only because a failed
    // write does not count as stored; otherwise this call would be skipped as unchanged.
    DataManager::SavePersistentData(DataManager::GetPersistentData());
    EXPECT_EQ(ReadBack().currentChest, 3);
}

TEST_F(GameDataManager, LocalFilesRoundTripAndMissingOrEmptyGiveNone)
{
    // 16 bytes of JSON: a whole block of zero fill follows it.
    const std::string json = R"({"a":"12345678"})";
    ASSERT_EQ(json.size(), 16u);
    // The folder "sub" does not exist yet; saving creates it.
    ASSERT_TRUE(DataManager::SaveLocalFile(_folder.File("sub/a.dat"), json));
    const auto raw = engine::Files::ReadBytes(_folder.File("sub/a.dat"));
    ASSERT_TRUE(raw.IsOk());
    EXPECT_EQ(raw.bytes.size(), 24u);
    const auto text = DataManager::GetLocalFile(_folder.File("sub/a.dat"));
    ASSERT_TRUE(text);
    // GetLocalFile hands back the text with its zero fill still attached, so a caller has to allow
    // for trailing zeros.
    EXPECT_EQ(*text, json + std::string(8, '\0'));

    // A missing file and one of zero length both give no value, so a caller cannot tell them apart
    // by the result.
    EXPECT_FALSE(DataManager::GetLocalFile(_folder.File("missing.dat")).has_value());
    ASSERT_TRUE(engine::Files::WriteText(_folder.File("empty.dat"), ""));
    EXPECT_FALSE(DataManager::GetLocalFile(_folder.File("empty.dat")).has_value());
}

} // namespace
