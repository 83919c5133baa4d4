/*
 * Wraps a callback-based send in a coroutine that suspends on a future until the response arrives.
 */
#include "engine/net/HttpTask.h"

#include "engine/net/HttpClient.h"

namespace engine
{

Task<HttpResponse> Fetch(IHttpClient& client, HttpRequest request)
{
    Future<HttpResponse> answer;
    auto onAnswer = answer.Setter();
    // Keep this named: a discarded handle would cancel the request at the end of the statement.
    HttpRequestHandle handle = client.Send(std::move(request), std::move(onAnswer));
    HttpResponse response = co_await answer;
    co_return response;
}

Task<HttpResponse> Fetch(HttpRequest request) { return Fetch(HttpClient::Shared(), std::move(request)); }

} // namespace engine
