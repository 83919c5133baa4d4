#include "engine/ui/RectTransform.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/UiService.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace engine::ui
{

namespace
{

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The same bits: setting such a value changes nothing (unlike ==, tells 0 from -0).
bool Same(Vector2 a, Vector2 b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x)
        && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

// Rectangles created and not yet placed under their parent (see SyncCreated). A rectangle that goes
// before its turn clears its own entry. Never destroyed, so that rectangles freed during the
// process's exit still find it.
std::vector<RectTransform*>& Created()
{
    static auto* list = new std::vector<RectTransform*>();
    return *list;
}

} // namespace

RectTransform::RectTransform()
{
    _isRect = true;
    UiService::EnsureInstalled();
    auto& list = Created();
    _createdIndex = static_cast<int>(list.size());
    list.push_back(this);
}

RectTransform::~RectTransform()
{
    auto& list = Created();
    if (_createdIndex >= 0 && static_cast<size_t>(_createdIndex) < list.size())
        list[static_cast<size_t>(_createdIndex)] = nullptr;
}

void RectTransform::SyncCreated()
{
    auto& list = Created();
    // By index and entry by entry: a rectangle created meanwhile is synced too, one freed meanwhile
    // has cleared its entry, and a re-entrant call finds the entries done so far cleared.
    for (size_t i = 0; i < list.size(); ++i)
    {
        RectTransform* rt = list[i];
        if (!rt)
            continue;
        list[i] = nullptr;
        rt->_createdIndex = -1;
        if (rt->IsAlive())
            rt->EnsureSynced();
    }
    list.clear();
}

bool RectTransform::Synced() const { return _syncedParent == Parent(); }

engine::Rect RectTransform::ParentRect() const
{
    if (RectTransform* parent = ParentRectTransform())
        return parent->GetRect();
    return {};
}

engine::Rect RectTransform::ParentRectOf() const
{
    if (const RectTransform* parent = ParentRectTransform())
        return parent->RectOf();
    return {};
}

engine::Rect RectTransform::GetRect() const
{
    EnsureSynced();
    return RectOf();
}

engine::Rect RectTransform::RectOf() const
{
    const RectTransform* parent = ParentRectTransform();
    return RectIn(parent ? parent->RectOf().Size() : Vector2{0, 0});
}

engine::Rect RectTransform::RectIn(Vector2 parentSize) const
{
    const Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

Vector2 RectTransform::AnchorReferenceIn(const engine::Rect& parentRect) const
{
    const Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return parentRect.Min() + Mul(parentRect.Size(), anchor);
}

void RectTransform::SyncLocalPosition(const engine::Rect& parentRect)
{
    const Vector2 local = AnchorReferenceIn(parentRect) + _anchoredPosition;
    _syncedLocal = local;
    _syncedParent = Parent();
    const Vector3 current = LocalPosition();
    if (current.x != local.x || current.y != local.y)
    {
        _syncing = true;
        SetLocalPosition({local.x, local.y, current.z});
        _syncing = false;
    }
}

void RectTransform::EnsureSynced() const
{
    // A rectangle gets in step only after its ancestors did (every path that syncs one syncs the
    // chain above it first, and re-parenting syncs at once), so the walk up can stop at the first
    // rectangle that is in step: everything above it is too. Only rectangles created since the
    // last SyncCreated can be out of step, so this is usually a single comparison.
    if (Synced())
        return;
    // Top-down: a parent's local position feeds nothing of ours, but its rectangle does, and its
    // rectangle depends on its own parent.
    RectTransform* chain[64];
    int count = 0;
    for (RectTransform* rt = const_cast<RectTransform*>(this); rt && !rt->Synced() && count < 64;
         rt = rt->ParentRectTransform())
        chain[count++] = rt;
    for (int i = count; i-- > 0;)
        if (!chain[i]->Synced())
            chain[i]->SyncLocalPosition(chain[i]->ParentRectOf());
}

void RectTransform::Refresh()
{
    // The parent's rectangle is read once here and handed down: below this rectangle everything
    // is brought into step by the walk itself.
    RefreshIn(ParentRect());
}

void RectTransform::RefreshIn(const engine::Rect& parentRect)
{
    GeometryChanged(); // the rectangle may have changed size with its parent's
    SyncLocalPosition(parentRect);
    const engine::Rect own = RectIn(parentRect.Size());
    // By index: syncing moves local positions only, it adds or removes no children.
    Object& object = GetObject();
    for (int i = 0, n = object.ChildCount(); i < n; ++i)
        if (RectTransform* rt = Of(&object.GetChild(i)->GetTransform()))
            rt->RefreshIn(own);
}

void RectTransform::Changed()
{
    ++_version;
    Refresh(); // syncs the chain above and this rectangle
    UiService::MarkLayoutDirty(this);
}

void RectTransform::OnTransformChanged()
{
    if (_syncing)
        return;
    const Vector2 local = LocalPosition().XY();
    const bool parentChanged = _syncedParent != Parent();
    if (parentChanged && local == _syncedLocal)
    {
        // Re-parented keeping the local values: the rectangle values stay, the position follows.
        ++_version;
        Refresh();
        UiService::MarkLayoutDirty(this);
        return;
    }
    if (local != _syncedLocal || parentChanged)
    {
        _anchoredPosition = local - AnchorReference();
        _syncedLocal = local;
        _syncedParent = Parent();
        ++_version;
        if (parentChanged)
        {
            Refresh();
            UiService::MarkLayoutDirty(this);
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    if (Same(_anchorMin, v))
        return;
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    if (Same(_anchorMax, v))
        return;
    _anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (Same(_anchorMin, min) && Same(_anchorMax, max))
        return;
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v)
{
    if (Same(_pivot, v))
        return;
    _pivot = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    if (Same(_anchoredPosition, v))
        return;
    _anchoredPosition = v;
    ++_version;
    // Children sit relative to our pivot: they do not move locally. A move changes no size, so no
    // layout is marked (a group re-places a moved child only when something else changes).
    SyncLocalPosition(ParentRect());
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    if (Same(_sizeDelta, v))
        return;
    _sizeDelta = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return _anchoredPosition + Mul(_sizeDelta, Vector2::One() - _pivot); }

void RectTransform::SetOffsetMin(Vector2 v)
{
    const Vector2 offset = v - OffsetMin();
    SetSizeAndPosition(_sizeDelta - offset, _anchoredPosition + Mul(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    const Vector2 offset = v - OffsetMax();
    SetSizeAndPosition(_sizeDelta + offset, _anchoredPosition + Mul(offset, _pivot));
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max)
{
    // The arithmetic of SetOffsetMin then SetOffsetMax, with one refresh.
    const Vector2 offsetMin = min - OffsetMin();
    const Vector2 sizeDelta = _sizeDelta - offsetMin;
    const Vector2 position = _anchoredPosition + Mul(offsetMin, Vector2::One() - _pivot);
    const Vector2 offsetMax = max - (position + Mul(sizeDelta, Vector2::One() - _pivot));
    SetSizeAndPosition(sizeDelta + offsetMax, position + Mul(offsetMax, _pivot));
}

void RectTransform::SetSizeAndPosition(Vector2 sizeDelta, Vector2 anchoredPosition)
{
    if (Same(_sizeDelta, sizeDelta) && Same(_anchoredPosition, anchoredPosition))
        return;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    Changed();
}

Vector3 RectTransform::AnchoredPosition3D() const
{
    return {_anchoredPosition.x, _anchoredPosition.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v)
{
    const Vector3 local = LocalPosition();
    if (local.z != v.z)
    {
        _syncing = true;
        SetLocalPosition({local.x, local.y, v.z});
        _syncing = false;
    }
    SetAnchoredPosition(v.XY());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Vector2 parentSize = ParentRect().Size();
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float end = far ? 1.0f : 0.0f;
    Vector2 anchorMin = _anchorMin, anchorMax = _anchorMax, sizeDelta = _sizeDelta, position = _anchoredPosition;
    float& aMin = vertical ? anchorMin.y : anchorMin.x;
    float& aMax = vertical ? anchorMax.y : anchorMax.x;
    float& delta = vertical ? sizeDelta.y : sizeDelta.x;
    float& pos = vertical ? position.y : position.x;
    const float pivot = vertical ? _pivot.y : _pivot.x;
    aMin = aMax = end;
    delta = size;
    pos = far ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    if (Same(anchorMin, _anchorMin) && Same(anchorMax, _anchorMax) && Same(sizeDelta, _sizeDelta)
        && Same(position, _anchoredPosition))
        return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = position;
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const engine::Rect r = GetRect();
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
            Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (auto& c : corners)
        c = m.MultiplyPoint(c);
    return corners;
}

} // namespace engine::ui
