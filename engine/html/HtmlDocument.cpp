/*
 * Parses HTML with Gumbo and copies the result into the engine's own node tree. Parse runs the
 * parser, has HtmlNodeBuilder walk its output, and then destroys that output. DecodeEntities
 * reuses the same path by wrapping text in a small document and reading it back, so character
 * references follow the parser's rules.
 */
#include "engine/html/HtmlDocument.h"

#include "engine/core/AsciiCase.h"

#include <gumbo.h>

namespace engine
{

// Fills HtmlNode's private fields from the parser's tree.
struct HtmlNodeBuilder
{
    static std::string TagName(const GumboElement& element)
    {
        if (element.tag != GUMBO_TAG_UNKNOWN)
            return gumbo_normalized_tagname(element.tag);
        // Unknown tags keep the name as written, lower-cased.
        GumboStringPiece piece = element.original_tag;
        // This narrows the piece in place from the whole tag, with its brackets and attributes, to
        // just the name.
        gumbo_tag_from_original_text(&piece);
        return ToLowerAscii(std::string_view(piece.data != nullptr ? piece.data : "", piece.length));
    }

    static void Fill(HtmlNode& target, const GumboNode& source)
    {
        switch (source.type)
        {
        case GUMBO_NODE_DOCUMENT:
            target._type = HtmlNode::Type::Document;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
        {
            // Gumbo keeps the node's data in a union, so the type has to be known before a member
            // is read. Template nodes use the element member too.
            const GumboElement& element = source.v.element;
            target._type = HtmlNode::Type::Element;
            target._tagName = TagName(element);
            for (unsigned k = 0; k < element.attributes.length; ++k)
            {
                const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[k]);
                target._attributes.push_back({attribute->name != nullptr ? attribute->name : "",
                                              attribute->value != nullptr ? attribute->value : ""});
            }
            break;
        }
        case GUMBO_NODE_COMMENT:
            target._type = HtmlNode::Type::Comment;
            target._text = source.v.text.text != nullptr ? source.v.text.text : "";
            break;
        default: // text, white space, CDATA
            target._type = HtmlNode::Type::Text;
            // The text has its references decoded, while the source text keeps them as written: "a
            // &amp; b" is stored as "a & b" and "a &amp; b". Where the parser gives no source,
            // both are the same.
            target._text = source.v.text.text != nullptr ? source.v.text.text : "";
            if (source.v.text.original_text.data != nullptr)
                target._sourceText.assign(source.v.text.original_text.data, source.v.text.original_text.length);
            else
                target._sourceText = target._text;
            break;
        }
    }

    // Returns null for nodes that cannot have children, such as text and comments.
    static const GumboVector* ChildrenOf(const GumboNode& node)
    {
        if (node.type == GUMBO_NODE_DOCUMENT)
            return &node.v.document.children;
        if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE)
            return &node.v.element.children;
        return nullptr;
    }

    // Copies the parser's tree below source into target without recursion.
    static void Build(HtmlNode& target, const GumboNode& source)
    {
        // Pending pairs of target and source sit on this heap-allocated stack, so deeply nested
        // markup cannot exhaust the call stack.
        std::vector<std::pair<HtmlNode*, const GumboNode*>> pending{{&target, &source}};
        while (!pending.empty())
        {
            // The pair is copied out before pop_back, which would leave a reference dangling.
            auto [node, from] = pending.back();
            pending.pop_back();
            Fill(*node, *from);
            const GumboVector* children = ChildrenOf(*from);
            if (children == nullptr)
                continue;
            node->_children.reserve(children->length);
            for (unsigned k = 0; k < children->length; ++k)
            {
                auto child = std::make_unique<HtmlNode>();
                child->_parent = node;
                // The raw pointer is taken before the child is moved into its parent. Moving the
                // unique_ptr leaves the node itself in place, so this pointer and the children's
                // _parent links stay valid. Nodes are filled last-in first-out, but each child
                // list is built in source order.
                pending.emplace_back(child.get(), static_cast<const GumboNode*>(children->data[k]));
                node->_children.push_back(std::move(child));
            }
        }
    }
};

HtmlDocument HtmlDocument::Parse(std::string_view html)
{
    HtmlDocument document;
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    // The build has to finish before the output is destroyed, and while html is still alive,
    // because Gumbo's source pieces point into that buffer. Without a result the document keeps
    // the root it was constructed with.
    if (output != nullptr && output->document != nullptr)
        HtmlNodeBuilder::Build(*document._root, *output->document);
    if (output != nullptr)
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    return document;
}

std::string HtmlDocument::DecodeEntities(std::string_view text)
{
    // Without an ampersand there is no reference to decode, so the parser is not run.
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    // Raw text of a textarea decodes references but reads no tags. The parser drops one line
    // feed straight after the start tag, hence the extra one; '<' and CR are written as
    // references so that neither an end tag nor line-ending normalisation can touch them.
    std::string wrapped = "<textarea>\n";
    for (char c : text)
    {
        if (c == '<')
            wrapped += "&lt;";
        else if (c == '\r')
            wrapped += "&#13;";
        else
            wrapped += c;
    }
    wrapped += "</textarea>";
    // For "x<y&amp;z" the wrapped content is "x&lt;y&amp;z", which reads back as "x<y&z".
    const HtmlDocument document = Parse(wrapped);
    const HtmlNode* area = document.FirstDescendant("textarea");
    // If the wrapper element is not found, the text is returned undecoded.
    return area != nullptr ? area->InnerText() : std::string(text);
}

} // namespace engine
