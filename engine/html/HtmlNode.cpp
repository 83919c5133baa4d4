/*
 * Answers look-ups on a parsed HTML tree (attributes, classes, text, elements by tag name or id)
 * and takes the tree apart on destruction. The methods that look at a whole subtree share one
 * stack-based walk, to which each passes a visitor that gathers into a local result or stops at
 * the first hit. The look-ups leave the tree unchanged, and the pointers they return are not
 * owning: they hold only while the node they point into lives.
 */
#include "engine/html/HtmlNode.h"

#include "engine/core/AsciiCase.h"

namespace engine
{

namespace
{

// Walks the subtree below root in document order without recursion; visit returns false to stop.
template <typename Visit>
void Walk(const HtmlNode& root, Visit&& visit)
{
    // Children are pushed last to first so that the first one is popped first. With children a and
    // b the stack holds b, a; a's own children then land above b and are visited before it. The
    // root itself is not visited.
    std::vector<const HtmlNode*> stack;
    for (auto it = root.Children().rbegin(); it != root.Children().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty())
    {
        const HtmlNode* node = stack.back();
        stack.pop_back();
        if (!visit(*node))
            return;
        for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it)
            stack.push_back(it->get());
    }
}

} // namespace

HtmlNode::~HtmlNode()
{
    // Unlink descendants breadth-first so that destroying a deep tree does not recurse.
    std::vector<std::unique_ptr<HtmlNode>> pending = std::move(_children);
    while (!pending.empty())
    {
        std::unique_ptr<HtmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->_children)
            pending.push_back(std::move(child));
        // The moves above left null pointers in this vector. Without the clear, the destructor of
        // node would take them over as its own pending list and dereference them; with it, that
        // destructor finds nothing to do.
        node->_children.clear();
    }
}

const std::string* HtmlNode::GetAttribute(std::string_view name) const
{
    // If a name occurs twice, the first entry wins.
    for (const Attribute& attribute : _attributes)
    {
        if (EqualsIgnoringAsciiCase(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

std::string HtmlNode::AttributeOr(std::string_view name, std::string_view fallback) const
{
    // The fallback stands in only for an absent attribute; one that is present but empty gives the
    // empty string.
    const std::string* value = GetAttribute(name);
    return value != nullptr ? *value : std::string(fallback);
}

bool HtmlNode::HasClass(std::string_view className) const
{
    const std::string* classes = GetAttribute("class");
    if (classes == nullptr || className.empty())
        return false;
    std::string_view rest = *classes;
    while (!rest.empty())
    {
        const std::size_t start = rest.find_first_not_of(" \t\n\r\f");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        // The last class has no white space after it, so the search gives npos and min cuts that
        // to the remaining length. For "nav main" the rounds compare "nav", then "main": whole
        // names, case included.
        const std::size_t end = std::min(rest.find_first_of(" \t\n\r\f"), rest.size());
        if (rest.substr(0, end) == className)
            return true;
        rest.remove_prefix(end);
    }
    return false;
}

std::string HtmlNode::InnerText() const
{
    // The walk leaves out its starting node, so a text node must answer for itself.
    if (_type == Type::Text)
        return _text;
    std::string text;
    Walk(*this, [&](const HtmlNode& node) {
        if (node._type == Type::Text)
            text += node._text;
        return true;
    });
    return text;
}

std::string HtmlNode::InnerSourceText() const
{
    if (_type == Type::Text)
        return _sourceText;
    std::string text;
    Walk(*this, [&](const HtmlNode& node) {
        if (node._type == Type::Text)
            text += node._sourceText;
        return true;
    });
    return text;
}

std::vector<const HtmlNode*> HtmlNode::Descendants(std::string_view tagName) const
{
    std::vector<const HtmlNode*> found;
    Walk(*this, [&](const HtmlNode& node) {
        // tagName is compared exactly as given, so callers pass it in lower case.
        if (node.IsElement() && (tagName.empty() || node._tagName == tagName))
            found.push_back(&node);
        return true;
    });
    return found;
}

const HtmlNode* HtmlNode::FirstDescendant(std::string_view tagName) const
{
    const HtmlNode* found = nullptr;
    Walk(*this, [&](const HtmlNode& node) {
        if (node.IsElement() && (tagName.empty() || node._tagName == tagName))
            found = &node;
        // Stopping here keeps a later match from replacing the first.
        return found == nullptr;
    });
    return found;
}

std::vector<const HtmlNode*> HtmlNode::ChildElements(std::string_view tagName) const
{
    std::vector<const HtmlNode*> found;
    for (const auto& child : _children)
    {
        if (child->IsElement() && (tagName.empty() || child->_tagName == tagName))
            found.push_back(child.get());
    }
    return found;
}

const HtmlNode* HtmlNode::FindById(std::string_view id) const
{
    const HtmlNode* found = nullptr;
    Walk(*this, [&](const HtmlNode& node) {
        // An element without an id is passed over, so an empty id matches only an attribute that
        // is present and empty.
        const std::string* value = node.IsElement() ? node.GetAttribute("id") : nullptr;
        if (value != nullptr && *value == id)
            found = &node;
        return found == nullptr;
    });
    return found;
}

} // namespace engine
