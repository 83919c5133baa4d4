#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <string>
#include <string_view>

namespace engine
{
class HtmlDocument;
class IHttpClient;
namespace text
{
class Label;
}
namespace ui
{
class Button;
class VerticalLayoutGroup;
} // namespace ui
} // namespace engine

namespace qor
{

namespace Utils
{
class AccessibleScrollView;
}
class AccessibleTable;

// The screen that shows a web page to screen-reader users: it downloads the page and rebuilds its
// text as plain lines the reader can walk (a bold title, a line per heading or paragraph, an indented
// bullet line per list item, a grid row per table row). One instance; the hub's URL handler opens
// links here while the reader is on.
//
// Each page replaces the previous one: opening a URL first empties the content and stops a download
// still under way, so a slow earlier page can never land below (or instead of) the new one.
class AccessibleWebView final : public engine::Component
{
public:
    static inline AccessibleWebView* Instance = nullptr;

    // The prefix of a list item's line.
    static constexpr std::string_view BulletPrefix = "<indent=5%> - ";
    // Lines, table rows and cells one page may add. Nested lists and tables repeat their inner items
    // (every list takes all items below it, and the inner list takes them again), so a hostile page
    // of deeply nested lists or tables would otherwise ask for millions of them.
    static constexpr int MaxContentItems = 2000;

    // Set in the screen's template.
    engine::Template<engine::text::Label> accessibleParagraph;
    engine::Handle<engine::ui::VerticalLayoutGroup> verticalLayoutGroup;
    engine::Template<AccessibleTable> accessibleTable;
    engine::Handle<Utils::AccessibleScrollView> accessibleScrollView;
    engine::Handle<engine::Object> loadingBlocker;
    engine::Handle<engine::ui::Button> closeBtn;
    // The client pages are fetched with (plain GET, no framework headers); null: the shared client
    // that the frame loop polls.
    engine::IHttpClient* httpClient = nullptr;

    // Whether the screen is shown.
    bool WebViewOpen() const;

    // Shows the screen, emptied, and loads the page.
    void MakeWebViewFromUrl(const std::string& url);
    // Downloads the page with the blocker shown, builds it, and hides the blocker at the end of that
    // frame. A failed download builds from whatever text came back (an error page, or nothing: an
    // empty title).
    engine::Task<void> GetWebView(std::string url);
    // Replaces the content with the lines and tables of `html`. Any text parses (the parser recovers
    // from broken markup the way browsers do).
    void InitializeWebView(std::string_view html);
    // A bold line with the source text, references not decoded, of the first span whose id is
    // "pageTitle", else of the first title element, else empty.
    void CreateTitle(const engine::HtmlDocument& htmlDoc);
    // Decodes character references, removes line breaks and carriage returns, turns tabs into
    // blanks and trims blanks at both ends.
    static std::string CleanHtmlContent(std::string_view content);
    // Destroys the lines and tables and hides the screen (the close button's action).
    void CloseView();

    // The text for a rich-text label that shows `text` as it is: page text must never act as markup
    // ("&lt;b&gt;" decodes to "<b>", which a label would take for bold, and a crafted page could
    // plant links).
    static std::string ProtectRichText(std::string_view text);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::text::Label* AddLine(const std::string& labelText);
    void ClearContent();

    // Takes one item of the page's allowance; false (with one warning) once it is used up.
    bool TakeItem();

    engine::TaskHandle _loading;
    int _itemsLeft = MaxContentItems;
    // Opened before its first frame: Start must not hide it again.
    bool _opened = false;
};

} // namespace qor
