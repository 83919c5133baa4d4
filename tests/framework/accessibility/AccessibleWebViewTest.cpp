/*
 * Feeds HTML to the web view, directly through InitializeWebView or as the answer to a download,
 * and checks the objects built from it. A fake HTTP client records each request and holds it until
 * the test answers, so loading, replacing and dropping a page can be observed step by step.
 * Shown() flattens the content into strings for comparing a whole page at once. The last test
 * replaces the fake with a real server on loopback.
 */
#include "tests/framework/accessibility/AccessibilityFixture.h"
#include "tests/framework/accessibility/FakeHttpClient.h"
#include "tests/support/engine/TestServer.h"

#include <chrono>
#include <thread>

#include "framework/core/Qor.h"
#include "framework/ui/AccessibleScrollView.h"
#include "framework/ui/AccessibleTable.h"
#include "framework/ui/AccessibleWebView.h"
#include "framework/ui/AccessibleWebViewScreen.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <sstream>
#include <string>
#include <vector>

using engine::Object;
using qor::AccessibleTable;
using qor::AccessibleWebView;
using qor::Qor;

namespace
{

constexpr const char* PageUrl = "https://rules.test/official";

class AccessibleWebViewTest : public AccessibilityFixture
{
protected:
    void SetUp() override
    {
        AccessibilityFixture::SetUp();
        view = qor::AccessibleWebViewScreen::Screen().Instantiate();
        ASSERT_NE(view, nullptr);
        // The fake is a member of the fixture, so it is still alive while TearDown resets whatever
        // may hold this pointer.
        view->httpClient = &http;
        // The view hides itself on its first frame, so the tests start from a closed screen.
        Frames(1);
    }

    Object& Content() const { return view->verticalLayoutGroup->GetObject(); }

    // What the content shows, one entry per line or table: a line's text as the reader reads it ("[b] " in
    // front when bold), a table as "table" followed by its rows ("row <cell width>: a | b") and rules
    // ("rule").
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        // A child that is neither a table nor a label adds no entry; tests that need an exact
        // number of objects use ChildCount instead.
        for (Object* child : Content().Children())
        {
            if (auto* table = child->GetComponent<AccessibleTable>())
            {
                out.push_back("table");
                for (Object* part : table->GetObject().Children())
                {
                    // Only rows carry a grid, so a part without one is taken for the rule drawn
                    // under a row.
                    auto* grid = part->GetComponent<engine::ui::GridLayoutGroup>();
                    if (!grid)
                    {
                        out.push_back("rule");
                        continue;
                    }
                    std::ostringstream row;
                    // The stream prints six significant digits by default, which is why a width of
                    // 1550 / 3 appears as 516.667.
                    row << "row " << grid->CellSize().x << ":";
                    // Becomes " | " after the first cell. A row without cells therefore ends at
                    // its colon, as in "row 100:".
                    const char* sep = " ";
                    for (Object* cell : part->Children())
                    {
                        row << sep << cell->GetComponent<engine::access::AccessibleLabel>()->Text();
                        sep = " | ";
                    }
                    out.push_back(row.str());
                }
            }
            else if (auto* label = child->GetComponent<engine::text::Label>())
            {
                const bool bold = engine::text::HasStyle(label->FontStyle(), engine::text::FontStyles::Bold);
                const auto* reader = child->GetComponent<engine::access::AccessibleLabel>();
                out.push_back((bold ? "[b] " : "") + reader->Text());
            }
        }
        return out;
    }

    bool BlockerShown() const { return view->loadingBlocker->ActiveSelf(); }

    FakeHttpClient http;
    AccessibleWebView* view = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(AccessibleWebViewTest, BuildsTitleHeadingBulletsAndATableFromAPage)
{
    view->InitializeWebView(R"(<!DOCTYPE html>
<html><head><title>Official Rules</title></head>
<body>
  <h2>How to enter</h2>
  <p>   </p>
  <ul>
    <li>Play a level</li>
    <li>Earn entries</li>
    <li></li>
  </ul>
  <table>
    <tr><th>Prize</th><th>Value</th></tr>
    <tr><td>Gift card</td><td>$50</td></tr>
  </table>
</body></html>)");

    // The blank paragraph gives no line, while the empty list item still gives its bullet. The row
    // width of 1550 is divided by the number of cells: 1550 / 2 = 775.
    EXPECT_EQ(Shown(),
              (Lines{"[b] Official Rules", "How to enter", " - Play a level", " - Earn entries", " - ",
                     "table", "row 775: Prize | Value", "rule", "row 775: Gift card | $50", "rule"}));
    // A bullet line is indented by markup, which is never read out.
    auto* bullet = Content().GetChild(2)->GetComponent<engine::text::Label>();
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(bullet->Text().rfind(AccessibleWebView::BulletPrefix, 0), 0u);
}

TEST_F(AccessibleWebViewTest, ReferencesAreDecodedInLinesButNotInTheTitle)
{
    // The first pageTitle span wins over the title element, and the second span shows up nowhere.
    // The paragraph covers a named and a numeric reference for the same letter.
    view->InitializeWebView("<title>Ignored</title><span id=\"pageTitle\">Rules &amp; Facts</span>"
                            "<p>Fish &amp; Chips &eacute;t&#233; &lt;3</p>"
                            "<span id=\"pageTitle\">second title</span>");
    EXPECT_EQ(Shown(), (Lines{"[b] Rules &amp; Facts", "Fish & Chips \xC3\xA9t\xC3\xA9 <3"}));

    // Without a pageTitle span the title element is used, again with its references left as
    // written.
    view->InitializeWebView("<title>Terms &amp; Conditions</title><p>x</p>");
    EXPECT_EQ(Shown(), (Lines{"[b] Terms &amp; Conditions", "x"}));
}

TEST_F(AccessibleWebViewTest, NestedElementsGiveTheirOwnLinesAndOrderedListsNothing)
{
    view->InitializeWebView("<title>T</title>"
                            "<ol><li>plain item</li><li><p>para in item</p></li></ol>"
                            "<ul><li>outer <b>bold</b><p>inner</p></li></ul>"
                            "<table><tr><td><p>in cell</p></td></tr></table>"
                            "<div><h6>deep heading</h6><h7>no such heading</h7></div>");
    // An element's line holds the text of everything inside it, and nested paragraphs add their
    // own line afterwards: "inner" appears joined to the bullet and again alone, and "in cell"
    // both in the table and below it. Items of an ordered list give nothing themselves, only the
    // paragraph in one does. A single cell takes the full 1550.
    EXPECT_EQ(Shown(), (Lines{"[b] T", "para in item", " - outer boldinner", "inner", "table",
                              "row 1550: in cell", "rule", "in cell", "deep heading"}));
}

TEST_F(AccessibleWebViewTest, CleanHtmlContentDecodesJoinsAndTrims)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Line breaks vanish without leaving a space, while a tab inside the text becomes one.
    // References are decoded before trimming, so an encoded space or line break at either end is
    // removed too. An unknown reference stays as written, and &amp is accepted without its
    // semicolon.
    const Case cases[] = {
        {"\n\t  A &amp; B \r\n", "A & B"},
        {"one\ntwo\r\nthree", "onetwothree"},
        {"tab\there", "tab here"},
        {"&nbsp;padded&nbsp;", "padded"},
        {"&#10;&#13;&#9;x", "x"},
        {" \t\n ", ""},
        {"", ""},
        {"&amp;amp;", "&amp;"}, // decoded once only
        {"&bogus; &amp", "&bogus; &"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessibleWebView::CleanHtmlContent(c.in), c.out) << "input: " << c.in;
}

TEST_F(AccessibleWebViewTest, PageTextNeverActsAsMarkup)
{
    // The paragraph is decoded, so its text really contains tags, among them a closing noparse in
    // capitals followed by a link. The title is not decoded and keeps its references as plain
    // characters.
    view->InitializeWebView(
        "<title>&lt;/noparse&gt;&lt;b&gt;T</title>"
        "<p>&lt;b&gt;not bold&lt;/b&gt; &lt;/NOPARSE&gt;&lt;link=\"https://evil.test\"&gt;x</p>");
    auto* title = Content().GetChild(0)->GetComponent<engine::text::Label>();
    auto* line = Content().GetChild(1)->GetComponent<engine::text::Label>();
    // A link that had been interpreted would be counted here.
    EXPECT_EQ(line->GetTextInfo().linkCount, 0);
    // The parsed text is what remains once markup has been interpreted, so tags found in it are
    // displayed as characters.
    EXPECT_NE(line->GetParsedText().find("<b>not bold</b>"), std::string::npos);
    EXPECT_NE(line->GetParsedText().find("<link=\"https://evil.test\">x"), std::string::npos);
    EXPECT_NE(title->GetParsedText().find("&lt;b&gt;T"), std::string::npos);
}

TEST_F(AccessibleWebViewTest, OpensWithTheBlockerLoadsByPlainGetAndHidesTheBlocker)
{
    EXPECT_FALSE(view->WebViewOpen()); // hidden on its first frame
    view->MakeWebViewFromUrl(PageUrl);
    // Opening and showing the blocker happen within the call itself; no frame has run yet.
    EXPECT_TRUE(view->WebViewOpen());
    EXPECT_TRUE(BlockerShown());
    // Stops the test here if nothing was sent, because the next lines index the first request.
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].method, engine::HttpRequest::Method::Get);
    EXPECT_EQ(http.sent[0].url, PageUrl);
    EXPECT_TRUE(http.sent[0].headers.Empty());
    EXPECT_FALSE(http.sent[0].body.has_value());

    Frames(3);
    EXPECT_TRUE(BlockerShown()); // still waiting
    // True only if a request for this address was waiting for its answer.
    ASSERT_TRUE(http.AnswerPage(PageUrl, "<title>Rules</title><p>Body</p>"));
    Frames(1);
    EXPECT_EQ(Shown(), (Lines{"[b] Rules", "Body"}));
    EXPECT_FALSE(BlockerShown());

    // The lines are served by the scroll helper.
    auto* reader = Content().GetChild(1)->GetComponent<engine::access::AccessibleLabel>();
    // Exactly one handler on the line: the scroll helper was refreshed after the page was built,
    // and did not attach twice.
    EXPECT_EQ(reader->onHighlighted.Count(), 1);
}

TEST_F(AccessibleWebViewTest, ANewPageReplacesThePreviousOneAndALateAnswerIsDropped)
{
    view->MakeWebViewFromUrl(PageUrl);
    http.AnswerPage(PageUrl, "<title>First</title><p>old line</p>");
    Frames(1);
    ASSERT_EQ(Shown(), (Lines{"[b] First", "old line"}));

    // While the first page is shown: the next one starts from an empty screen.
    view->MakeWebViewFromUrl("https://rules.test/second");
    // The old lines go as soon as the next page is requested, not when it arrives.
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(BlockerShown());

    // A third page asked for before the second arrived: the second's download is dropped.
    view->MakeWebViewFromUrl("https://rules.test/third");
    EXPECT_FALSE(http.IsPending("https://rules.test/second"));
    // With the request dropped there is nothing left to answer, so the second page can never
    // overwrite the third.
    EXPECT_FALSE(http.AnswerPage("https://rules.test/second", "<title>Second</title>"));
    http.AnswerPage("https://rules.test/third", "<title>Third</title><p>new line</p>");
    Frames(2);
    EXPECT_EQ(Shown(), (Lines{"[b] Third", "new line"}));
    EXPECT_FALSE(BlockerShown());
}

TEST_F(AccessibleWebViewTest, AFailedDownloadShowsWhatCameBackAndHidesTheBlocker)
{
    engine::LogCapture log;
    view->MakeWebViewFromUrl(PageUrl);
    engine::HttpResponse refused;
    refused.outcome = engine::HttpResponse::Outcome::ConnectionError;
    refused.error = "Connection refused";
    http.Answer(PageUrl, refused);
    Frames(1);
    // A response without a body is built like an empty page, which still has its title line, here
    // with no text.
    EXPECT_EQ(Shown(), (Lines{"[b] "}));
    EXPECT_FALSE(BlockerShown());
    EXPECT_TRUE(view->WebViewOpen());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Connection refused"));

    // An error page with text is shown as it is.
    view->MakeWebViewFromUrl(PageUrl);
    engine::HttpResponse missing;
    missing.outcome = engine::HttpResponse::Outcome::ProtocolError;
    missing.statusCode = 404;
    const std::string body = "<title>Not Found</title><p>No such page</p>";
    // The body is a byte container, so the text is copied in through iterators.
    missing.body.assign(body.begin(), body.end());
    http.Answer(PageUrl, missing);
    Frames(1);
    EXPECT_EQ(Shown(), (Lines{"[b] Not Found", "No such page"}));
}

TEST_F(AccessibleWebViewTest, BrokenMarkupNeverCrashes)
{
    // Deep trees must not exhaust the stack; nested tables repeat their inner rows (quadratic), so
    // their depth stays moderate here.
    std::string deep;
    // The elements are left open on purpose, so the paragraph ends up 5000 levels deep.
    for (int i = 0; i < 5000; ++i)
        deep += "<div>";
    deep += "<p>bottom</p>";
    std::string nestedTables;
    for (int i = 0; i < 40; ++i)
        nestedTables += "<table><tr><td>cell<p>para";
    // The entry with a zero byte passes its length explicitly, as a string built from the bare
    // literal would end at that byte. The sizeof counts the literal's closing zero, hence the - 1.
    const std::string nasty[] = {
        "",
        "<",
        "<<<>>>&&&;;;",
        "</p></ul></table></tr></td></title></span>",
        "<table><tr><td>unclosed cell",
        "<table><td>cell outside row</td><th></th></table>",
        "<ul><li><ul><li>nested<ul><li>deeper",
        "<span id=pageTitle><span id=pageTitle>inner",
        "<title><p>not a paragraph in a title</p>",
        "<p>&#0;&#xFFFFFFFF;&#55296;&#x110000;&amp</p>",
        std::string("<p>bin\0ary\xFF\xFE\x80</p>", sizeof("<p>bin\0ary\xFF\xFE\x80</p>") - 1),
        "<table><tr>" + std::string(500, ' ') + "</tr><tr><td>x</td>" + "</table>",
        deep,
        nestedTables,
    };
    // One view takes all the inputs in turn, so each page must also replace what the previous one
    // left behind.
    for (const std::string& html : nasty)
    {
        view->InitializeWebView(html);
        const Lines shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].rfind("[b] ", 0), 0u); // there is always a title line
    }
}

TEST_F(AccessibleWebViewTest, NestedListsCannotMultiplyLinesWithoutBound)
{
    // Every list repeats the items of the lists inside it: 70 nested lists ask for 70 * 71 / 2 = 2485
    // lines.
    std::string nested;
    // The outermost list yields 70 lines, the next 69, and so on down to 1.
    for (int i = 0; i < 70; ++i)
        nested += "<ul><li>i";
    engine::LogCapture log;
    view->InitializeWebView(nested);
    EXPECT_EQ(Content().ChildCount(), 1 + AccessibleWebView::MaxContentItems); // the title and the limit
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "limit"));

    // Without this, the warning from the first page would still be found below.
    log.Clear();
    view->InitializeWebView("<p>short page</p>"); // the allowance is per page
    // The paragraph plus the title line, which exists even though the page names no title.
    EXPECT_EQ(Content().ChildCount(), 2);
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, "limit"));
}

TEST_F(AccessibleWebViewTest, RowsWithoutTextKeepTheTemplateSizeAndGetNoRule)
{
    // White space and a lone non-breaking space count as no text. The second row needs only one
    // filled cell to be resized and get a rule, and the third has no cells at all.
    view->InitializeWebView("<table><tr><td></td><td> \n </td><td>&nbsp;</td></tr>"
                            "<tr><td>a</td><td></td><td>c</td></tr><tr></tr></table>");
    EXPECT_EQ(Shown(),
              (Lines{"[b] ", "table", "row 100:  |  | ", "row 516.667: a |  | c", "rule", "row 100:"}));
}

TEST_F(AccessibleWebViewTest, TheCloseButtonEmptiesAndHidesTheScreen)
{
    view->MakeWebViewFromUrl(PageUrl);
    http.AnswerPage(PageUrl, "<title>One</title><p>a</p>");
    Frames(1);
    view->MakeWebViewFromUrl(PageUrl);
    http.AnswerPage(PageUrl, "<title>Two</title><p>b</p>");
    Frames(1);
    // Loading a second page must not attach the close action again.
    EXPECT_EQ(view->closeBtn->onClick.ListenerCount(), 1);

    view->closeBtn->Press();
    EXPECT_FALSE(view->WebViewOpen());
    EXPECT_EQ(Content().ChildCount(), 0);

    // Closing while a page loads drops the download too.
    view->MakeWebViewFromUrl(PageUrl);
    view->CloseView();
    // CloseView cancels the request itself, so no later answer can reopen or fill the screen.
    EXPECT_FALSE(http.IsPending(PageUrl));
    EXPECT_FALSE(BlockerShown());
    Frames(2);
    EXPECT_FALSE(view->WebViewOpen());
}

TEST_F(AccessibleWebViewTest, OneInstanceServesTheHubsLinksWhileTheReaderIsOn)
{
    // The view from SetUp already holds the single instance, so a second one removes itself and
    // the first stays registered.
    AccessibleWebView* second = qor::AccessibleWebViewScreen::Screen().Instantiate();
    EXPECT_EQ(second, nullptr); // destroyed as it woke
    EXPECT_EQ(AccessibleWebView::Instance, view);

    std::vector<std::string> clicked;
    Qor::UrlClickedEvent += [&](const std::string& url) { clicked.push_back(url); };
    Reader().SetEnabled(true);
    // The address is trimmed and its leading http becomes https; the http inside the query string
    // is left alone.
    Qor::LaunchUrlClickEvent(" http://rules.test/official?next=http://x.test ", false, false);
    // With the reader on and an instance present, the link goes to the web view and the event
    // stays silent.
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(view->WebViewOpen());
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].url, "https://rules.test/official?next=http://x.test");

    // Gone: the hub falls back to its URL event.
    view->GetObject().Destroy();
    EXPECT_EQ(AccessibleWebView::Instance, nullptr);
    Qor::LaunchUrlClickEvent(PageUrl, false, false);
    // The reader is still on, so it is the missing instance alone that sends the link to the
    // event.
    EXPECT_EQ(clicked, (std::vector<std::string>{PageUrl}));
}

TEST_F(AccessibleWebViewTest, OpenedBeforeItsFirstFrameStaysOpen)
{
    // The view from SetUp has to give up its place first, or the new one would be destroyed as it
    // woke.
    AccessibleWebView::ResetStatics();
    view->GetObject().Destroy();
    AccessibleWebView* fresh = qor::AccessibleWebViewScreen::Screen().Instantiate();
    ASSERT_NE(fresh, nullptr);
    fresh->httpClient = &http;
    // Called before any frame has run: the hiding done on the first frame must not close a screen
    // that was already asked to open.
    fresh->MakeWebViewFromUrl(PageUrl);
    Frames(1);
    EXPECT_TRUE(fresh->WebViewOpen());
}

TEST_F(AccessibleWebViewTest, LoadsARealPageOverLoopback)
{
    engine::testsupport::TestServer server({}, engine::testsupport::TestServer::Mode::Http);
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    server.On("GET", "/rules",
              engine::testsupport::Reply::Text(200, "<title>Loopback</title><h1>Served</h1>", "text/html"));
    view->httpClient = nullptr; // the shared client the frame loop polls

    view->MakeWebViewFromUrl(server.Url("/rules"));
    // The server is a real thread: give it real time between frames.
    bool loaded = false;
    // Gives up after 1000 rounds of at least 5 ms, so about five seconds or more, and leaves as
    // soon as the blocker is hidden.
    for (int i = 0; i < 1000 && !loaded; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
        loaded = !BlockerShown();
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Shown(), (Lines{"[b] Loopback", "Served"}));

    const auto request = server.LastRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->method, "GET");
    // Checked on the request as the server received it, so headers added anywhere on the way out
    // would be noticed too.
    for (const char* frameworkHeader :
         {"App-Id", "App-Platform", "Authentication", "Platform", "X-Forwarded-For"})
        EXPECT_FALSE(request->HasHeader(frameworkHeader)) << frameworkHeader;
}

} // namespace
