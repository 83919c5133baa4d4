/*
 * Parses HTML text into a tree and checks what can be read back from it: elements, attributes,
 * text, comments and decoded entities. The tests start from Parse, reach a node through the
 * document or its root, and then ask that node for text, children or attributes. Nodes come back
 * as plain pointers into the tree, so the document is kept in a local variable while they are
 * used. Broken markup and very deep nesting must still give a usable tree.
 */
#include "engine/html/HtmlDocument.h"

#include <gtest/gtest.h>

using engine::HtmlDocument;
using engine::HtmlNode;

TEST(HtmlDocument, NestedElementsAttributesAndText)
{
    const HtmlDocument document = HtmlDocument::Parse(R"(<!DOCTYPE html>
<html><head><title>Rules &amp; Terms</title></head>
<body>
  <span class="pageTitle big" id="t">Official Rules</span>
  <h1>Heading</h1>
  <p>First <b>bold</b> paragraph.</p>
  <ul><li>One</li><li></li><li>Three <i>and</i> more</li></ul>
  <table><tr><td>A1</td><td DATA-X="7">B1</td></tr><tr><th>A2</th></tr></table>
  <custom-tag Foo="bar">x</custom-tag>
  <!-- a note -->
</body></html>)");

    const HtmlNode* title = document.FirstDescendant("title");
    ASSERT_NE(title, nullptr);
    // InnerText gives the decoded text, while InnerSourceText keeps the entity as it was written.
    EXPECT_EQ(title->InnerText(), "Rules & Terms");
    EXPECT_EQ(title->InnerSourceText(), "Rules &amp; Terms");
    ASSERT_NE(document.Head(), nullptr);
    ASSERT_NE(document.Body(), nullptr);

    const HtmlNode* span = document.Root().FindById("t");
    ASSERT_NE(span, nullptr);
    EXPECT_TRUE(span->IsElement("span"));
    EXPECT_TRUE(span->HasClass("pageTitle"));
    EXPECT_TRUE(span->HasClass("big"));
    // Class names match as whole words, so the beginning of "pageTitle" is not a match.
    EXPECT_FALSE(span->HasClass("page"));
    EXPECT_EQ(span->InnerText(), "Official Rules");

    const HtmlNode* paragraph = document.FirstDescendant("p");
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->InnerText(), "First bold paragraph.");
    // Text around an inline element forms nodes of its own: "First ", then the b element, then "
    // paragraph."
    ASSERT_EQ(paragraph->Children().size(), 3u);
    EXPECT_EQ(paragraph->Children()[0]->GetType(), HtmlNode::Type::Text);
    EXPECT_EQ(paragraph->Children()[1]->TagName(), "b");
    EXPECT_EQ(paragraph->Children()[1]->Parent(), paragraph);

    const auto items = document.FirstDescendant("ul")->Descendants("li");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->InnerText(), "One");
    EXPECT_EQ(items[1]->InnerText(), "");
    EXPECT_EQ(items[2]->InnerText(), "Three and more");

    // The parser supplies the tbody; rows are found below the table either way.
    const auto rows = document.FirstDescendant("table")->Descendants("tr");
    ASSERT_EQ(rows.size(), 2u);
    const auto cells = rows[0]->ChildElements();
    ASSERT_EQ(cells.size(), 2u);
    // The source spells the name DATA-X. It is stored in lower case, and GetAttribute also accepts
    // the upper-case spelling; it returns a pointer, null when the attribute is absent, whereas
    // AttributeOr returns the given fallback.
    EXPECT_EQ(cells[1]->AttributeOr("data-x", ""), "7"); // names are lower case
    EXPECT_EQ(*cells[1]->GetAttribute("DATA-X"), "7");
    EXPECT_EQ(cells[1]->GetAttribute("missing"), nullptr);
    EXPECT_EQ(rows[1]->ChildElements("th").size(), 1u);

    const HtmlNode* custom = document.FirstDescendant("custom-tag");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->AttributeOr("foo", ""), "bar");

    // Document order over the whole tree.
    std::vector<std::string> headings;
    for (const HtmlNode* node : document.Descendants())
    {
        if (node->TagName() == "h1" || node->TagName() == "p" || node->TagName() == "ul")
            headings.push_back(node->TagName());
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"h1", "p", "ul"}));

    bool sawComment = false;
    // Looks at the direct children of the body only, where the comment was written; its text keeps
    // the spaces inside the comment marks.
    for (const auto& child : document.Body()->Children())
        sawComment = sawComment || (child->GetType() == HtmlNode::Type::Comment && child->Text() == " a note ");
    EXPECT_TRUE(sawComment);
}

TEST(HtmlDocument, MalformedInputStillGivesATree)
{
    // Covers empty input, stray brackets and end tags, an unclosed quote, bytes that are not UTF-8
    // and repeated attributes. The explicit length of 10 keeps the zero byte, at which a plain C
    // string would end.
    for (const std::string& html :
         {std::string(""), std::string("<"), std::string("<p>unclosed <b>bold <i>both</p> after"),
          std::string("</div></span>text only"), std::string("<table><td>cell<p>para</table>"),
          std::string("<a href=\"x>broken"), std::string("\xff\xfe<p>\0</p>", 10), std::string("<<<>>>&&&;;"),
          std::string("<p a=1 a=2 a=3>dup</p>")})
    {
        const HtmlDocument document = HtmlDocument::Parse(html);
        EXPECT_EQ(document.Root().GetType(), HtmlNode::Type::Document);
        EXPECT_NE(document.Body(), nullptr) << html;
        (void)document.Root().InnerText();
    }
    const HtmlDocument misnested = HtmlDocument::Parse("<p>unclosed <b>bold <i>both</p> after");
    // The end tag closes the p while b and i are still open, so " after" lands outside the
    // paragraph but still inside the body, and no second p appears.
    EXPECT_EQ(misnested.Body()->InnerText(), "unclosed bold both after");
    EXPECT_EQ(misnested.Descendants("p").size(), 1u);
    // Duplicate attributes keep the first.
    const HtmlDocument duplicate = HtmlDocument::Parse("<p a=1 a=2>dup</p>");
    EXPECT_EQ(duplicate.FirstDescendant("p")->AttributeOr("a", ""), "1");
}

// With 5000 nested elements, a walk that called itself once per level would use 5000 stack frames;
// parsing, listing, reading text and destroying the document all run on this tree.
TEST(HtmlDocument, DeepNestingIsBuiltWalkedAndFreedWithoutRecursion)
{
    std::string html;
    for (int k = 0; k < 5000; ++k)
        html += "<span>";
    html += "deep";
    const HtmlDocument document = HtmlDocument::Parse(html);
    EXPECT_EQ(document.Descendants("span").size(), 5000u);
    EXPECT_EQ(document.Root().InnerText(), "deep");
}

TEST(HtmlDocument, DecodesEntities)
{
    struct Case
    {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"&lt;b&gt; &quot;x&quot; &#39;y&#39;", "<b> \"x\" 'y'"},
        {"caf&eacute; &#233; &#xE9;", "café é é"},
        {"&nbsp;", "\xC2\xA0"},
        {"a < b & c", "a < b & c"},
        {"&unknown; &amp", "&unknown; &"},
        {"</textarea><b>x</b>&amp;", "</textarea><b>x</b>&"},
        {"\nline\r\nnext&amp;", "\nline\r\nnext&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlDocument::DecodeEntities(c.text), c.decoded) << c.text;
}
