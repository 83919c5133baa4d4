#pragma once

#include <cstdint>
#include <memory>

namespace engine
{

// Owns one request in flight. Destroying the handle or calling Cancel() stops the transfer and
// guarantees that its callback never runs, so a callback may safely capture objects that die with
// the handle's owner. Move-only; an empty (default) handle refers to nothing.
class HttpRequestHandle
{
public:
    // What a client offers its handles. Clients (and test doubles) implement it.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void CancelRequest(std::uint64_t id) = 0;
        virtual bool IsRequestPending(std::uint64_t id) const = 0;
    };

    HttpRequestHandle() = default;
    HttpRequestHandle(std::weak_ptr<Owner> owner, std::uint64_t id) : _owner(std::move(owner)), _id(id) {}
    ~HttpRequestHandle() { Cancel(); }

    HttpRequestHandle(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

    // Stops the request unless its callback already ran; afterwards the handle is empty.
    void Cancel();
    // Lets the request run to its end without a handle (fire and forget); the handle becomes empty.
    void Detach();
    // True while the request runs and its callback has not been called yet.
    bool IsPending() const;
    std::uint64_t Id() const { return _id; }

private:
    std::weak_ptr<Owner> _owner;
    std::uint64_t _id = 0;
};

} // namespace engine
