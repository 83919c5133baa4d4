#include "SdkFixture.h"

#include "engine/sdk/LocalWebViews.h"

using namespace engine::sdk;

namespace
{
using WebViewTest = SdkFixture;
} // namespace

TEST_F(WebViewTest, OpeningIsRecordedOnTheViewAndThePageLoads)
{
    auto& views = LocalWebViews::Instance();
    std::shared_ptr<IWebView> view = Services::WebViews().Create();
    std::vector<std::string> loaded;
    view->pageLoaded.Add([&](const std::string& url) { loaded.push_back(url); });
    view->SetFrame({0, 0, 1080, 1920});
    view->Open("https://example.test/page", {"Privacy", false});
    view->SetToolbar({});
    view->Show({});

    auto local = views.Last();
    // The factory hands back the same object that the caller holds, so the test can drive through
    // the local type what the code uses through the interface.
    ASSERT_EQ(local.get(), view.get());
    EXPECT_EQ(views.Calls().Lines(), (std::vector<std::string>{"Create(WebView#1)"}));
    // The factory log holds just the creation; these calls are in the view's own log. The empty
    // option structs are spelled out there, which pins their defaults, such as the 0.4 for Show.
    EXPECT_EQ(local->Calls().Lines(),
              (std::vector<std::string>{
                  "SetFrame(0, 0, 1080, 1920)", "Open(https://example.test/page, Privacy, encode)",
                  "SetToolbar(shown, animated, top, adjustInset)", "Show(noFade, noSlide, 0.4)"}));
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(local->FirePageLoaded());
    EXPECT_EQ(loaded, (std::vector<std::string>{"https://example.test/page"}));
}

TEST_F(WebViewTest, MessagesAreParsed)
{
    struct Case
    {
        const char* raw;
        const char* scheme;
        const char* path;
        std::vector<std::pair<std::string, std::string>> args;
    };
    // The third row carries the edge cases: %2D becomes "-", "+" becomes a space, a name without
    // "=" gets an empty value, the gap in "&&" is skipped, and the invalid %zz stays as written.
    // In the second row the slash before "?" is not part of the path. Text without "://" becomes
    // the path, with an empty scheme.
    const std::vector<Case> cases{
        {"app://close", "app", "close", {}},
        {"app://consent/?action=cancel&choice=1NNN",
         "app",
         "consent",
         {{"action", "cancel"}, {"choice", "1NNN"}}},
        {"app://m?uuid=a%2Db&note=two+words&flag&&bad=%zz",
         "app",
         "m",
         {{"uuid", "a-b"}, {"note", "two words"}, {"flag", ""}, {"bad", "%zz"}}},
        {"just text", "", "just text", {}},
        {"", "", "", {}},
    };
    for (const auto& c : cases)
    {
        const auto message = WebViewMessage::Parse(c.raw);
        EXPECT_EQ(message.raw, c.raw);
        EXPECT_EQ(message.scheme, c.scheme) << c.raw;
        EXPECT_EQ(message.path, c.path) << c.raw;
        EXPECT_EQ(message.args, c.args) << c.raw;
    }
    EXPECT_EQ(*WebViewMessage::Parse("a://b?choice=1YNN").Arg("choice"), "1YNN");
    // An absent argument gives null, so callers must test the pointer before reading it.
    EXPECT_EQ(WebViewMessage::Parse("a://b").Arg("choice"), nullptr);
}

TEST_F(WebViewTest, AHandlerMayDropTheLastReferenceWhileTheViewNotifies)
{
    std::shared_ptr<IWebView> view = Services::WebViews().Create();
    view->Open("https://example.test", {});
    std::string path;
    bool closed = false;
    view->closed.Add([&] { closed = true; });
    view->messageReceived.Add(
        [&](const WebViewMessage& message)
        {
            path = message.path;
            // Close has to come before the reset, which leaves this pointer null.
            view->Close();
            view.reset(); // the owner destroys its view from inside the callback
        });
    auto local = LocalWebViews::Instance().Last();
    std::weak_ptr<LocalWebView> watch = local;
    // The test's own reference must go too, or the view would outlive the callback and the expiry
    // check would fail.
    local.reset();

    // The temporary from lock() owns the view until this expression ends. It keeps the object
    // alive after the handler drops its reference and releases it straight afterwards.
    EXPECT_TRUE(watch.lock()->FireMessage("app://close"));
    EXPECT_EQ(path, "close");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(LocalWebViews::Instance().Last(), nullptr);
}

TEST_F(WebViewTest, CloseControlCanBeRefusedAndClosedIsRaisedOnce)
{
    auto& views = LocalWebViews::Instance();
    std::shared_ptr<IWebView> view = views.Create();
    view->Open("https://example.test", {});
    int closedCount = 0;
    bool allow = false;
    // The handler answers through the reference it is given. It reads the captured flag on each
    // request, so the test can change the answer between two requests.
    view->closeRequested.Add([&](bool& allowed) { allowed = allow; });
    view->closed.Add([&] { ++closedCount; });

    auto local = views.Last();
    EXPECT_FALSE(local->FireCloseRequest());
    EXPECT_TRUE(view->IsOpen());
    allow = true;
    EXPECT_TRUE(local->FireCloseRequest());
    EXPECT_FALSE(view->IsOpen());
    // The accepted request has already closed the view, so this call must not raise the event a
    // second time.
    view->Close();
    EXPECT_EQ(closedCount, 1);
    // A closed view refuses late loads and messages, so handlers hear nothing from a page that is
    // gone.
    EXPECT_FALSE(local->FirePageLoaded());
    EXPECT_FALSE(local->FireMessage("app://late"));
}

TEST_F(WebViewTest, AutoCompletedViewsLoadOnTheNextFrame)
{
    Services::SetAutoComplete(true);
    std::shared_ptr<IWebView> view = Services::WebViews().Create();
    int loads = 0;
    view->pageLoaded.Add([&](const std::string&) { ++loads; });
    view->Open("https://example.test", {});
    // Opening just queues the load; a handler that ran inside Open would already have made this 1.
    EXPECT_EQ(loads, 0);
    engine::MainThread::Drain();
    EXPECT_EQ(loads, 1);

    view->Open("https://example.test/2", {});
    view.reset(); // destroyed before the frame: its queued load is dropped
    engine::MainThread::Drain();
    // The count is a local captured by reference; it stays at 1 because the second load went away
    // with its view.
    EXPECT_EQ(loads, 1);
}
