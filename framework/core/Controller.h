#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/sdk/IReviewService.h"
#include "engine/time/DateTime.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine::audio
{
class AudioClip;
class AudioSource;
} // namespace engine::audio

namespace qor
{

// The framework's persistent host: every framework task runs on it so that no task dies with the
// screen that asked for it. Owns the sequential task queue, the refresh of the navigation bar when
// the app comes back after a while, the framework's sound effects and the throttled review request.
class Controller final : public engine::Component
{
public:
    Controller();

    // The host; creates the object "[QOR Framework]" with it on first use.
    static Controller* GetInstance();
    // The framework's start-up, once before the first scene: the analytics facade's session
    // bookkeeping, then the host.
    static void BeforeFirstScene();

    // Appends a task to the queue. Queued tasks run strictly one after another, in order; a task
    // queued while the queue is idle starts on the next frame, and one that finishes starts the next
    // at once, in the same frame.
    static void AddToQueue(engine::Task<void> aAction);
    // Starts `task` on the host, outside the queue, and ends when it has ended (a task that waits for
    // a neighbour's work without tying it to its own lifetime).
    static engine::Task<void> RunOnHost(engine::Task<void> task);
    // Drops every waiting task; a running one goes on.
    static void ClearQueue();
    static int QueuedCount() { return static_cast<int>(Actions().size()); }

    // Plays a clip through the source kept under its name (created on first use; a second clip of the
    // same name plays the first). Nothing happens while sound effects are off.
    void PlaySoundEffect(const std::shared_ptr<engine::audio::AudioClip>& soundClip, bool loop = false,
                         float volume = 1.0f);
    void SetSfxStatus(bool status) { _sfxStatus = status; }
    bool SfxStatus() const { return _sfxStatus; }
    int SoundEffectSourceCount() const { return static_cast<int>(_soundEffectSources.size()); }

    // The throttled in-app review request: at most once per `daysBetweenAppReview` days.
    void RequestReview();

    // When the navigation bar was last refreshed on regaining focus (local time).
    engine::DateTime LastRefreshed;

    // Forgets the host pointer and empties the queue (tests; Runtime::Reset destroys the object).
    static void ResetStatics();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    static std::deque<engine::Task<void>>& Actions();
    engine::Task<void> RunQueue();
    void StartNextQueued();
    engine::Task<void> RunQueued(engine::Task<void> action);
    engine::Task<void> ReviewTask();

    std::map<std::string, engine::audio::AudioSource*> _soundEffectSources;
    engine::sdk::IReviewService* _reviewManager = nullptr;
    std::optional<engine::sdk::IReviewService::ReviewInfo> _playReviewInfo;
    static inline Controller* _instance = nullptr;
    bool _sfxStatus = false;
    // A queued task is running (its wrapper has not ended yet).
    bool _queueBusy = false;
    // StartNextQueued is on the stack: a task that ends while it starts leaves the next to its loop.
    bool _startingQueued = false;
};

} // namespace qor
