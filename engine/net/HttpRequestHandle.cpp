/*
 * Ties a request to its handle through a weak reference to the client and an id, where 0 means
 * empty, so a handle that outlives its client does nothing.
 */
#include "engine/net/HttpRequestHandle.h"

#include <utility>

namespace engine
{

HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : _owner(std::move(other._owner)), _id(std::exchange(other._id, 0))
{
    other._owner.reset();
}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept
{
    if (this != &other)
    {
        // Must come before the id is overwritten, or the old request would run on with no handle
        // to stop it.
        Cancel();
        _owner = std::move(other._owner);
        other._owner.reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void HttpRequestHandle::Cancel()
{
    if (_id != 0)
    {
        if (auto owner = _owner.lock())
        {
            owner->CancelRequest(_id);
        }
    }
    Detach();
}

void HttpRequestHandle::Detach()
{
    _owner.reset();
    _id = 0;
}

bool HttpRequestHandle::IsPending() const
{
    if (_id == 0)
    {
        return false;
    }
    auto owner = _owner.lock();
    return owner != nullptr && owner->IsRequestPending(_id);
}

} // namespace engine
