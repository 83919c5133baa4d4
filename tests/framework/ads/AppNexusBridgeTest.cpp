/*
 * Exercises both directions of the AppNexus bridge. Text sent by name to the receiver object must
 * come out as static events on AppNexusManager, and static calls on AppNexus must end up as
 * "CallStatic" entries in the bridge's recorded calls. The events are static and outlive a single
 * call, so the failure helper sets its handlers, sends one message and clears them again. The
 * plugin side is judged by the recorded arguments, where index 0 is the plugin class, index 1 the
 * method name and the rest its parameters.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/ads/AppNexus.h"
#include "framework/ads/AppNexusManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

using qor::Objects::Controllers::AppNexus::AppNexus;
using qor::Objects::Controllers::AppNexus::AppNexusManager;
using Calls = std::vector<std::string>;

class AppNexusBridgeTest : public AdsFixture
{
protected:
    // Every failure event the receiver raises, as "id|error".
    Calls Failures(const char* receiver, const std::string& text)
    {
        Calls seen;
        AppNexusManager::GetInstance();
        // Plain assignment replaces whatever was subscribed before, so a case sees its own events
        // alone. The "request" and "android" prefixes show which of the two events fired.
        AppNexusManager::OnRequestFailed = [&](const std::string& id, const std::string& error) {
            seen.push_back("request " + id + "|" + error);
        };
        AppNexusManager::OnAndroidRequestFailed = [&](const std::string& id, const std::string& error) {
            seen.push_back("android " + id + "|" + error);
        };
        EXPECT_TRUE(Bridge().SendMessage(AppNexusManager::kObjectName, receiver, text));
        // Both handlers hold a reference to the local list, so they are cleared before it goes out
        // of scope; a later message would otherwise write to a dead vector.
        AppNexusManager::OnRequestFailed = nullptr;
        AppNexusManager::OnAndroidRequestFailed = nullptr;
        return seen;
    }

    // The total covers the whole test so far, not just the last step, so callers compare running
    // totals. The size check comes before the indexing because a recorded call may carry fewer
    // than two arguments.
    static int PluginCalls(const std::string& method)
    {
        int count = 0;
        for (const auto& call : Bridge().Calls().Calls())
            if (call.name == "CallStatic" && call.args.size() >= 2 && call.args[0] == AppNexus::kPluginClass &&
                call.args[1] == method)
                ++count;
        return count;
    }
};

TEST_F(AppNexusBridgeTest, FailureReportsAreSplitAtTheSeparator)
{
    const std::string timeout = AppNexusManager::kTimeoutError;
    struct Case
    {
        const char* receiver;
        std::string text;
        Calls expected;
    };
    // "123::No fill" gives id 123 and the error text. Without a separator the whole text is the id
    // and the error becomes the timeout text. With three parts the two receivers differ:
    // RequestFailed raises nothing, while AndroidRequestFailed takes the first two parts and drops
    // "extra".
    const Case cases[] = {
        {"RequestFailed", "123::No fill", {"request 123|No fill"}},
        {"RequestFailed", "123", {"request 123|" + timeout}},
        {"RequestFailed", "123::a::b", {}},
        {"AndroidRequestFailed", "123::No fill::extra", {"android 123|No fill"}},
        {"AndroidRequestFailed", "123", {"android 123|" + timeout}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Failures(c.receiver, c.text), c.expected) << c.receiver << " " << c.text;
}

TEST_F(AppNexusBridgeTest, ReceiversRaiseTheirEventsOrOnlyLogWithoutSubscribers)
{
    auto* receiver = AppNexusManager::GetInstance();
    EXPECT_EQ(receiver->GetObject().Name(), "[AppNexus Manager]");
    Calls seen;
    AppNexusManager::OnDidReceiveAd += [&](const std::string& id) { seen.push_back("received " + id); };
    AppNexusManager::OnAdShownPresent += [&](const std::string& id) { seen.push_back("shown " + id); };
    engine::LogCapture log;
    Bridge().SendMessage("[AppNexus Manager]", "DidReceiveAd", "77");
    Bridge().SendMessage("[AppNexus Manager]", "AdShownPresent", "77");
    EXPECT_EQ(seen, (Calls{"received 77", "shown 77"}));
    EXPECT_TRUE(log.Contains("AppNexus AdShownPresent: 77"));

    // Nobody listens: the log line and nothing else.
    log.Clear();
    for (const char* name : {"DidCloseAd", "AdWasClicked", "AdWillClose", "AdWillPresent", "AdDidPresent",
                             "AdWillLeaveApplication", "FailedToDisplayAd", "AndroidAdLoaded"})
        EXPECT_TRUE(Bridge().SendMessage("[AppNexus Manager]", name, "9")) << name;
    EXPECT_TRUE(Bridge().SendMessage("[AppNexus Manager]", "RequestFailed", "9::x"));
    EXPECT_TRUE(log.Contains("RequestFailed: 9::x"));
    // Still the two entries from before: none of the names sent above reaches the two events that
    // have a subscriber.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AppNexusBridgeTest, RequestBannerAdRaisesTheRequestBeforeItReturnsWithoutAPluginCall)
{
    Calls seen;
    AppNexusManager::OnAndroidRequest += [&](const std::string& id) { seen.push_back("[" + id + "]"); };
    AppNexus::RequestBannerAd("");
    // This marker sits between the two requests to prove the order: "[]" stands before it, so the
    // event is raised inside the call and not on a later frame. The empty id is handed on as it
    // is.
    seen.push_back("returned");
    AppNexus::RequestBannerAd("555");
    EXPECT_EQ(seen, (Calls{"[]", "returned", "[555]"}));
    EXPECT_FALSE(AppNexus::ClassCreated());
    EXPECT_FALSE(Bridge().Calls().Contains("CallStatic"));
}

TEST_F(AppNexusBridgeTest, ShowBannerAdPassesWholeNumbersAndRefusesTheRest)
{
    int failed = 0;
    qor::Qor::AdFailedEvent = [&] { ++failed; };
    AppNexus::ShowBannerAd(" 1234 ");
    AppNexus::ShowBannerAd("-7");
    // An ASSERT, because the next check indexes into the recorded calls and must not run on an
    // empty list.
    ASSERT_EQ(PluginCalls("ShowBannerAd"), 2);
    EXPECT_EQ(Bridge().Calls().Calls()[0].args[2], " 1234 "); // the text unchanged
    EXPECT_EQ(failed, 0);

    engine::LogCapture log;
    // No digits, digits with a letter after them, no text at all, and a number beyond the 32-bit
    // integer range. Each raises the failed event once, giving 4, and the plugin total stays at
    // the 2 from the accepted ids.
    for (const char* bad : {"abc", "12x", "", "99999999999"})
        AppNexus::ShowBannerAd(bad);
    EXPECT_EQ(PluginCalls("ShowBannerAd"), 2);
    EXPECT_EQ(failed, 4);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Failed to parse placement ID as integer."));
}

TEST_F(AppNexusBridgeTest, UserDataGoesToThePluginWithTheAccountIdMaskedInTheLog)
{
    engine::LogCapture log;
    AppNexus::InitBridge("[AppNexus Manager]");
    AppNexus::UpdateUserData("gmt-secret-42", "31", "F", "a,b");
    EXPECT_TRUE(AppNexus::ClassCreated());
    EXPECT_EQ(PluginCalls("InitBridge"), 1);
    ASSERT_EQ(PluginCalls("UpdateUserData"), 1);
    // UpdateUserData was called after InitBridge, so the last static call is the one to inspect.
    // The plugin must get the real account id; the masking applies to the log text alone.
    const auto* call = Bridge().Calls().Last("CallStatic");
    EXPECT_EQ(call->args, (std::vector<std::string>{AppNexus::kPluginClass, "UpdateUserData", "gmt-secret-42", "31",
                                                    "F", "a,b"}));
    EXPECT_TRUE(log.Contains("UpdateUserData: *** / 31 / F / a,b"));
    // (The bridge stand-in's own call log is the platform's, not the bridge's.)
    for (const auto& line : log.Lines())
    {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test that leaves out the platform's own lines.
        if (line.text.rfind("[JavaBridge] ", 0) != 0)
        {
            EXPECT_EQ(line.text.find("gmt-secret-42"), std::string::npos) << line.text;
        }
    }
}

} // namespace
