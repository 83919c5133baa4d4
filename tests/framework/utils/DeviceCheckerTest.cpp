/*
 * Checks how a device model string is judged obsolete, both through the model of the current
 * device profile and by passing a model directly. The profile is shared state, so the fixture
 * resets the services around its tests.
 */
#include "framework/core/DeviceChecker.h"

#include "engine/sdk/LocalDeviceInfo.h"
#include "engine/sdk/Services.h"

#include <gtest/gtest.h>


namespace qor::Utils
{
namespace
{

class DeviceCheckerTest : public ::testing::Test
{
protected:
    // Resetting before as well as after lets the first check below rely on the default model,
    // whatever ran earlier.
    void SetUp() override { engine::sdk::Services::Reset(); }
    void TearDown() override { engine::sdk::Services::Reset(); }

    static void SetModel(const std::string& model)
    {
        engine::sdk::LocalDeviceInfo::Profile profile;
        profile.deviceModel = model;
        engine::sdk::LocalDeviceInfo::Instance().SetProfile(profile);
    }
};

TEST_F(DeviceCheckerTest, AndroidModelsAreNeverObsolete)
{
    EXPECT_FALSE(DeviceChecker::IsObsolete()); // the stand-in's default model
    SetModel("SM-G991B");
    EXPECT_FALSE(DeviceChecker::IsObsolete());
}

TEST_F(DeviceCheckerTest, ListedModelsMatchExactly)
{
    SetModel("iPad4,1");
    EXPECT_TRUE(DeviceChecker::IsObsolete());
    // This form takes the model as an argument, so the iPad profile set above plays no part. A
    // different case, a trailing space or an empty string is no match.
    EXPECT_TRUE(DeviceChecker::IsObsoleteModel("iPhone7,2"));
    EXPECT_FALSE(DeviceChecker::IsObsoleteModel("iphone7,2"));
    EXPECT_FALSE(DeviceChecker::IsObsoleteModel("iPhone7,2 "));
    EXPECT_FALSE(DeviceChecker::IsObsoleteModel(""));
}

} // namespace
} // namespace qor::Utils
