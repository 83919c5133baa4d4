/*
 * Checks downloads to a file and to memory through the fixture's client and loopback server. File
 * tests work in a folder of their own and look at the disk as well as the response: a finished
 * file appears under its final name, and a failed download leaves what was there. The last test
 * covers redirects and file URLs, which go through the same callback as network answers.
 */
#include "LoopbackFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::testsupport
{
namespace
{

using Outcome = HttpResponse::Outcome;
namespace fs = std::filesystem;

class HttpDownloadTest : public LoopbackFixture
{
protected:
    fs::path folder;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep runs side by side out of each other's
        // files. The folder is only cleared here, not created, so a test that needs it beforehand
        // makes it itself.
        folder = fs::temp_directory_path() / ("vor-download-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(folder);
    }

    void TearDown() override { fs::remove_all(folder); }

    static std::string ReadAll(const fs::path& path)
    {
        // Binary mode keeps line endings and zero bytes as they are on disk.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The callback writes into a local, so the handle is held until pumping ends. If no answer
    // came by then, a default HttpResponse is returned in its place.
    HttpResponse DownloadFileAndWait(const std::string& url, const fs::path& path)
    {
        std::optional<HttpResponse> result;
        auto handle = client.DownloadFile(url, path.string(), [&](HttpResponse r) { result = std::move(r); });
        PumpUntil(client, [&] { return result.has_value(); });
        return result ? std::move(*result) : HttpResponse{};
    }
};

TEST_F(HttpDownloadTest, FileIsWrittenWholeIntoNewFolders)
{
    std::string content(70000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
    {
        // Narrowing to char keeps the low eight bits, so i = 37 gives 259 and is stored as 3. As 7
        // and 256 share no factor, all 256 byte values occur before the pattern repeats, zero and
        // line breaks included, and handling the content as text would damage it.
        content[i] = static_cast<char>(i * 7);
    }
    server.On("GET", "/a/b.bin", Reply::Text(200, content, "application/octet-stream"));
    fs::path target = folder / "host" / "a" / "b.bin";

    HttpResponse response = DownloadFileAndWait(ApiUrl("/a/b.bin?v=2"), target);

    EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
    EXPECT_EQ(response.filePath, target.string());
    EXPECT_EQ(ReadAll(target), content);
    // Only the file itself is left: the temporary it went through has been renamed away.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(HttpDownloadTest, FailedDownloadLeavesTheEarlierFileAlone)
{
    fs::create_directories(folder);
    fs::path target = folder / "keep.bin";
    std::ofstream(target) << "old";
    server.On("GET", "/gone", Reply::Text(404, "nope"));

    HttpResponse response = DownloadFileAndWait(ApiUrl("/gone"), target);

    EXPECT_EQ(response.outcome, Outcome::ProtocolError);
    // An empty path tells the caller that this download produced no file, even though one exists
    // at the target.
    EXPECT_TRUE(response.filePath.empty());
    EXPECT_EQ(ReadAll(target), "old");
}

TEST_F(HttpDownloadTest, UnwritableTargetIsADataProcessingError)
{
    fs::create_directories(folder / "taken");
    server.On("GET", "/f", Reply::Text(200, "x"));

    // The target names an existing folder: the rename cannot replace it.
    HttpResponse response = DownloadFileAndWait(ApiUrl("/f"), folder / "taken");

    // The transfer itself succeeds; the failure is in storing the result, hence this outcome and
    // not ConnectionError.
    EXPECT_EQ(response.outcome, Outcome::DataProcessingError);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpDownloadTest, DownloadsFollowRedirectsAndReadFileUrls)
{
    server.On("GET", "/moved", Reply::Redirect(301, CdnUrl("/bytes")));
    server.On("GET", "/bytes", Reply::Text(200, "payload"));
    std::optional<HttpResponse> result;
    // Nothing asks for redirects to be followed here: DownloadBytes does so by itself, across
    // hosts too.
    auto handle = client.DownloadBytes(ApiUrl("/moved"), [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    EXPECT_EQ(result->Text(), "payload");

    fs::create_directories(folder);
    std::ofstream(folder / "local.mp3") << "clip";
    // Without the reset the next PumpUntil would see the previous answer and stop at once.
    result.reset();
    handle = client.DownloadBytes("file://" + (folder / "local.mp3").string(),
                                  [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, Outcome::Success) << result->error;
    EXPECT_EQ(result->Text(), "clip");

    result.reset();
    handle = client.DownloadBytes("file://" + (folder / "missing.mp3").string(),
                                  [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    // A missing local file is reported like a server that cannot be reached, although no network
    // is involved.
    EXPECT_EQ(result->outcome, Outcome::ConnectionError);
}

} // namespace
} // namespace engine::testsupport
