/*
 * Shows a web page as a plain column of text lines and table rows that a screen reader can step
 * through. MakeWebViewFromUrl clears the old page and starts GetWebView, which downloads behind a
 * loading blocker and hands the text to InitializeWebView. That parses it, makes the title and
 * walks the elements, cleaning each text and then protecting it from being read as rich text
 * markup. One allowance, _itemsLeft, is shared by lines, rows and cells to bound the work.
 * Instance holds the one view in use.
 */
#include "framework/ui/AccessibleWebView.h"

#include "framework/core/Qor.h"
#include "framework/ui/AccessibleScrollView.h"
#include "framework/ui/AccessibleTable.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/html/HtmlDocument.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTask.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cctype>

namespace qor
{
namespace
{

bool IsHeadingOrParagraph(const std::string& tag)
{
    // Takes h1 to h6 only: "hr" fails on its second character and "header" on its length.
    return tag == "p" || (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6');
}

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Blanks at the start of `text`, in bytes: ASCII white space and no-break spaces (U+00A0, which
// "&nbsp;" decodes to).
std::size_t LeadingBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        if (IsAsciiBlank(text[i]))
            ++i;
        else if (i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xC2 &&
                 static_cast<unsigned char>(text[i + 1]) == 0xA0)
            i += 2;
        else
            break;
    }
    return i;
}

// Counts bytes from the end and needs both bytes of a no-break space: the letter "à" (C3 A0) also
// ends in A0 and must not be cut.
std::size_t TrailingBlanks(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0)
    {
        if (IsAsciiBlank(text[n - 1]))
            --n;
        else if (n >= 2 && static_cast<unsigned char>(text[n - 2]) == 0xC2 &&
                 static_cast<unsigned char>(text[n - 1]) == 0xA0)
            n -= 2;
        else
            break;
    }
    return text.size() - n;
}

} // namespace

bool AccessibleWebView::WebViewOpen() const
{
    return GetObject().ActiveSelf();
}

void AccessibleWebView::Awake()
{
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void AccessibleWebView::Start()
{
    // A page may be asked for before the first frame; MakeWebViewFromUrl has then set _opened, and
    // hiding here would close that page again.
    if (!_opened)
        GetObject().SetActive(false);
}

void AccessibleWebView::OnDestroy()
{
    // A surplus view that was destroyed in Awake must not clear the slot of the one in use.
    if (Instance != this)
        return;
    Instance = nullptr;
}

void AccessibleWebView::ResetStatics()
{
    Instance = nullptr;
}
VOR_REGISTER_STATICS("qor::AccessibleWebView", engine::StaticState::Layer::Framework,
                     &AccessibleWebView::ResetStatics)

void AccessibleWebView::MakeWebViewFromUrl(const std::string& url)
{
    _opened = true;
    // A download still under way belongs to the page being replaced.
    _loading.Stop();
    ClearContent();
    GetObject().SetActive(true);
    _loading = StartTask(GetWebView(url));
}

// Takes the address by value, since the coroutine still uses it after the wait, when the caller's
// string may be gone.
engine::Task<void> AccessibleWebView::GetWebView(std::string url)
{
    if (engine::Object* blocker = loadingBlocker.Get())
        blocker->SetActive(true);

    engine::IHttpClient& client = httpClient ? *httpClient : engine::HttpClient::Shared();
    auto fetch = engine::Fetch(client, engine::IHttpClient::DownloadRequest(url));
    engine::HttpResponse response = co_await fetch;
    if (!response.Succeeded())
        Qor::Log("Accessible web view: loading " + url + " failed (" +
                     engine::HttpResponse::OutcomeName(response.outcome) + " " + response.error + ")",
                 Qor::DebugLevel::Warning);

    // Runs after a failed download too, with whatever text the response carries, so the method
    // still goes on to take the blocker down.
    InitializeWebView(response.Text());

    co_await engine::EndOfFrame{};
    if (engine::Object* blocker = loadingBlocker.Get())
        blocker->SetActive(false);
}

void AccessibleWebView::InitializeWebView(std::string_view html)
{
    if (engine::ui::Button* button = closeBtn.Get())
    {
        // Removing the same binding first keeps one close action however many pages are shown.
        const auto close = engine::Bind(this, &AccessibleWebView::CloseView);
        button->onClick.RemoveListener(close);
        button->onClick.AddListener(close);
    }

    ClearContent();
    const engine::HtmlDocument document = engine::HtmlDocument::Parse(html);
    // The title is made before the allowance is set and does not count against it. Without any
    // title source its line is empty.
    CreateTitle(document);

    // Every element in document order, nested ones on their own too: a paragraph inside a list item
    // or a table cell gives its own line besides the item's or the cell's text.
    _itemsLeft = MaxContentItems;
    for (const engine::HtmlNode* element : document.Descendants())
    {
        if (_itemsLeft <= 0)
            break;
        const std::string& tag = element->TagName();
        if (IsHeadingOrParagraph(tag))
        {
            const std::string text = CleanHtmlContent(element->InnerSourceText());
            // Judged after cleaning: blanks, line breaks and no-break spaces alone make no line.
            if (!text.empty() && TakeItem())
                AddLine(ProtectRichText(text));
        }
        else if (tag == "ul")
        {
            // Every item gives its line, an empty one too (the listener hears the list's length).
            for (const engine::HtmlNode* item : element->Descendants("li"))
            {
                // Descendants reaches nested lists as well, and an inner "ul" is visited again on
                // its own: an outer list of two items with an inner list of three gives 5 + 3 = 8
                // lines.
                if (!TakeItem())
                    break;
                AddLine(std::string(BulletPrefix) +
                        ProtectRichText(CleanHtmlContent(item->InnerSourceText())));
            }
        }
        else if (tag == "table")
        {
            engine::ui::VerticalLayoutGroup* group = verticalLayoutGroup.Get();
            AccessibleTable* table = group ? accessibleTable.Instantiate(&group->GetObject()) : nullptr;
            if (!table)
                continue;
            for (const engine::HtmlNode* row : element->Descendants("tr"))
            {
                // A row costs one item and each cell one more, so three rows of four cells use 15.
                // When the allowance runs out inside a row, the row is still made with the cells
                // taken so far.
                if (!TakeItem())
                    break;
                // Cells count against the allowance too: nested tables hand every inner cell to each
                // row above it as well.
                std::vector<const engine::HtmlNode*> cells;
                for (const engine::HtmlNode* cell : row->Descendants())
                    if ((cell->IsElement("td") || cell->IsElement("th")) && TakeItem())
                        cells.push_back(cell);
                table->CreateRow(cells);
            }
        }
    }

    // Comes last because Refresh attaches its handlers to the elements that exist at that moment.
    if (Utils::AccessibleScrollView* scroll = accessibleScrollView.Get())
        scroll->Refresh();
}

void AccessibleWebView::CreateTitle(const engine::HtmlDocument& htmlDoc)
{
    const engine::HtmlNode* source = nullptr;
    for (const engine::HtmlNode* span : htmlDoc.Descendants("span"))
    {
        const std::string* id = span->GetAttribute("id");
        if (id && *id == "pageTitle")
        {
            source = span;
            break;
        }
    }
    if (!source)
        source = htmlDoc.FirstDescendant("title");

    // As the source wrote it: references stay undecoded in the title.
    const std::string text = source ? source->InnerSourceText() : std::string();
    if (engine::text::Label* line = AddLine(ProtectRichText(text)))
        line->SetFontStyle(line->FontStyle() | engine::text::FontStyles::Bold);
}

std::string AccessibleWebView::CleanHtmlContent(std::string_view content)
{
    // Decoding comes first so that line breaks and no-break spaces written as references are
    // dropped or trimmed like plain ones.
    const std::string decoded = engine::HtmlDocument::DecodeEntities(content);
    std::string out;
    out.reserve(decoded.size());
    for (char c : decoded)
    {
        if (c == '\n' || c == '\r')
            continue;
        out.push_back(c == '\t' ? ' ' : c);
    }
    const std::size_t lead = LeadingBlanks(out);
    // Text of blanks alone leaves here: both counts would cover all of it, and the unsigned length
    // below would wrap around.
    if (lead == out.size())
        return {};
    const std::size_t trail = TrailingBlanks(out);
    return out.substr(lead, out.size() - lead - trail);
}

std::string AccessibleWebView::ProtectRichText(std::string_view text)
{
    if (text.empty())
        return {};
    // Inside <noparse> only "</noparse>" ends the raw run; break any such sequence in the page text
    // with a zero-width space after its "<" so that it shows as written.
    static constexpr std::string_view closing = "</noparse";
    std::string body;
    body.reserve(text.size() + 24);
    std::size_t i = 0;
    while (i < text.size())
    {
        // The remaining length is tested first so that text[i + k] stays in range. Lowering each
        // character makes the match ignore case.
        bool match = text.size() - i >= closing.size();
        for (std::size_t k = 0; match && k < closing.size(); ++k)
            match = std::tolower(static_cast<unsigned char>(text[i + k])) == closing[k];
        if (match)
        {
            // Only the "<" is consumed here; the following turns copy the slash and the name after
            // the inserted space.
            body += "<\u200B";
            ++i;
            continue;
        }
        body.push_back(text[i++]);
    }
    return "<noparse>" + body + "</noparse>";
}

engine::text::Label* AccessibleWebView::AddLine(const std::string& labelText)
{
    engine::ui::VerticalLayoutGroup* group = verticalLayoutGroup.Get();
    if (!group)
        return nullptr;
    engine::text::Label* line = accessibleParagraph.Instantiate(&group->GetObject());
    if (line)
        line->SetText(labelText);
    return line;
}

bool AccessibleWebView::TakeItem()
{
    if (_itemsLeft <= 0)
        return false;
    // The item that brings the count to zero is still granted, and since later calls return above,
    // the warning is logged at most once per page.
    if (--_itemsLeft == 0)
        Qor::Log("Accessible web view: the page reached the limit of " + std::to_string(MaxContentItems) +
                     " lines, rows and cells; anything further is left out.",
                 Qor::DebugLevel::Warning);
    return true;
}

void AccessibleWebView::ClearContent()
{
    if (engine::ui::VerticalLayoutGroup* group = verticalLayoutGroup.Get())
        group->GetObject().DestroyChildren();
}

void AccessibleWebView::CloseView()
{
    // Stopped first, or the download could still fill the closed view. A stopped task no longer
    // reaches its own last step, so the blocker is taken down here.
    _loading.Stop();
    ClearContent();
    if (engine::Object* blocker = loadingBlocker.Get())
        blocker->SetActive(false);
    GetObject().SetActive(false);
}

} // namespace qor
