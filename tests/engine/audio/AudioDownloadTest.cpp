/*
 * Downloads sounds from a loopback server and checks the clip that the callback receives. A good
 * WAV arrives as a clip named after its full URL, and a 404 arrives as a protocol error with a
 * null clip. Requests move forward while PumpUntil runs the client, so the results are read after
 * it returns.
 */
#include "engine/audio/AudioDownload.h"
#include "tests/engine/net/LoopbackFixture.h"
#include "WavFile.h"

namespace engine::testsupport
{
namespace
{

class AudioDownloadTest : public LoopbackFixture
{
};

TEST_F(AudioDownloadTest, ADownloadedWavBecomesAClipNamedAfterItsUrl)
{
    const std::string wav = Wav(1, 8000, 16, std::string(16000, '\0')); // one second
    server.On("GET", "/sounds/win.wav", Reply::Bytes(200, std::vector<std::uint8_t>(wav.begin(), wav.end())));
    server.On("GET", "/sounds/missing.wav", Reply::Text(404, "gone"));

    std::shared_ptr<audio::AudioClip> clip;
    bool done = false;
    auto handle = audio::DownloadAudioClip(client, CdnUrl("/sounds/win.wav"),
                                           [&](const HttpResponse&, std::shared_ptr<audio::AudioClip> c) {
                                               clip = std::move(c);
                                               done = true;
                                           });
    PumpUntil(client, [&] { return done; });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), CdnUrl("/sounds/win.wav"));
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);

    // Cleared before the second request, since PumpUntil would otherwise see the old flag and stop
    // at once.
    done = false;
    HttpResponse::Outcome outcome{};
    auto missing = audio::DownloadAudioClip(client, CdnUrl("/sounds/missing.wav"),
                                            [&](const HttpResponse& r, std::shared_ptr<audio::AudioClip> c) {
                                                outcome = r.outcome;
                                                clip = std::move(c);
                                                done = true;
                                            });
    PumpUntil(client, [&] { return done; });
    EXPECT_EQ(outcome, HttpResponse::Outcome::ProtocolError);
    // `clip` still held the first download, so null here shows that the callback ran and passed no
    // clip.
    EXPECT_EQ(clip, nullptr);
}

} // namespace
} // namespace engine::testsupport
