/*
 * Runs the store's three record files (install record, stored properties, user record) through
 * real files and checks both the bytes on disk and the values read back. A test changes a record
 * in memory through Store, saves it, and calls Restart before reading, so that the values checked
 * come from the file and not from memory. The user file's path also depends on qor::Qor::Env, so
 * the environment has to be set before a save or load. Other tests look at inodes, permission bits
 * and folder listings to see how and when files are written.
 */
#include "StoreFixture.h"

#include "engine/io/Cipher.h"
#include "engine/json/Record.h"

#include <sys/stat.h>

#include <regex>

namespace
{

// Checks a file byte for byte against the rule: Blowfish-CBC under the key, IV = first 8 bytes of
// the full path, plain text = the record's JSON followed by 1 to 8 zero bytes.
void ExpectEncodedAs(const std::string& path, const std::string& json, const std::string& key)
{
    const auto file = engine::Files::ReadBytes(path);
    // An ASSERT leaves only this helper: the calling test is marked failed but carries on.
    ASSERT_TRUE(file.IsOk()) << path;
    // Integer division rounds down to whole blocks and one block is added: 28 bytes of JSON give
    // 24 + 8 = 32, and 16 bytes give 24, since even a full block is followed by zeros.
    ASSERT_EQ(file.bytes.size(), json.size() / 8 * 8 + 8);
    // The path must have at least 8 characters, or this range runs past its end.
    const std::vector<std::uint8_t> iv(path.begin(), path.begin() + 8);
    const auto plain = engine::Cipher::Decrypt(engine::Cipher::Bytes(key), iv, file.bytes);
    ASSERT_TRUE(plain);
    const std::string text(plain.bytes.begin(), plain.bytes.end());
    EXPECT_EQ(text.substr(0, json.size()), json);
    EXPECT_EQ(text.substr(json.size()), std::string(text.size() - json.size(), '\0'));
}

TEST_F(StoreTest, InstallRecordIsMadeOnceAndRoundTrips)
{
    const std::string id = Store::GetAppId();
    // The form of a random (version 4) UUID: the third group starts with 4, the fourth with 8, 9,
    // a or b, and the whole is 36 characters long.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(Store::AppIdFilePath(), _folder.Path() + "/LocalQorAppIdDataZ11.dat");

    // A reference to the record in memory, so the changes below are what SaveAppIdData writes.
    auto& data = Store::GetAppIdData();
    EXPECT_EQ(data.appInstallDate, "3/9/2024");
    data.idfaOfferCount = 3;
    data.emailHubAppInstall = true;
    Store::SaveAppIdData();
    ExpectEncodedAs(Store::AppIdFilePath(), engine::json::ToJson(data), DummyKey());

    Restart();
    EXPECT_EQ(Store::GetAppId(), id);
    EXPECT_EQ(Store::GetAppIdData().idfaOfferCount, 3);
    EXPECT_TRUE(Store::GetAppIdData().emailHubAppInstall);
    EXPECT_EQ(Store::GetAppIdData().appInstallDate, "3/9/2024");

    // Debug clear removes the file, not the record in memory.
    Store::ClearAppIdData();
    EXPECT_FALSE(engine::Files::Exists(Store::AppIdFilePath()));
    EXPECT_EQ(Store::GetAppId(), id);
}

TEST_F(StoreTest, StoredPropertiesRoundTripAndClear)
{
    auto& stored = Store::GetStoredData();
    EXPECT_EQ(stored.guestCreateDate, "3/9/2024");
    EXPECT_FALSE(engine::Files::Exists(Store::StoredDataFilePath())); // a new record is not written
    stored.mpTrack = "3/8/2024";
    stored.expiringSuperProperties = {"a", "b"};
    stored.adImpressionCounts.push_back({"3/9/2024", "main", 1, 2, 3, 4, 5});
    stored.dailyPrizeCache.maxEntries = true;
    Store::SaveStoredData();
    EXPECT_TRUE(_log.Contains("AdDebug: SaveStoredData"));
    ExpectEncodedAs(Store::StoredDataFilePath(), engine::json::ToJson(stored), DummyKey());

    // With the clock three days on, a newly made record would be dated 3/12/2024. Finding 3/9/2024
    // below shows that the date came from the file.
    _clock->Advance(engine::TimeSpan::FromDays(3));
    Restart();
    const auto& back = Store::GetStoredData();
    EXPECT_EQ(back.mpTrack, "3/8/2024");
    EXPECT_EQ(back.guestCreateDate, "3/9/2024");
    EXPECT_EQ(back.expiringSuperProperties, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(back.adImpressionCounts.size(), 1u);
    EXPECT_EQ(back.adImpressionCounts[0].bannerImpression, 5);
    EXPECT_TRUE(back.dailyPrizeCache.maxEntries);

    // Set in memory only, with no save before the clear. Reading it back after the restart shows
    // that ClearStoredData carries the version into the fresh record and writes that record
    // itself.
    Store::GetStoredData().appVersion = "2.4.0";
    Store::ClearStoredData();
    EXPECT_TRUE(_log.Contains("AdDebug: ClearStoredData"));
    Restart();
    EXPECT_EQ(Store::GetStoredData().mpTrack, "");
    EXPECT_EQ(Store::GetStoredData().guestCreateDate, "3/12/2024");
    EXPECT_EQ(Store::GetStoredData().appVersion, "2.4.0") << "the install's version outlives the account";
}

TEST_F(StoreTest, UserFileRoundTripsAndBelongsToItsEnvironment)
{
    qor::Qor::Env = qor::Qor::Environment::Qa;
    EXPECT_EQ(Store::GetEnvironmentFilePath(), "/QA_");
    EXPECT_EQ(Store::UserFilePath(), _folder.Path() + "/QA_LocalQorUserDataZ11.dat");
    Store::Ud.Gmt = "g-1";
    Store::Ud.Oat = "o-1";
    Store::Ud.SkipAds = true;
    Store::Ud.Dob = engine::DateTime(1990, 5, 6);
    Store::SaveUserData();
    ExpectEncodedAs(Store::UserFilePath(), engine::json::ToJson(Store::Ud), DummyKey());

    Restart();
    // The environment picks the file: this load looks for the /PROD_ one, while the record above
    // was saved under /QA_.
    qor::Qor::Env = qor::Qor::Environment::Prod;
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.Gmt, ""); // another environment, another user

    qor::Qor::Env = qor::Qor::Environment::Qa;
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.Gmt, "g-1");
    EXPECT_TRUE(Store::Ud.SkipAds);
    EXPECT_EQ(Store::Ud.Dob, engine::DateTime()); // never stored

    Store::ClearUserData();
    EXPECT_EQ(Store::Ud.Gmt, "");
    EXPECT_FALSE(engine::Files::Exists(Store::UserFilePath()));
}

// The file's inode: a replace through a temporary file always gives the path another one.
ino_t InodeOf(const std::string& path)
{
    // The struct keyword is needed because stat is also the name of the function. The empty braces
    // zero the fields, so a failed call returns inode 0 and not an undefined value.
    struct stat info
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST_F(StoreTest, ASaveOfWhatTheFileHoldsWritesNothingUntilTheFileIsGone)
{
    Store::Ud.Oat = "o-1";
    Store::SaveUserData();
    const ino_t first = InodeOf(Store::UserFilePath());
    Store::SaveUserData();
    EXPECT_EQ(InodeOf(Store::UserFilePath()), first) << "the same text is not written again";
    Store::Ud.Gmt = "g-1";
    Store::SaveUserData();
    EXPECT_NE(InodeOf(Store::UserFilePath()), first);
    ExpectEncodedAs(Store::UserFilePath(), engine::json::ToJson(Store::Ud), DummyKey());

    // Deleted, then the same record saved again: it is written.
    const auto kept = Store::Ud;
    // The copy in kept outlives this clear. The save below has the same text as the last one
    // written, so a check against remembered text alone would skip it and leave no file.
    Store::ClearUserData();
    Store::Ud = kept;
    Store::SaveUserData();
    ExpectEncodedAs(Store::UserFilePath(), engine::json::ToJson(kept), DummyKey());

    // A fresh record twice over (a change of account, then another) is one write.
    Store::GetStoredData().mpTrack = "3/8/2024";
    Store::SaveStoredData();
    Store::ClearStoredData();
    // The first clear has already written the fresh record. The second produces the same JSON,
    // guestCreateDate included, so the inode must stay the same.
    const ino_t cleared = InodeOf(Store::StoredDataFilePath());
    Store::ClearStoredData();
    EXPECT_EQ(InodeOf(Store::StoredDataFilePath()), cleared);
    ExpectEncodedAs(Store::StoredDataFilePath(), engine::json::ToJson(Store::GetStoredData()), DummyKey());

    Store::GetAppIdData();
    Store::ClearAppIdData();
    Store::SaveAppIdData();
    EXPECT_TRUE(engine::Files::IsFile(Store::AppIdFilePath())) << "a deleted file is written again";
}

TEST_F(StoreTest, EnvironmentPrefixes)
{
    // The 9 in the last row has no prefix of its own and falls back to /NOHOME_, so it does not
    // share a file with a real environment.
    const struct
    {
        qor::Qor::Environment env;
        const char* prefix;
    } cases[] = {{qor::Qor::Environment::Dev, "/DEV_"},
                 {qor::Qor::Environment::Qa, "/QA_"},
                 {qor::Qor::Environment::Stg, "/STAGE_"},
                 {qor::Qor::Environment::Prod, "/PROD_"},
                 {static_cast<qor::Qor::Environment>(9), "/NOHOME_"}};
    for (const auto& c : cases)
    {
        qor::Qor::Env = c.env;
        EXPECT_EQ(Store::GetEnvironmentFilePath(), c.prefix);
    }
}

TEST_F(StoreTest, FilesAreOwnerOnlyAndLeaveNoTemporaryBehind)
{
    // Asking for the id is enough to write the install file; the other two records need an
    // explicit save.
    Store::GetAppId();
    Store::SaveStoredData();
    Store::SaveUserData();
    for (const auto& path : {Store::AppIdFilePath(), Store::StoredDataFilePath(), Store::UserFilePath()})
    {
        struct stat info
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        // The mask drops the file type bits that st_mode also carries; 0600 is read and write for
        // the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
    // The whole listing is compared, so a leftover temporary file would show up as a fourth entry.
    EXPECT_EQ(engine::Files::ListFiles(_folder.Path()),
              (std::vector<std::string>{"LocalQorAppIdDataZ11.dat", "LocalQorDataZ11.dat",
                                        "PROD_LocalQorUserDataZ11.dat"}));
}

TEST_F(StoreTest, MissingDataFolderIsCreated)
{
    engine::TempFolder outer;
    // Neither a nor b exists yet, so two levels have to be made.
    const std::string nested = outer.Path() + "/a/b";
    engine::Files::SetPersistentDataPath(nested);
    Store::GetAppId();
    EXPECT_TRUE(engine::Files::IsFile(nested + "/LocalQorAppIdDataZ11.dat"));
    // Puts the fixture's folder back before outer goes out of scope.
    engine::Files::SetPersistentDataPath(_folder.Path());
}

TEST_F(StoreTest, EmptyFilesCountAsNoFile)
{
    ASSERT_TRUE(engine::Files::WriteText(Store::AppIdFilePath(), ""));
    ASSERT_TRUE(engine::Files::WriteText(Store::UserFilePath(), ""));
    const std::string id = Store::GetAppId();
    EXPECT_FALSE(id.empty());
    // The new id has replaced the empty file without a save call.
    EXPECT_NE(Plain(Store::AppIdFilePath()).find(id), std::string::npos);
    Store::Ud.Gmt = "mine";
    // An empty file leaves the user in memory alone, unlike one that does not parse, which resets
    // it.
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.Gmt, "mine");
    EXPECT_FALSE(_log.Contains(engine::Log::Level::Error, ""));
}

TEST_F(StoreTest, FilesOfAnotherKeyAreParseErrorsAndAreKeptAsideFirst)
{
    const std::string first = Store::GetAppId();
    Store::GetStoredData().mpTrack = "x";
    Store::SaveStoredData();
    Store::Ud.Gmt = "g";
    Store::SaveUserData();
    const std::vector<std::string> files = {Store::AppIdFilePath(), Store::StoredDataFilePath(), Store::UserFilePath()};
    std::vector<std::vector<std::uint8_t>> before;
    for (const std::string& file : files)
        before.push_back(engine::Files::ReadBytes(file).bytes);

    Restart();
    qor::Utils::LocalFileKey::SetOverride(std::string("zyxwvutsrqponml"));
    // Dropping earlier lines ties the messages checked below to the reads under the new key.
    _log.Clear();
    const std::string second = Store::GetAppId();
    EXPECT_NE(second, first); // a new install id, written at once
    EXPECT_TRUE(_log.Contains(engine::Log::Level::Error, "[QOR Framework] "));
    EXPECT_EQ(Store::GetStoredData().mpTrack, "");
    Store::SaveStoredData();
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.Gmt, "");
    EXPECT_FALSE(engine::Files::Exists(Store::UserFilePath())); // the bad user file is deleted

    // Each file is kept as it was under the old key, one generation: the right key brings it back.
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(engine::Files::ReadBytes(files[i] + ".unparsable").bytes, before[i]) << files[i];
        EXPECT_TRUE(_log.Contains("kept as " + files[i] + ".unparsable")) << files[i];
    }
    qor::Utils::LocalFileKey::SetOverride(DummyKey());
    // The rename replaces the file holding the second id. It also restores the path the bytes were
    // enciphered under, whose first 8 bytes give the IV.
    ASSERT_TRUE(engine::Files::Rename(Store::AppIdFilePath() + ".unparsable", Store::AppIdFilePath()));
    Restart();
    EXPECT_EQ(Store::GetAppId(), first);
}

TEST_F(StoreTest, ReadsFilesWithMoreBytesAfterTheObject)
{
    // What a writer that pads once more leaves behind: a further block without meaning.
    std::string text = R"({"appId":"given-id","idfaOfferCount":4,"future":{"k":[1]}})";
    // The text is 58 bytes and 58 % 8 is 2, so 6 zeros bring it to 64. The 8 bytes after that make
    // 72, and Encode pads again to 80.
    text += std::string(8 - text.size() % 8, '\0');
    text += "\x01\x02\x03\x04\x05\x06\x07\x08";
    const auto cipher = Codec::Encode(text, DummyKey(), Store::AppIdFilePath());
    ASSERT_TRUE(cipher);
    ASSERT_TRUE(engine::Files::WriteBytes(Store::AppIdFilePath(), cipher.bytes));
    EXPECT_EQ(Store::GetAppId(), "given-id");
    EXPECT_EQ(Store::GetAppIdData().idfaOfferCount, 4);
}

TEST_F(StoreTest, AStoredInstallRecordWithoutIdGetsOne)
{
    ASSERT_TRUE(Codec::Write(Store::AppIdFilePath(), DummyKey(), R"({"idfaOfferCount":2})"));
    const std::string id = Store::GetAppId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Store::GetAppIdData().idfaOfferCount, 2);
    // No save was called, so finding the same id after the restart shows that GetAppId wrote it to
    // the file.
    Restart();
    EXPECT_EQ(Store::GetAppId(), id);
}

} // namespace
