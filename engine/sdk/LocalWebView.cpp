/*
 * Splits page messages into scheme, path and arguments, and keeps the open and shown state of a
 * view that draws nothing. Open starts a session, and the Fire methods raise their events only
 * while it lasts. Close and FireCloseRequest both end in CloseAndNotify, so closed is raised once
 * per session. The view must be owned by a shared_ptr, because raising an event calls
 * shared_from_this, which throws without an owner.
 */
#include "engine/sdk/LocalWebView.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine::sdk
{

namespace
{

// %XX decoding; '+' stands for a blank in query values. A broken escape is kept as it is.
std::string PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '+')
        {
            out += ' ';
        }
        else if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0)
        {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. Skipping two here and one in the loop
            // header passes the whole escape.
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// Only the outer slashes go: "/a/b/" becomes "a/b", and "/" becomes empty.
std::string TrimSlashes(std::string_view text)
{
    while (!text.empty() && text.front() == '/')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '/')
        text.remove_suffix(1);
    return std::string(text);
}
} // namespace

WebViewMessage WebViewMessage::Parse(std::string raw)
{
    WebViewMessage message;
    std::string_view rest = raw;
    const auto schemeEnd = rest.find("://");
    if (schemeEnd != std::string_view::npos)
    {
        message.scheme = std::string(rest.substr(0, schemeEnd));
        rest.remove_prefix(schemeEnd + 3);
    }
    const auto queryStart = rest.find('?');
    // Without a '?' the position is npos, and substr then takes all that is left.
    message.path = TrimSlashes(rest.substr(0, queryStart));
    if (queryStart != std::string_view::npos)
    {
        std::string_view query = rest.substr(queryStart + 1);
        while (!query.empty())
        {
            const auto amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            // Empty pairs are skipped, so "a=1&&b=2" yields two arguments.
            if (!pair.empty())
            {
                // Only the first '=' splits, so "a=b=c" gives a the value "b=c". Decoding follows
                // the splitting, which lets an escaped %26 or %3D stay part of a value.
                const auto eq = pair.find('=');
                if (eq == std::string_view::npos)
                    message.args.emplace_back(PercentDecode(pair), std::string());
                else
                    message.args.emplace_back(PercentDecode(pair.substr(0, eq)),
                                              PercentDecode(pair.substr(eq + 1)));
            }
            if (amp == std::string_view::npos)
                break;
            query.remove_prefix(amp + 1);
        }
    }
    // Moved last, because the views above point into this string until the parts are copied out.
    message.raw = std::move(raw);
    return message;
}

LocalWebView::LocalWebView(int number) : StandIn("WebView#" + std::to_string(number)), _number(number) {}

void LocalWebView::SetFrame(Frame frame)
{
    Record("SetFrame", {std::to_string(frame.x), std::to_string(frame.y), std::to_string(frame.width),
                        std::to_string(frame.height)});
    _frame = frame;
}

void LocalWebView::Open(std::string url, OpenOptions options)
{
    Record("Open", {url, options.title, options.skipEncoding ? "skipEncoding" : "encode"});
    if (url.empty())
        Log::Warning("[" + ServiceName() + "] Open with an empty URL");
    _url = std::move(url);
    _title = std::move(options.title);
    _open = true;
    if (AutoComplete())
        Defer([this] { FirePageLoaded(); });
}

void LocalWebView::SetToolbar(Toolbar toolbar)
{
    // The toolbar leaves no state behind; the call log is the only place to check it.
    Record("SetToolbar",
           {toolbar.shown ? "shown" : "hidden", toolbar.animated ? "animated" : "instant",
            toolbar.onTop ? "top" : "bottom", toolbar.adjustInset ? "adjustInset" : "keepInset"});
}

void LocalWebView::Show(ShowOptions options)
{
    Record("Show", {options.fade ? "fade" : "noFade", options.slide ? "slide" : "noSlide",
                    ValueText(Value{options.durationSeconds})});
    _shown = true;
}

void LocalWebView::Close()
{
    Record("Close");
    CloseAndNotify();
}

void LocalWebView::CloseAndNotify()
{
    if (!_open)
        return;
    // Both flags change before the event is raised, so a handler sees a closed view, and calling
    // Close from it does nothing.
    _open = false;
    _shown = false;
    const auto keepAlive = shared_from_this();
    closed.Raise();
}

bool LocalWebView::FirePageLoaded()
{
    if (!_open)
        return false;
    const auto keepAlive = shared_from_this();
    pageLoaded.Raise(_url);
    return true;
}

bool LocalWebView::FireMessage(const std::string& raw)
{
    if (!_open)
        return false;
    const auto keepAlive = shared_from_this();
    messageReceived.Raise(WebViewMessage::Parse(raw));
    return true;
}

bool LocalWebView::FireCloseRequest()
{
    if (!_open)
        return false;
    const auto keepAlive = shared_from_this();
    // Handlers refuse by setting this to false; with no handler the view closes.
    bool allow = true;
    closeRequested.Raise(allow);
    if (!allow)
        return false;
    // A handler may have closed the view itself already; CloseAndNotify then does nothing.
    CloseAndNotify();
    return true;
}

} // namespace engine::sdk
