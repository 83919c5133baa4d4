#include "StoreFixture.h"

#include "engine/json/Record.h"

namespace
{

// A folder where a file should be: reading it is an I/O error, not a missing file.
void BlockWithFolder(const std::string& path)
{
    ASSERT_TRUE(engine::Files::CreateDirectories(path));
}

// Puts a real file where the blocking folder was (the device's trouble has gone away).
void Unblock(const std::string& path, const std::string& json, const std::string& key)
{
    ASSERT_TRUE(engine::Files::DeleteTree(path));
    ASSERT_TRUE(qor::Utils::LocalFileCodec::Write(path, key, json));
}

TEST_F(StoreTest, UnreadableInstallFileIsNeverOverwritten)
{
    const std::string path = Store::AppIdFilePath();
    BlockWithFolder(path);
    const std::string runId = Store::GetAppId();
    EXPECT_EQ(runId.size(), 36u); // the run still has an id
    EXPECT_TRUE(_log.Contains(engine::Log::Level::Warning, "Install record could not be read"));

    const std::string original = R"({"appId":"the-real-id"})";
    Unblock(path, original, DummyKey());
    Store::GetAppIdData(); // stamps the install date in memory
    Store::SaveAppIdData();
    EXPECT_EQ(Plain(path).substr(0, original.size()), original);
    EXPECT_TRUE(_log.Contains(engine::Log::Level::Warning, "Install record not written"));

    Restart();
    EXPECT_EQ(Store::GetAppId(), "the-real-id");
}

TEST_F(StoreTest, UnreadableStoredPropertiesAreKeptUntilClearedOnPurpose)
{
    const std::string path = Store::StoredDataFilePath();
    BlockWithFolder(path);
    Store::GetStoredData().mpTrack = "changed";
    const std::string original = R"({"mpTrack":"on disk"})";
    Unblock(path, original, DummyKey());
    Store::SaveStoredData();
    Store::GetStoredData().grandPrizeFixedAd.Increment();
    EXPECT_EQ(Plain(path).substr(0, original.size()), original);

    // Log-out resets them deliberately: that write goes through.
    Store::ClearStoredData();
    Restart();
    EXPECT_EQ(Store::GetStoredData().mpTrack, "");
}

TEST_F(StoreTest, UnreadableUserFileIsNeitherDeletedNorReplaced)
{
    const std::string path = Store::UserFilePath();
    BlockWithFolder(path);
    Store::LoadUserData();
    EXPECT_TRUE(engine::Files::IsDirectory(path)); // not deleted as a bad file would be
    EXPECT_TRUE(_log.Contains(engine::Log::Level::Warning, "User record could not be read"));
    EXPECT_FALSE(_log.Contains(engine::Log::Level::Error, ""));

    // A sign-in in this run works in memory but does not replace the unknown file, and does not wipe
    // the stored properties on the guess that the account changed.
    Store::GetStoredData().mpTrack = "kept";
    Store::SaveStoredData();
    qor::Objects::AppServicesUser user;
    user.oat = "o-1";
    Store::SaveUserData({}, user);
    EXPECT_EQ(Store::Ud.Oat, "o-1");
    EXPECT_TRUE(engine::Files::IsDirectory(path));
    EXPECT_EQ(Store::GetStoredData().mpTrack, "kept");
}

TEST_F(StoreTest, FailedWritesAreLoggedAndMemoryKeepsTheChange)
{
    // The data folder lies under a regular file: neither folder nor file can be made.
    const std::string blocker = _folder.File("blocker");
    ASSERT_TRUE(engine::Files::WriteText(blocker, "x"));
    engine::Files::SetPersistentDataPath(blocker + "/data");

    Store::GetStoredData().appVersion = "1.2";
    Store::SaveStoredData();
    EXPECT_EQ(Store::GetStoredData().appVersion, "1.2");
    EXPECT_TRUE(
        _log.Contains(engine::Log::Level::Warning, "[QOR Framework] Stored properties could not be written"));

    Store::Ud.Gmt = "g";
    Store::SaveUserData();
    EXPECT_TRUE(_log.Contains(engine::Log::Level::Warning, "User record could not be written"));
    EXPECT_EQ(Store::Ud.Gmt, "g");
    engine::Files::SetPersistentDataPath(_folder.Path());
}

TEST_F(StoreTest, WithoutAKeyNothingIsReadOrWritten)
{
    // A build whose settings carry no key: files cannot be enciphered, and existing ones are kept.
    const std::string original = R"({"appId":"stored"})";
    ASSERT_TRUE(Codec::Write(Store::AppIdFilePath(), DummyKey(), original));
    qor::Utils::LocalFileKey::ResetStatics();
    EXPECT_EQ(qor::Utils::LocalFileKey::Get(), "");

    EXPECT_EQ(Store::GetAppId().size(), 36u);
    Store::SaveAppIdData();
    EXPECT_EQ(Plain(Store::AppIdFilePath()).substr(0, original.size()), original);
    Store::SaveStoredData();
    EXPECT_FALSE(engine::Files::Exists(Store::StoredDataFilePath()));
    EXPECT_TRUE(_log.Contains(engine::Log::Level::Warning, "Stored properties could not be written"));
}


TEST_F(StoreTest, DamagedFilesLogNoPieceOfTheirText)
{
    // A token with a control character inside: the parser stops in the middle of it.
    const std::string token = "Tk7Qm2Zx9Lp4Wv8Rb3Nc6Hy1Jd5Fg0\x01Ks2Ea";
    const std::string json = R"({"AuthToken":")" + token + R"(","Gmt":"g","appId":")" + token +
                             R"(","mpTrack":")" + token + R"("})";
    for (const std::string& path : {Store::UserFilePath(), Store::AppIdFilePath(), Store::StoredDataFilePath()})
        ASSERT_TRUE(Codec::Write(path, DummyKey(), json).ok);
    Store::LoadUserData();
    Store::GetAppId();
    Store::GetStoredData();
    ASSERT_TRUE(_log.Contains(engine::Log::Level::Error, "JSON does not parse"));
    for (const auto& line : _log.Lines())
        for (std::size_t i = 0; i + 8 <= token.size(); ++i)
            EXPECT_EQ(line.text.find(token.substr(i, 8)), std::string::npos) << line.text;
}

} // namespace
