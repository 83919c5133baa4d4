/*
 * Checks that a texture download turns a PNG body into pixels and keeps its failures apart. The
 * helper sends the request and pumps until the callback has run; the tests then look at the
 * outcome and the texture. A texture is present only on success, so callers have to test it for
 * null.
 */
#include "LoopbackFixture.h"

#include "engine/image/Texture.h"

namespace engine::testsupport
{
namespace
{

using Outcome = HttpResponse::Outcome;

// A 2 x 1 RGBA PNG: one red pixel, one blue pixel.
const std::vector<std::uint8_t> kTwoPixelPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
    0xfd, 0x85, 0x11, 0x99, 0x76, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class HttpTextureDownloadTest : public LoopbackFixture
{
protected:
    // Takes a whole request and not just a URL, so that a test can add headers. If the callback
    // has not run when pumping ends, the result is a default HttpResponse.
    HttpResponse DownloadTextureAndWait(HttpRequest request)
    {
        std::optional<HttpResponse> result;
        auto handle = client.DownloadTexture(std::move(request), [&](HttpResponse r) { result = std::move(r); });
        PumpUntil(client, [&] { return result.has_value(); });
        return result ? std::move(*result) : HttpResponse{};
    }
};

TEST_F(HttpTextureDownloadTest, ImageIsDecodedAndTheRequestHeadersGoAlong)
{
    server.On("GET", "/art/level.png", Reply::Bytes(200, kTwoPixelPng, "image/png"));
    HttpRequest request = IHttpClient::DownloadRequest(CdnUrl("/art/level.png"));
    // The value is plain text to the client: the last check expects the server to receive it
    // unchanged.
    request.headers.Add("If-Modified-Since", "01/02/2024 13:04:05");

    HttpResponse response = DownloadTextureAndWait(request);

    EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
    // An ASSERT, because the lines below dereference the texture.
    ASSERT_NE(response.texture, nullptr);
    EXPECT_EQ(response.texture->Width(), 2);
    EXPECT_EQ(response.texture->Height(), 1);
    // The texture is named after the full URL it was fetched from.
    EXPECT_EQ(response.texture->Name(), CdnUrl("/art/level.png"));
    const std::vector<std::uint8_t>& pixels = response.texture->Pixels();
    // 2 x 1 pixels at 4 bytes each make 8 bytes. The first four are compared below and must be
    // opaque red, which also fixes the channel order as red, green, blue, alpha.
    ASSERT_EQ(pixels.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(server.LastRequest()->Header("If-Modified-Since"), "01/02/2024 13:04:05");
}

TEST_F(HttpTextureDownloadTest, BytesThatAreNoImageGiveDataProcessingErrorAndErrorsStayErrors)
{
    // The status and content type both claim a good image, so only decoding can find the fault,
    // and that gives DataProcessingError.
    server.On("GET", "/broken.png", Reply::Text(200, "<html>not an image</html>", "image/png"));
    server.On("GET", "/missing.png", Reply::Text(404, "nope"));

    HttpResponse broken = DownloadTextureAndWait(IHttpClient::DownloadRequest(CdnUrl("/broken.png")));
    EXPECT_EQ(broken.outcome, Outcome::DataProcessingError);
    EXPECT_EQ(broken.texture, nullptr);

    HttpResponse missing = DownloadTextureAndWait(IHttpClient::DownloadRequest(CdnUrl("/missing.png")));
    // The 404 is reported as such: its body is not an image either, but the HTTP error takes
    // precedence over a decoding error.
    EXPECT_EQ(missing.outcome, Outcome::ProtocolError);
    EXPECT_EQ(missing.texture, nullptr);
}

} // namespace
} // namespace engine::testsupport
