/*
 * Checks the value types and the reachability switch on their own, without a server or client.
 */
#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(HttpHeadersTest, LookupIgnoresCaseAndSetReplacesInPlace)
{
    // Building from a list keeps both spellings of the same name as separate entries, and Get
    // returns the first.
    HttpHeaders headers = {{"Content-Type", "text/plain"}, {"Platform", "android"}, {"content-type", "dup"}};
    EXPECT_EQ(headers.Get("CONTENT-TYPE"), "text/plain");
    EXPECT_EQ(headers.Find("missing"), nullptr);

    // Set overwrites the first match where it stands, keeps that entry's spelling and drops the
    // later duplicate, so three entries become two. A name not yet present, like App-Id below,
    // goes to the end.
    headers.Set("CONTENT-type", "application/json");
    ASSERT_EQ(headers.Size(), 2u);
    EXPECT_EQ(headers.Entries()[0].name, "Content-Type");
    EXPECT_EQ(headers.Entries()[0].value, "application/json");
    EXPECT_EQ(headers.Entries()[1].name, "Platform");

    headers.Set("App-Id", "1");
    EXPECT_EQ(headers.Entries().back().name, "App-Id");
    EXPECT_EQ(headers.Remove("platform"), 1u);
    EXPECT_FALSE(headers.Contains("Platform"));
}

TEST(HttpRequestTest, VerbsParseExactlyAndSecretsIncludeTheBuiltInOnes)
{
    EXPECT_EQ(HttpRequest::ParseMethod("PATCH"), HttpRequest::Method::Patch);
    // Verbs are matched with their case, and HEAD is turned down although HTTP has it. Header
    // names, further down, are compared without regard to case.
    EXPECT_EQ(HttpRequest::ParseMethod("get"), std::nullopt);
    EXPECT_EQ(HttpRequest::ParseMethod("HEAD"), std::nullopt);

    HttpRequest request;
    request.secretHeaders = {"X-Session"};
    EXPECT_TRUE(request.IsSecretHeader("authentication"));
    EXPECT_TRUE(request.IsSecretHeader("Cookie"));
    EXPECT_TRUE(request.IsSecretHeader("x-session"));
    EXPECT_FALSE(request.IsSecretHeader("Platform"));
}

TEST(NetworkTest, ReachabilityDefaultsToLocalAreaAndCanBeSet)
{
    EXPECT_EQ(Network::Reachability(), Network::Reach::ViaLocalArea);
    Network::SetReachability(Network::Reach::NotReachable);
    EXPECT_FALSE(Network::IsReachable());
    // Reachability is static and outlives the test, so the default is put back for whatever runs
    // next.
    Network::SetReachability(Network::Reach::ViaLocalArea);
    EXPECT_TRUE(Network::IsReachable());
}

} // namespace
} // namespace engine
