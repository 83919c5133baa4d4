/*
 * Checks how libcurl is loaded at run time: a file that cannot serve is refused with a reason, and
 * a preload started early gives the same library object as later loads. The preload tests run
 * their statements in child processes and report through the exit code.
 */
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine
{
namespace
{

TEST(CurlLibraryTest, FilesThatAreNotLibcurlAreRefusedWithTheReason)
{
    struct Case
    {
        const char* fileName;
        std::string error;
    };
    // The two cases fail at different stages: the first file cannot be found, while the second is
    // the C library, which loads but lacks the curl function looked up in it. After the first
    // prefix comes the system's own wording, so just the start is compared.
    const Case cases[] = {
        {"libvorbalina-absent.so.0", "cannot load libvorbalina-absent.so.0: "},
        {"libc.so.6", "libc.so.6 has no curl_global_init"},
    };
    for (const Case& c : cases)
    {
        CurlLibrary library;
        std::string error;
        EXPECT_FALSE(CurlLibrary::Open(c.fileName, library, error)) << c.fileName;
        EXPECT_THAT(error, ::testing::StartsWith(c.error));
    }
}

// In a fresh process each, so that the preload is the first load.
class CurlPreloadTest : public ::testing::Test
{
protected:
    // This style runs the test program anew for the child instead of continuing from a fork, so
    // libraries loaded by earlier tests are not inherited.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CurlPreloadTest, APreloadedLibraryIsTheOneEveryLoadAnswers)
{
    EXPECT_EXIT(
        {
            HttpClient::PreloadLibrary();
            HttpClient::PreloadLibrary(); // once begun, a second preload changes nothing
            std::string error;
            const CurlLibrary* first = CurlLibrary::Load(&error);
            const bool same =
                first != nullptr && CurlLibrary::Load() == first && &CurlLibrary::Loaded() == first;
            std::exit(same && error.empty() && first->easyInit != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The exit may come while the preload is still at work; the process must still end normally with
// code 0.
TEST_F(CurlPreloadTest, AProcessEndingBeforeItsFirstRequestWaitsForThePreload)
{
    EXPECT_EXIT(
        {
            HttpClient::PreloadLibrary();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace engine
