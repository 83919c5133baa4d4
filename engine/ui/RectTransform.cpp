#include "engine/ui/RectTransform.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/UiService.h"

#include <vector>

namespace engine::ui
{

namespace
{

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Rectangles created and not yet placed under their parent (see SyncCreated).
std::vector<Handle<RectTransform>>& Created()
{
    static std::vector<Handle<RectTransform>> list;
    return list;
}

} // namespace

RectTransform::RectTransform()
{
    _isRect = true;
    UiService::EnsureInstalled();
    Created().emplace_back(this);
}

RectTransform::~RectTransform() = default;

void RectTransform::SyncCreated()
{
    auto& list = Created();
    if (list.empty())
        return;
    // Syncing may create nothing, but swap first anyway so that a re-entrant call sees a sane list.
    std::vector<Handle<RectTransform>> pending;
    pending.swap(list);
    for (auto& h : pending)
        if (RectTransform* rt = h.Get(); rt && rt->IsAlive())
            rt->EnsureSynced();
}

engine::Rect RectTransform::ParentRect() const
{
    if (RectTransform* parent = ParentRectTransform())
        return parent->GetRect();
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
    const Vector2 parentSize = parent ? parent->RectOf().Size() : Vector2{0, 0};
    const Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const
{
    const engine::Rect parent = ParentRect();
    const Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Mul(parent.Size(), anchor);
}

void RectTransform::SyncLocalPosition()
{
    const Vector2 local = AnchorReference() + _anchoredPosition;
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
    // Top-down: a parent's local position feeds nothing of ours, but its rectangle does, and its
    // rectangle depends on its own parent.
    RectTransform* chain[64];
    int count = 0;
    for (RectTransform* rt = const_cast<RectTransform*>(this); rt && count < 64; rt = rt->ParentRectTransform())
        chain[count++] = rt;
    for (int i = count; i-- > 0;)
        if (chain[i]->_syncedParent != chain[i]->Parent())
            chain[i]->SyncLocalPosition();
}

void RectTransform::Refresh()
{
    GeometryChanged(); // the rectangle may have changed size with its parent's
    SyncLocalPosition();
    for (Object* child : GetObject().Children())
        if (RectTransform* rt = Of(&child->GetTransform()))
            rt->Refresh();
}

void RectTransform::Changed()
{
    ++_version;
    EnsureSynced();
    Refresh();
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
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    _anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v)
{
    _pivot = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    _anchoredPosition = v;
    ++_version;
    EnsureSynced();
    // Children sit relative to our pivot: they do not move locally. A move changes no size, so no
    // layout is marked (a group re-places a moved child only when something else changes).
    SyncLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    _sizeDelta = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return _anchoredPosition + Mul(_sizeDelta, Vector2::One() - _pivot); }

void RectTransform::SetOffsetMin(Vector2 v)
{
    const Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Mul(offset, Vector2::One() - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    const Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Mul(offset, _pivot);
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
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float end = far ? 1.0f : 0.0f;
    float& aMin = vertical ? _anchorMin.y : _anchorMin.x;
    float& aMax = vertical ? _anchorMax.y : _anchorMax.x;
    float& delta = vertical ? _sizeDelta.y : _sizeDelta.x;
    float& pos = vertical ? _anchoredPosition.y : _anchoredPosition.x;
    const float pivot = vertical ? _pivot.y : _pivot.x;
    aMin = aMax = end;
    delta = size;
    pos = far ? -inset - size * (1.0f - pivot) : inset + size * pivot;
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
