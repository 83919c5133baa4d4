#pragma once

#include "engine/html/HtmlNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A parsed HTML document. Parsing follows the browsers' error recovery, so any input gives a tree
// (missing html/head/body elements are supplied, stray end tags dropped, unclosed elements closed).
class HtmlDocument
{
public:
    static HtmlDocument Parse(std::string_view html);

    HtmlDocument(HtmlDocument&&) noexcept = default;
    HtmlDocument& operator=(HtmlDocument&&) noexcept = default;

    const HtmlNode& Root() const { return *_root; }
    // The html, head and body elements (nullptr only for a tree without them, which Parse never
    // gives).
    const HtmlNode* Body() const { return _root->FirstDescendant("body"); }
    const HtmlNode* Head() const { return _root->FirstDescendant("head"); }
    std::vector<const HtmlNode*> Descendants(std::string_view tagName = {}) const { return _root->Descendants(tagName); }
    const HtmlNode* FirstDescendant(std::string_view tagName) const { return _root->FirstDescendant(tagName); }

    // Decodes character references ("&amp;", "&#233;", "&eacute;") as the parser does in text.
    static std::string DecodeEntities(std::string_view text);

private:
    HtmlDocument() : _root(std::make_unique<HtmlNode>()) {}

    std::unique_ptr<HtmlNode> _root;
};

} // namespace engine
