#pragma once

#include "engine/core/Task.h"
#include "engine/net/IHttpClient.h"

namespace engine
{

// Sends a request and waits for its answer inside a task. The request's handle lives in the task's
// frame: stopping the task (or destroying its owner) cancels the request, and its callback never runs.
Task<HttpResponse> Fetch(IHttpClient& client, HttpRequest request);

// Fetch on the shared client that the frame loop polls.
Task<HttpResponse> Fetch(HttpRequest request);

} // namespace engine
