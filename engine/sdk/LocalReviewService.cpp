/*
 * Plays a review flow in two steps, each with its own queue. Completing a request hands out an
 * info with a fresh id, and completing a launch redeems that id once; the list of issued ids links
 * the two. The scripted errors are not used up by an answer but hold until they are set again or
 * the defaults are restored.
 */
#include "engine/sdk/LocalReviewService.h"

#include <algorithm>

namespace engine::sdk
{

const char* IReviewService::ErrorName(Error error)
{
    switch (error)
    {
    case Error::NoError:
        return "NoError";
    case Error::ServiceUnavailable:
        return "ServiceUnavailable";
    case Error::NetworkError:
        return "NetworkError";
    case Error::InvalidRequest:
        return "InvalidRequest";
    case Error::InternalError:
        return "InternalError";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new error has no name here.
    return "?";
}

LocalReviewService& LocalReviewService::Instance()
{
    static LocalReviewService instance;
    return instance;
}

LocalReviewService::LocalReviewService() : StandIn("ReviewService") {}

void LocalReviewService::RestoreDefaults()
{
    RestoreStandIn();
    _requests.clear();
    _launches.clear();
    _issued.clear();
    _requestError = Error::NoError;
    _launchError = Error::NoError;
    _nextId = 0;
    _shown = 0;
}

void LocalReviewService::RequestReviewFlow(RequestHandler onDone)
{
    Record("RequestReviewFlow");
    _requests.push_back(std::move(onDone));
    if (AutoComplete())
        Defer([this] { CompleteRequest(); });
}

void LocalReviewService::LaunchReviewFlow(ReviewInfo info, LaunchHandler onDone)
{
    Record("LaunchReviewFlow", {std::to_string(info.id)});
    _launches.push_back(PendingLaunch{info, std::move(onDone)});
    if (AutoComplete())
        Defer([this] { CompleteLaunch(); });
}

bool LocalReviewService::CompleteRequest()
{
    if (_requests.empty())
        return false;
    RequestHandler onDone = std::move(_requests.front());
    // The request leaves the queue before its handler runs, so the handler can ask for another
    // one.
    _requests.pop_front();
    ReviewInfo info;
    if (_requestError == Error::NoError)
    {
        // Ids start at 1 after a restore, and a failed request uses up no number.
        info.id = ++_nextId;
        _issued.push_back(info.id);
    }
    if (onDone)
        onDone(_requestError, info);
    return true;
}

bool LocalReviewService::CompleteLaunch()
{
    if (_launches.empty())
        return false;
    PendingLaunch launch = std::move(_launches.front());
    _launches.pop_front();
    Error error = _launchError;
    const auto issued = std::find(_issued.begin(), _issued.end(), launch.info.id);
    // An unknown id overrides the scripted error. A known id is spent even when the launch then
    // fails with a scripted error, so a retry needs a new request.
    if (issued == _issued.end())
        error = Error::InvalidRequest;
    else
        _issued.erase(issued);
    // Counted before the callback, so the handler already sees the new total.
    if (error == Error::NoError)
        ++_shown;
    if (launch.onDone)
        launch.onDone(error);
    return true;
}

} // namespace engine::sdk
