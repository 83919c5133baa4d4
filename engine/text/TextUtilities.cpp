/*
 * Finds which link or character of a label lies at a screen point. Each query first maps the point
 * into the label's local space with ScreenToLocal and returns -1 if that fails, then tests it
 * against the label's layout. The two link queries share LinkBoxes, which rebuilds its boxes on
 * each call, so they keep no state between calls.
 */
#include "engine/text/TextUtilities.h"

#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine::text
{
namespace
{

struct Box
{
    int link;
    float left, bottom, right, top;

    bool Contains(Vector2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
    float SqrDistance(Vector2 p) const
    {
        // Zero between the edges, otherwise the gap to the nearer one: with left 10 and right 30,
        // x = 4 gives 6 and x = 35 gives 5. Squared distances order boxes as true ones do, so no
        // root is needed.
        float dx = p.x < left ? left - p.x : (p.x > right ? p.x - right : 0.0f);
        float dy = p.y < bottom ? bottom - p.y : (p.y > top ? p.y - top : 0.0f);
        return dx * dx + dy * dy;
    }
};

std::vector<Box> LinkBoxes(const TextInfo& info)
{
    std::vector<Box> boxes;
    for (int link = 0; link < info.linkCount; ++link)
    {
        const LinkInfo& l = info.linkInfo[static_cast<size_t>(link)];
        // Keeps a link's range from running past the laid-out characters.
        int end = std::min(l.firstCharacterIndex + l.length, info.characterCount);
        Box* open = nullptr;
        int openLine = -1;
        for (int i = l.firstCharacterIndex; i < end; ++i)
        {
            const CharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
            if (!c.isVisible)
                continue;
            // The first drawn element on a line starts a box, so a link that wraps gets one per
            // line. The pointer is taken again after each push_back, which may move the vector's
            // storage.
            if (!open || c.lineNumber != openLine)
            {
                const LineInfo& line = info.lineInfo[static_cast<size_t>(c.lineNumber)];
                boxes.push_back(Box{link, c.bottomLeft.x, line.descender, c.topRight.x, line.ascender});
                open = &boxes.back();
                openLine = c.lineNumber;
            }
            open->left = std::min(open->left, c.bottomLeft.x);
            open->right = std::max(open->right, c.topRight.x);
        }
    }
    return boxes;
}

} // namespace

bool TextUtilities::ScreenToLocal(const Label& label, Vector2 screenPoint, Vector2& localPoint)
{
    if (const ui::RectTransform* rect = label.GetRectTransform())
        return ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, localPoint);
    // A label on a plain transform: overlay world space is screen space.
    Vector3 local = label.GetTransform().InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0));
    localPoint = {local.x, local.y};
    return true;
}

int TextUtilities::FindIntersectingLink(const Label& label, Vector2 screenPoint)
{
    Vector2 p;
    if (!ScreenToLocal(label, screenPoint, p))
        return -1;
    for (const Box& box : LinkBoxes(label.GetTextInfo()))
        if (box.Contains(p))
            return box.link;
    return -1;
}

int TextUtilities::FindNearestLink(const Label& label, Vector2 screenPoint)
{
    Vector2 p;
    if (!ScreenToLocal(label, screenPoint, p))
        return -1;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Box& box : LinkBoxes(label.GetTextInfo()))
    {
        float d = box.SqrDistance(p);
        // The strict comparison keeps the earlier box on a tie, so the lower link index wins.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = box.link;
        }
    }
    return best;
}

int TextUtilities::FindIntersectingCharacter(const Label& label, Vector2 screenPoint)
{
    Vector2 p;
    if (!ScreenToLocal(label, screenPoint, p))
        return -1;
    const TextInfo& info = label.GetTextInfo();
    for (int i = 0; i < info.characterCount; ++i)
    {
        const CharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
        // Edges are inclusive; on an edge shared by two quads the lower index wins.
        if (c.isVisible && p.x >= c.bottomLeft.x && p.x <= c.topRight.x && p.y >= c.bottomLeft.y
            && p.y <= c.topRight.y)
            return i;
    }
    return -1;
}

} // namespace engine::text
