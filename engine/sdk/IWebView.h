#pragma once

#include "engine/sdk/Event.h"
#include "engine/sdk/Value.h"

#include <memory>
#include <string>

namespace engine::sdk
{

// A message that a page sends to the app, as a URL: "scheme://path?key=value&key=value".
struct WebViewMessage
{
    std::string raw;
    std::string scheme;
    std::string path;
    StringPairs args; // percent-decoded, in order

    // The value of the first argument with that key, or nullptr.
    const std::string* Arg(std::string_view key) const { return FindText(args, key); }

    // Never fails: text that is not URL-shaped ends up in `path`.
    static WebViewMessage Parse(std::string raw);
};

// One in-app web view (a browser surface over the game).
class IWebView
{
public:
    struct Frame
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    struct OpenOptions
    {
        std::string title;
        bool skipEncoding = false; // the URL is already encoded
    };

    struct Toolbar
    {
        bool shown = true;
        bool animated = true;
        bool onTop = true;
        bool adjustInset = true;
    };

    struct ShowOptions
    {
        bool fade = false;
        bool slide = false;
        double durationSeconds = 0.4;
    };

    virtual ~IWebView() = default;

    virtual void SetFrame(Frame frame) = 0;
    virtual void Open(std::string url, OpenOptions options) = 0;
    virtual void SetToolbar(Toolbar toolbar) = 0;
    virtual void Show(ShowOptions options) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::string Url() const = 0;

    Event<const std::string&> pageLoaded;
    Event<const WebViewMessage&> messageReceived;
    // The view's own close control was used. A handler may set the flag to false to keep it open.
    Event<bool&> closeRequested;
    // Raised once when an open view closes, whoever closed it.
    Event<> closed;
};

// Creates in-app web views. A view lives as long as someone holds it.
class IWebViews
{
public:
    virtual ~IWebViews() = default;

    virtual std::shared_ptr<IWebView> Create() = 0;
};

} // namespace engine::sdk
