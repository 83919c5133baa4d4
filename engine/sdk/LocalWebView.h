#pragma once

#include "engine/sdk/IWebView.h"
#include "engine/sdk/StandIn.h"

#include <memory>

namespace engine::sdk
{

// Local stand-in of one web view: shows nothing, records its calls, and lets a test play the page
// (loaded, messages) and the user (the close control). Every Fire keeps the view alive while its
// handlers run, because handlers commonly drop the last reference to it.
class LocalWebView final : public IWebView, public StandIn, public std::enable_shared_from_this<LocalWebView>
{
public:
    explicit LocalWebView(int number);

    void SetFrame(Frame frame) override;
    void Open(std::string url, OpenOptions options) override;
    void SetToolbar(Toolbar toolbar) override;
    void Show(ShowOptions options) override;
    void Close() override;
    bool IsOpen() const override { return _open; }
    std::string Url() const override { return _url; }

    // Raises pageLoaded for the current URL; false when the view is not open.
    bool FirePageLoaded();
    // Raises messageReceived with the parsed message; false when the view is not open.
    bool FireMessage(const std::string& raw);
    // The user taps the close control: closeRequested, then (unless refused) the view closes.
    // Returns whether it closed.
    bool FireCloseRequest();

    int Number() const { return _number; }
    const Frame& CurrentFrame() const { return _frame; }
    const std::string& Title() const { return _title; }
    bool Shown() const { return _shown; }

private:
    void CloseAndNotify();

    int _number;
    Frame _frame;
    std::string _url;
    std::string _title;
    bool _open = false;
    bool _shown = false;
};

} // namespace engine::sdk
