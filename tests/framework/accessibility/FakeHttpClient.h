/*
 * Holds sent requests until the test answers them, so a test decides when and how each response
 * arrives. Sending stores the request with its callback under a rising id and returns a handle
 * that refers to the same shared state. Through that state the handle can cancel the request,
 * which then can't be answered. Answering removes the entry first and runs the callback
 * synchronously inside the call.
 */
#pragma once

#include "engine/net/IHttpClient.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// An HTTP client double: requests wait until the test answers them. A cancelled request (its handle
// dropped, its task stopped) is forgotten and can no longer be answered.
class FakeHttpClient final : public engine::IHttpClient
{
public:
    engine::HttpRequestHandle Send(engine::HttpRequest request, Callback callback) override
    {
        const std::uint64_t id = ++_state->nextId;
        // Copied before the move below, so the log keeps the request after it has been answered or
        // cancelled.
        sent.push_back(request);
        _state->pending[id] = {std::move(request), std::move(callback)};
        return engine::HttpRequestHandle(_state, id);
    }

    bool IsPending(const std::string& url) const
    {
        for (const auto& [id, entry] : _state->pending)
            if (entry.request.url == url)
                return true;
        return false;
    }
    std::size_t PendingCount() const { return _state->pending.size(); }

    // Answers the oldest pending request for `url`; false when none is pending.
    bool Answer(const std::string& url, engine::HttpResponse response)
    {
        // Ids only grow and the map is ordered by id, so the first match is the oldest: with ids 1
        // and 3 for the same URL, 1 is answered first.
        for (auto it = _state->pending.begin(); it != _state->pending.end(); ++it)
        {
            if (it->second.request.url != url)
                continue;
            Callback callback = std::move(it->second.callback);
            // Erased before the callback runs, so a callback that sends again or checks for
            // pending requests no longer finds this one.
            _state->pending.erase(it);
            response.url = url;
            callback(std::move(response));
            return true;
        }
        return false;
    }
    bool AnswerPage(const std::string& url, const std::string& html)
    {
        engine::HttpResponse response;
        response.outcome = engine::HttpResponse::Outcome::Success;
        response.statusCode = 200;
        response.body.assign(html.begin(), html.end());
        return Answer(url, std::move(response));
    }

    std::vector<engine::HttpRequest> sent;

private:
    struct Entry
    {
        engine::HttpRequest request;
        Callback callback;
    };
    struct State final : engine::HttpRequestHandle::Owner
    {
        void CancelRequest(std::uint64_t id) override { pending.erase(id); }
        bool IsRequestPending(std::uint64_t id) const override { return pending.count(id) != 0; }
        std::map<std::uint64_t, Entry> pending;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};
