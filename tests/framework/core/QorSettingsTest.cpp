/*
 * Checks how QorSettings finds, loads and repairs its settings. Most tests write JSON assets into
 * their own temporary folder and then read them through Instance(), which loads on first use and
 * keeps the result. The assets and the folder must therefore be in place before a test first calls
 * Instance(). Much of the checking concerns the environment list, which comes out with four
 * entries even when an asset or injected settings bring only two.
 */
#include "framework/core/QorSettings.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using qor::Qor;
using qor::QorSettings;

namespace
{

class QorSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings kept from an earlier test would otherwise be returned by Instance(), and this
        // test's folder would never be read.
        QorSettings::ResetStatics();
        QorSettings::SetResourceFolder(folder.Path());
    }
    void TearDown() override { QorSettings::ResetStatics(); }

    void Write(const std::string& name, const std::string& text)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on, with the failure
        // recorded.
        ASSERT_TRUE(engine::Files::WriteText(folder.File(name), text));
    }

    // GoogleTest builds a new fixture object for each test, so assets written by one are not seen
    // by the next.
    engine::TempFolder folder;
};

TEST_F(QorSettingsTest, CodeDefaultsWhenNoAssetExists)
{
    const QorSettings& settings = QorSettings::Instance();
    EXPECT_EQ(settings.moengageDataCenter, "DATA_CENTER_02");
    EXPECT_EQ(settings.experienceCodesBlocked, std::vector<std::string>{"QORNXP"});
    EXPECT_EQ(settings.logLevel, Qor::DebugLevel::None);
    EXPECT_EQ(settings.defaultRegSignUp, Qor::UserRegLevels::Guest);
    ASSERT_EQ(settings.appServicesEnvironments.size(), 4u);
    const Qor::Environment order[] = {Qor::Environment::Dev, Qor::Environment::Qa, Qor::Environment::Stg,
                                      Qor::Environment::Prod};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(settings.appServicesEnvironments[i].name, order[i]);
        EXPECT_TRUE(settings.appServicesEnvironments[i].clientId.empty());
        EXPECT_TRUE(settings.appServicesEnvironments[i].clientSecret.empty());
    }
    // Loaded once and kept.
    EXPECT_EQ(&QorSettings::Instance(), &settings);
}

TEST_F(QorSettingsTest, AssetWithTwoEnvironmentsComesOutWithFourEmptyOnes)
{
    // With two entries instead of four the whole list is replaced by the defaults, while logLevel
    // from the same asset is kept.
    Write("QorSettings.json", R"({"logLevel":2,"appServicesEnvironments":[
        {"name":3,"clientId":"dummy-prod","clientSecret":"dummy-secret"},
        {"name":0,"clientId":"dummy-dev","clientSecret":"dummy-secret"}]})");
    const QorSettings& settings = QorSettings::Instance();
    EXPECT_EQ(settings.logLevel, Qor::DebugLevel::Warning);
    ASSERT_EQ(settings.appServicesEnvironments.size(), 4u);
    EXPECT_EQ(settings.appServicesEnvironments[3].name, Qor::Environment::Prod);
    const auto prod = settings.GetAppServicesAccessByName(Qor::Environment::Prod);
    // The entry exists but comes from the defaults, so having a value does not mean having
    // credentials.
    ASSERT_TRUE(prod.has_value());
    EXPECT_TRUE(prod->clientId.empty());
    EXPECT_TRUE(prod->clientSecret.empty());
}

TEST_F(QorSettingsTest, FourEntriesAreUsedAsTheyAreAndTheFirstMatchWins)
{
    // The count is right, so the list stays untouched although Prod appears twice and Dev is
    // absent.
    Write("QorSettings.json", R"({"appServicesEnvironments":[
        {"name":3,"clientId":"first-prod","clientSecret":"s1"},
        {"name":1,"clientId":"qa","clientSecret":"s2"},
        {"name":3,"clientId":"second-prod","clientSecret":"s3"},
        {"name":2,"clientId":"stg","clientSecret":"s4"}]})");
    const QorSettings& settings = QorSettings::Instance();
    EXPECT_EQ(settings.GetAppServicesAccessByName(Qor::Environment::Prod)->clientId, "first-prod");
    EXPECT_FALSE(settings.GetAppServicesAccessByName(Qor::Environment::Dev).has_value());
}

TEST_F(QorSettingsTest, AssetNamedQorWinsOverOtherSettingsAssets)
{
    // This name sorts before QOR.json, so the expected result cannot come from alphabetical order.
    Write("AQorSettings.json", R"({"qorAppName":"other"})");
    Write("QOR.json", R"({"qorAppName":"named"})");
    EXPECT_EQ(QorSettings::Instance().qorAppName, "named");
}

TEST_F(QorSettingsTest, UnreadableAssetIsSkippedWithoutLeakingValues)
{
    // The environment name is text here where the other assets hold a number, which makes the
    // asset unreadable.
    Write("QorSettings.json",
          R"({"appServicesEnvironments":[{"name":"Dev","clientSecret":"dummy-top-secret"}]})");
    engine::LogCapture log;
    const QorSettings& settings = QorSettings::Instance();
    EXPECT_TRUE(settings.qorAppName.empty());
    EXPECT_EQ(settings.appServicesEnvironments.size(), 4u);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "QorSettings.json"));
    EXPECT_FALSE(log.Contains("dummy-top-secret"));
}

TEST_F(QorSettingsTest, ShippedAssetLoadsWithFourEnvironments)
{
    // The repository's asset, found from this file's place (tests/framework/core/).
    std::string root = __FILE__;
    // Four cuts remove the file name, then core, framework and tests, and leave the repository
    // root.
    for (int i = 0; i < 4; ++i)
        root = root.substr(0, root.find_last_of('/'));
    QorSettings::SetResourceFolder(root + "/assets/framework");
    engine::LogCapture log;
    const QorSettings& settings = QorSettings::Instance();
    // The checks below also hold for the code defaults, so the empty log is what shows that the
    // asset was not rejected.
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(settings.appServicesEnvironments.size(), 4u);
    EXPECT_EQ(settings.appServicesEnvironments[1].name, Qor::Environment::Qa);
    EXPECT_EQ(settings.moengageDataCenter, "DATA_CENTER_02");
}

TEST_F(QorSettingsTest, InjectedSettingsAreRepairedOnRead)
{
    auto made = std::make_shared<QorSettings>();
    made->appServicesEnvironments.resize(2);
    // Injected settings skip loading, so the list has to be repaired when Instance() is called.
    QorSettings::SetInstance(made);
    EXPECT_EQ(QorSettings::Instance().appServicesEnvironments.size(), 4u);
}

} // namespace
