/*
 * Checks how the server environment is chosen from JSON assets in a resource folder. Each test
 * points the settings at a folder, usually a temporary one it fills itself, and reads the result
 * back. Instance keeps the first result, while FindOrCreateInstance looks again on each call, so
 * tests that change the files or the kept record between reads use the latter.
 */
#include "ShellFixture.h"

#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"

#include <filesystem>

namespace
{

class IComponentSettingsTest : public ShellFixture
{
protected:
    void UseFolder(const engine::TempFolder& folder) { IComponentSettings::SetResourceFolder(folder.Path()); }
};

TEST_F(IComponentSettingsTest, WithoutAnAssetTheBuildTalksToDev)
{
    engine::TempFolder empty;
    UseFolder(empty);
    EXPECT_EQ(IComponentSettings::Instance().serverEnvironment, IComponentSettings::Environment::Dev);
    // The same address twice shows that the second call returns the cached object.
    EXPECT_EQ(&IComponentSettings::Instance(), &IComponentSettings::Instance()); // loaded once
}

TEST_F(IComponentSettingsTest, TheNamedAssetWinsThenAnyOtherSettingsAsset)
{
    engine::TempFolder folder;
    UseFolder(folder);
    ASSERT_TRUE(engine::Files::WriteText(folder.File("StoreIComponentSettings.json"), R"({"serverEnvironment":2})"));
    // This lookup does not fill the cache behind Instance; if it did, the last check would still
    // see Stg (2) instead of Prod (3).
    EXPECT_EQ(IComponentSettings::FindOrCreateInstance()->serverEnvironment, IComponentSettings::Environment::Stg);
    ASSERT_TRUE(engine::Files::WriteText(folder.File("IComponent.json"), R"({"serverEnvironment":3,"extra":1})"));
    EXPECT_EQ(IComponentSettings::Instance().serverEnvironment, IComponentSettings::Environment::Prod);
}

TEST_F(IComponentSettingsTest, BadAssetsFallBackToDev)
{
    // In order: cut-off JSON, a string where a number belongs, a number above the range, one below
    // it, an array as the root, and an empty file.
    for (const char* text : {"{\"serverEnvironment\":", "{\"serverEnvironment\":\"Prod\"}", "{\"serverEnvironment\":9}",
                             "{\"serverEnvironment\":-1}", "[]", ""})
    {
        engine::TempFolder folder;
        UseFolder(folder);
        // Drops the cached settings. Without this, each case after the first would get the Dev of
        // the case before and its file would never be read.
        IComponentSettings::SetInstance(nullptr);
        ASSERT_TRUE(engine::Files::WriteText(folder.File("IComponent.json"), text));
        engine::LogCapture log;
        EXPECT_EQ(IComponentSettings::Instance().serverEnvironment, IComponentSettings::Environment::Dev) << text;
    }
}

// The start-up check hands over what it parsed: the loader takes it once, for that file only, and
// still checks it as it checks a file it reads.
TEST_F(IComponentSettingsTest, AKeptRecordStandsInForItsFileOnce)
{
    engine::TempFolder folder;
    UseFolder(folder);
    ASSERT_TRUE(engine::Files::WriteText(folder.File("IComponent.json"), R"({"serverEnvironment":3})"));
    IComponentSettings other;
    other.serverEnvironment = IComponentSettings::Environment::Stg;
    // A record kept for Other.json must not answer for IComponent.json, so the file's own 3 (Prod)
    // comes back and not Stg.
    IComponentSettings::KeepParsed(folder.File("Other.json"), other);
    EXPECT_EQ(IComponentSettings::FindOrCreateInstance()->serverEnvironment, IComponentSettings::Environment::Prod);

    IComponentSettings kept;
    // The file still holds 3, which tells the two sources apart: the first lookup takes the kept
    // 9, warns and falls back to Dev; the second finds no record left and reads Prod from the
    // file.
    kept.serverEnvironment = static_cast<IComponentSettings::Environment>(9);
    IComponentSettings::KeepParsed(folder.File("IComponent.json"), kept);
    engine::LogCapture log;
    EXPECT_EQ(IComponentSettings::FindOrCreateInstance()->serverEnvironment, IComponentSettings::Environment::Dev);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "unknown server environment 9"));
    EXPECT_EQ(IComponentSettings::FindOrCreateInstance()->serverEnvironment, IComponentSettings::Environment::Prod);
}

TEST_F(IComponentSettingsTest, TheShippedAssetReads)
{
    const auto folder = std::filesystem::path(VOR_SOURCE_DIR) / "assets/game";
    IComponentSettings::SetResourceFolder(folder.lexically_normal().string());
    // A missing asset falls back to Dev, which lies within the range checked below, so the file's
    // presence has to be checked on its own.
    ASSERT_TRUE(engine::Files::IsFile(IComponentSettings::ResourceFolder() + "/IComponent.json"));
    engine::LogCapture log;
    const auto env = IComponentSettings::Instance().serverEnvironment;
    EXPECT_FALSE(log.Contains(engine::Log::Level::Error, ""));
    EXPECT_GE(static_cast<int>(env), 0);
    EXPECT_LE(static_cast<int>(env), 3);
}

} // namespace
