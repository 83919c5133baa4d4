#pragma once

#include <functional>

namespace engine::sdk
{

// The store's in-app review service: request a review flow, then launch it with the info received.
class IReviewService
{
public:
    enum class Error
    {
        NoError,
        ServiceUnavailable,
        NetworkError,
        InvalidRequest,
        InternalError
    };

    // Opaque handle of a requested flow; valid for one launch.
    struct ReviewInfo
    {
        int id = 0;
    };

    using RequestHandler = std::function<void(Error, ReviewInfo)>;
    using LaunchHandler = std::function<void(Error)>;

    virtual ~IReviewService() = default;

    virtual void RequestReviewFlow(RequestHandler onDone) = 0;
    virtual void LaunchReviewFlow(ReviewInfo info, LaunchHandler onDone) = 0;

    // The error's enumeration name ("NoError", "NetworkError", ...), as logs print it.
    static const char* ErrorName(Error error);
};

} // namespace engine::sdk
