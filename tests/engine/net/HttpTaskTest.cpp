/*
 * Checks that a coroutine can await an HTTP answer and that stopping it cancels the request. Two
 * loops have to turn together: polling the client completes the request, and stepping the Runtime
 * lets the waiting task go on.
 */
#include "LoopbackFixture.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpTask.h"

namespace engine::testsupport
{
namespace
{

class HttpTaskTest : public LoopbackFixture
{
protected:
    void SetUp() override
    {
        LoopbackFixture::SetUp();
        // Tasks live in a Runtime shared by the tests, so each test starts from a fresh one.
        Runtime::Reset();
    }
};

// The request is taken by value so that it lives in the coroutine's frame. The client and out are
// only referred to and must outlive the task.
Task<void> FetchInto(IHttpClient& client, HttpRequest request, std::optional<HttpResponse>* out)
{
    HttpResponse response = co_await Fetch(client, std::move(request));
    *out = std::move(response);
}

TEST_F(HttpTaskTest, ATaskAwaitsTheAnswer)
{
    server.On("GET", "/status", Reply::Json(200, R"({"up":1})"));
    std::optional<HttpResponse> result;
    Runtime::Current().StartTask(FetchInto(client, Get(ApiUrl("/status")), &result));
    // The condition also steps the Runtime, so each check gives the task a chance to store its
    // result.
    PumpUntil(client, [&] {
        Runtime::Current().Step(0.016f);
        return result.has_value();
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, HttpResponse::Outcome::Success);
    EXPECT_EQ(result->Text(), R"({"up":1})");
}

TEST_F(HttpTaskTest, StoppingTheTaskCancelsTheRequest)
{
    server.On("GET", "/slow", Reply::Json(200, "{}").After(std::chrono::milliseconds(300)));
    std::optional<HttpResponse> result;
    auto handle = Runtime::Current().StartTask(FetchInto(client, Get(ApiUrl("/slow")), &result));
    // The request is pending without any Step, so StartTask has already run the task up to its
    // co_await.
    EXPECT_EQ(client.PendingCount(), 1u);
    handle.Stop();
    EXPECT_EQ(client.PendingCount(), 0u);
    PumpFor(client, 40);
    Runtime::Current().RunFrames(2);
    EXPECT_FALSE(result.has_value());
}

} // namespace
} // namespace engine::testsupport
