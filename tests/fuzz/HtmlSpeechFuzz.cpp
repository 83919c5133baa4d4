#include "tests/fuzz/FuzzCheck.h"

#include "framework/ui/AccessibleWebView.h"

#include "engine/html/HtmlDocument.h"
#include "engine/html/HtmlNode.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8.h"

#include <string>

namespace
{

std::string WithoutZeroWidthSpaces(std::string text)
{
    static constexpr std::string_view kSpace = "\u200B";
    for (std::size_t at = text.find(kSpace); at != std::string::npos; at = text.find(kSpace, at))
        text.erase(at, kSpace.size());
    return text;
}

// Page text shown on a label reads as written: no tag of it styles, links or hides anything.
void CheckShownAsWritten(std::string_view text)
{
    using qor::AccessibleWebView;
    const engine::text::ParsedText shown = engine::text::RichTextParser::Parse(AccessibleWebView::ProtectRichText(text));
    FUZZ_CHECK(shown.links.empty(), "page text planted a link");
    FUZZ_CHECK(shown.runs.size() <= 1, "page text changed the style");
    const std::string expected = engine::text::Utf8::Encode(engine::text::Utf8::Decode(text));
    FUZZ_CHECK(WithoutZeroWidthSpaces(shown.plainText) == WithoutZeroWidthSpaces(expected),
               "page text did not show as written");
}

} // namespace

// An HTML page as the screen reader's web view turns it into lines of text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    CheckShownAsWritten(text);
    const engine::HtmlDocument document = engine::HtmlDocument::Parse(text);
    int lines = 0;
    for (const engine::HtmlNode* node : document.Descendants())
    {
        if (!node->IsElement() || ++lines > 64)
            continue;
        CheckShownAsWritten(qor::AccessibleWebView::CleanHtmlContent(node->InnerSourceText()));
        node->InnerText();
    }
    return 0;
}
