// What happens when the client cannot keep what curl hands its callbacks: memory runs out while the
// body or a header is stored. The global allocation functions of this test executable are replaced
// so that a test can make large allocations of its own thread fail.
#include "tests/engine/net/LoopbackFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace
{

// Off (0) unless a test sets it: allocations of at least this many bytes on `failingThread` throw.
std::atomic<std::size_t> failFromBytes{0};
std::atomic<std::thread::id> failingThread{};

void* Allocate(std::size_t size)
{
    const std::size_t limit = failFromBytes.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit && std::this_thread::get_id() == failingThread.load(std::memory_order_relaxed))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

// Makes large allocations of the calling thread fail for its lifetime.
class LargeAllocationsFail
{
public:
    explicit LargeAllocationsFail(std::size_t fromBytes)
    {
        failingThread = std::this_thread::get_id();
        failFromBytes = fromBytes;
    }
    ~LargeAllocationsFail() { failFromBytes = 0; }
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

} // namespace

// Every form that pairs with another is replaced, so that what one allocates the other frees.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::testsupport
{
namespace
{

using Outcome = HttpResponse::Outcome;

class HttpCallbackFailureTest : public LoopbackFixture
{
};

TEST_F(HttpCallbackFailureTest, AnAnswerThatCannotBeKeptFailsThatTransferAndTheClientGoesOn)
{
    struct Case
    {
        const char* what;
        Reply reply;
        std::size_t failFrom;
    };
    const Case cases[] = {
        // The body grows past the limit while it arrives.
        {"body", Reply::Text(200, std::string(4 << 20, 'b')), 1 << 20},
        // One header line longer than the limit.
        {"header", Reply::Text(200, "ok").WithHeader("X-Long", std::string(48 << 10, 'h')), 32 << 10},
    };
    server.On("GET", "/small", Reply::Text(200, "fine"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = std::string("/") + c.what;
        server.On("GET", path, c.reply);
        HttpResponse response;
        {
            const LargeAllocationsFail failing(c.failFrom);
            response = SendAndWait(Get(ApiUrl(path)));
        }
        EXPECT_EQ(response.outcome, Outcome::ConnectionError) << response.error;
        EXPECT_NE(response.error.find("could not be kept"), std::string::npos) << response.error;

        // Nothing of curl's state was lost: the next request goes through.
        const HttpResponse next = SendAndWait(Get(ApiUrl("/small")));
        EXPECT_EQ(next.outcome, Outcome::Success) << next.error;
        EXPECT_EQ(next.Text(), "fine");
    }
}

} // namespace
} // namespace engine::testsupport
