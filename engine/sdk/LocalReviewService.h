#pragma once

#include "engine/sdk/IReviewService.h"
#include "engine/sdk/StandIn.h"

#include <deque>

namespace engine::sdk
{

// Local stand-in of the in-app review service. Requests and launches wait for CompleteRequest /
// CompleteLaunch (or, with auto-completion on, the next frame); by default both succeed. Launching
// with info that was not handed out by a request (or was used already) fails with InvalidRequest.
class LocalReviewService final : public IReviewService, public StandIn
{
public:
    static LocalReviewService& Instance();

    LocalReviewService();

    void RequestReviewFlow(RequestHandler onDone) override;
    void LaunchReviewFlow(ReviewInfo info, LaunchHandler onDone) override;

    void SetRequestError(Error error) { _requestError = error; }
    void SetLaunchError(Error error) { _launchError = error; }

    // Answer the oldest pending request / launch; false when none pends.
    bool CompleteRequest();
    bool CompleteLaunch();
    int PendingRequests() const { return static_cast<int>(_requests.size()); }
    int PendingLaunches() const { return static_cast<int>(_launches.size()); }
    // Launches that ran without error (the review sheet that would have been shown).
    int ReviewsShown() const { return _shown; }

    void RestoreDefaults();

private:
    struct PendingLaunch
    {
        ReviewInfo info;
        LaunchHandler onDone;
    };

    std::deque<RequestHandler> _requests;
    std::deque<PendingLaunch> _launches;
    std::deque<int> _issued;
    Error _requestError = Error::NoError;
    Error _launchError = Error::NoError;
    int _nextId = 0;
    int _shown = 0;
};

} // namespace engine::sdk
