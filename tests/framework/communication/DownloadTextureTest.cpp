/*
 * Runs Communication::DownloadTexture against the fake app-services server and tells, for each
 * download, whether the image came from memory, from the file in the data folder or from the
 * network. The fixture runs a download to its end and collects what the callback delivers in
 * `received`, so tests compare pointers, pixels and the fake's request counts. Clearing
 * Communication::DownloadedTextures inside a test stands for a new run: memory is empty, but the
 * files remain. Failures and path-escaping URLs are judged by what is logged and by which files
 * exist afterwards.
 */
#include "CommunicationFixture.h"

#include "framework/core/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/io/Files.h"

#include <gmock/gmock.h>

namespace qor::testing
{
namespace
{

using testsupport::RecordedRequest;
using testsupport::Reply;

// The height is fixed at 2 with four bytes per pixel, so a width of 3 gives 24 bytes. Tests tell
// images apart by width, which survives encoding and decoding.
std::vector<std::uint8_t> Png(int width, std::uint8_t red)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 2 * 4, 255);
    pixels[0] = red;
    return engine::Texture(width, 2, pixels).EncodePng();
}

class DownloadTextureTest : public CommunicationFixture
{
protected:
    std::vector<std::shared_ptr<engine::Texture>> received;

    void SetUp() override
    {
        CommunicationFixture::SetUp();
        // The width shows which URL was served: the query v=2 gives 5 pixels, and other queries,
        // or none, give 3.
        fake.Route("GET", "/x/y.png", [](const RecordedRequest& r) {
            return Reply::Bytes(200, Png(r.query == "v=2" ? 5 : 3, 10), "image/png");
        });
    }

    std::string Host() const { return fake.Hosts().HostName(Utils::AppServicesHosts::Role::Assets, Qor::Env); }

    bool Download(std::string url, bool withCallback = true, std::string prefix = {})
    {
        // Left empty when no callback is wanted. DownloadTexture then writes the file but adds
        // nothing to the memory map.
        Communication::TextureCallback onTexture;
        if (withCallback)
            onTexture = [this](std::shared_ptr<engine::Texture> t) { received.push_back(std::move(t)); };
        return Run(Communication::DownloadTexture(std::move(url), std::move(onTexture), std::move(prefix)));
    }

    std::string DataFile(const std::string& relative) const { return scope.DataFolder().Path() + "/" + relative; }
};

TEST_F(DownloadTextureTest, DownloadIsCachedOnDiskAndInMemory)
{
    std::string url = "http://" + Host() + "/x/y.png?v=1";
    ASSERT_TRUE(Download(url, true, "pre_"));
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0]);
    EXPECT_EQ(received[0]->Width(), 3);

    // The query moves into the file name ahead of the extension, with "=" escaped: prefix pre_ and
    // y.png?v=1 become pre_y@v%3D1.png.
    std::string file = DataFile(Host() + "/x/pre_y@v%3D1.png");
    ASSERT_TRUE(engine::Files::IsFile(file)) << file;
    std::optional<engine::Texture> onDisk = engine::Texture::Decode(engine::Files::ReadBytes(file).bytes);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Pixels(), received[0]->Pixels());

    std::optional<RecordedRequest> request = fake.LastRequestTo("GET", "/x/y.png");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Header("If-Modified-Since"), "03/15/2024 12:00:00");
    // Images come from the Assets host, which does not get the app-services headers.
    EXPECT_FALSE(request->HasHeader("App-Id"));

    // Same run: from memory, without the disk or the network.
    ASSERT_TRUE(engine::Files::Delete(file));
    Download(url, true, "pre_");
    ASSERT_EQ(received.size(), 2u);
    // Equal pointers mean the same texture object was handed out again, not a second decode of
    // equal pixels.
    EXPECT_EQ(received[1], received[0]);
    EXPECT_EQ(fake.CountOf("GET", "/x/y.png"), 1u);
    EXPECT_FALSE(engine::Files::IsFile(file));
}

TEST_F(DownloadTextureTest, LaterRunsReadTheFileInsteadOfDownloading)
{
    std::string url = "https://" + Host() + "/x/y.png";
    Download(url);
    EXPECT_TRUE(engine::Files::IsFile(DataFile(Host() + "/x/y.png")));
    Communication::DownloadedTextures.clear(); // a new run

    Download(url);
    ASSERT_EQ(received.size(), 2u);
    // A different object with equal pixels, while the request count stays at one, shows that the
    // image was decoded from the file. That read also puts the URL back into the memory map.
    EXPECT_NE(received[1], received[0]);
    EXPECT_EQ(received[1]->Pixels(), received[0]->Pixels());
    EXPECT_EQ(fake.CountOf("GET", "/x/y.png"), 1u);
    EXPECT_EQ(Communication::DownloadedTextures.count(url), 1u);

    // Without a callback nothing is decoded from the file.
    Communication::DownloadedTextures.clear();
    Download(url, false);
    EXPECT_TRUE(Communication::DownloadedTextures.empty());
    EXPECT_EQ(fake.CountOf("GET", "/x/y.png"), 1u);
}

TEST_F(DownloadTextureTest, WithoutCallbackTheFileIsWrittenButMemoryStaysEmpty)
{
    Download("https://" + Host() + "/x/y.png", false);
    EXPECT_TRUE(engine::Files::IsFile(DataFile(Host() + "/x/y.png")));
    EXPECT_TRUE(Communication::DownloadedTextures.empty());
}

TEST_F(DownloadTextureTest, UrlsThatDifferInTheirQueryKeepTheirOwnImages)
{
    Download("https://" + Host() + "/x/y.png?v=1");
    Download("https://" + Host() + "/x/y.png?v=2");
    // Empties memory so that the next two downloads have to use the files. If both URLs shared one
    // file, the widths 3 and 5 could not both come back.
    Communication::DownloadedTextures.clear();
    Download("https://" + Host() + "/x/y.png?v=1");
    Download("https://" + Host() + "/x/y.png?v=2");
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[2]->Width(), 3);
    EXPECT_EQ(received[3]->Width(), 5);
    EXPECT_EQ(fake.CountOf("GET", "/x/y.png"), 2u);
}

TEST_F(DownloadTextureTest, DamagedCacheFileIsDownloadedAgain)
{
    std::string file = DataFile(Host() + "/x/y.png");
    // No download has created the host's folder yet, so it has to exist before the broken file can
    // be written into it.
    ASSERT_TRUE(engine::Files::CreateDirectories(DataFile(Host() + "/x")));
    ASSERT_TRUE(engine::Files::WriteText(file, "not an image"));
    Download("https://" + Host() + "/x/y.png");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(fake.CountOf("GET", "/x/y.png"), 1u);
    // The fresh image replaced the broken file, so a later run can read it.
    EXPECT_TRUE(engine::Texture::Decode(engine::Files::ReadBytes(file).bytes));
}

TEST_F(DownloadTextureTest, FailuresLogOneLineAndNeverCallBack)
{
    engine::LogCapture log;
    fake.Fail("GET", "/x/y.png", FakeAppServices::Failure::NotFound);
    fake.Route("GET", "/x/garbage.png", Reply::Bytes(200, {1, 2, 3}, "image/png"));
    // Three kinds of failure: an error status, a success whose bytes are no image, and an empty
    // URL. The last sends nothing, hence two requests in total. None of them raises
    // ConnectionFail, and bytes that do not decode are not written to disk.
    Download("https://" + Host() + "/x/y.png?gmt=G1");
    Download("https://" + Host() + "/x/garbage.png");
    Download("");
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(connectionFails.empty());
    EXPECT_FALSE(engine::Files::Exists(DataFile(Host() + "/x/garbage.png")));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, "[QOR Framework] "));
    EXPECT_FALSE(log.Contains("G1"));
    EXPECT_EQ(fake.Requests().size(), 2u);
}

TEST_F(DownloadTextureTest, HostileUrlsStayInsideTheDataFolder)
{
    // Answers whatever path arrives with a valid image, so a file does get written and its place
    // can be checked.
    fake.RoutePrefix("GET", "/", [](const RecordedRequest&) { return Reply::Bytes(200, Png(2, 1), "image/png"); });
    std::string parent = scope.DataFolder().Path() + "/..";
    Download("https://" + Host() + "/%2e%2e/%2e%2e/evil.png", true, "../../");
    Download("https://" + Host() + "/a/..%2f..%2fevil2.png");
    EXPECT_EQ(received.size(), 2u);
    // Percent signs in the URL are escaped again (%2e becomes %252e), and the slashes of the
    // prefix become %2F. The prefix "../../" therefore ends up as part of one file name instead of
    // two steps upwards.
    EXPECT_TRUE(engine::Files::IsFile(DataFile(Host() + "/%252e%252e/%252e%252e/..%2F..%2Fevil.png")));
    EXPECT_TRUE(engine::Files::IsFile(DataFile(Host() + "/a/..%252f..%252fevil2.png")));
    for (const char* name : {"evil.png", "evil2.png", "../evil.png", "../../evil.png"})
        EXPECT_FALSE(engine::Files::Exists(parent + "/" + name)) << name;
}

} // namespace
} // namespace qor::testing
