#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct HtmlNodeBuilder;

// One node of a parsed HTML document: the document itself, an element, a run of text or a comment.
// Tag and attribute names are lower case. Owned by its parent (and the tree by HtmlDocument);
// deep trees are built, walked and destroyed without recursion.
class HtmlNode
{
public:
    enum class Type
    {
        Document,
        Element,
        Text,
        Comment
    };

    struct Attribute
    {
        std::string name;
        std::string value;
    };

    HtmlNode() = default;
    ~HtmlNode();
    HtmlNode(const HtmlNode&) = delete;
    HtmlNode& operator=(const HtmlNode&) = delete;

    Type GetType() const { return _type; }
    bool IsElement() const { return _type == Type::Element; }
    bool IsElement(std::string_view tagName) const { return _type == Type::Element && _tagName == tagName; }
    // Empty for anything but an element.
    const std::string& TagName() const { return _tagName; }
    // A text or comment node's text with character references decoded ("&amp;" -> "&").
    const std::string& Text() const { return _text; }
    // A text node's text as the source wrote it (references not decoded).
    const std::string& SourceText() const { return _sourceText; }

    const std::vector<Attribute>& Attributes() const { return _attributes; }
    // nullptr when the element has no such attribute; name is matched ignoring ASCII case.
    const std::string* GetAttribute(std::string_view name) const;
    std::string AttributeOr(std::string_view name, std::string_view fallback) const;
    // Whether the class attribute lists className.
    bool HasClass(std::string_view className) const;

    const HtmlNode* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<HtmlNode>>& Children() const { return _children; }

    // The decoded text of every text node below this one, in document order.
    std::string InnerText() const;
    // The same with the texts as written in the source.
    std::string InnerSourceText() const;
    // Elements below this node (not the node itself) in document order; an empty tagName takes
    // every element.
    std::vector<const HtmlNode*> Descendants(std::string_view tagName = {}) const;
    const HtmlNode* FirstDescendant(std::string_view tagName) const;
    // Direct child elements, optionally only those with tagName.
    std::vector<const HtmlNode*> ChildElements(std::string_view tagName = {}) const;
    // The first element below this node whose id attribute is id.
    const HtmlNode* FindById(std::string_view id) const;

private:
    friend struct HtmlNodeBuilder;

    Type _type = Type::Document;
    std::string _tagName;
    std::string _text;
    std::string _sourceText;
    std::vector<Attribute> _attributes;
    HtmlNode* _parent = nullptr;
    std::vector<std::unique_ptr<HtmlNode>> _children;
};

} // namespace engine
