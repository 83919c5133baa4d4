#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <array>

namespace engine::ui
{

// The transform of a user-interface object: a rectangle placed inside the parent's rectangle.
//
//  - anchorMin/anchorMax are fractions of the parent rectangle (equal anchors pin a point, different
//    anchors stretch the rectangle with the parent),
//  - sizeDelta is the size beyond the anchor span (the plain size when the anchors coincide),
//  - pivot is the fraction of this rectangle that sits at the anchored position, and the origin that
//    rotation and scale turn around,
//  - anchoredPosition is the pivot's offset from the anchor reference point.
//
// The base Transform's local position is kept in step (x, y follow the rectangle values, z is free),
// so world positions, matrices and tweens of the local position work unchanged: setting the local
// position moves anchoredPosition by the same amount. A rectangle whose parent has no rectangle
// transform treats the parent rectangle as an empty rectangle at the parent's origin.
class RectTransform : public Transform
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    // Both anchors at once (one refresh).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Both offsets at once (one refresh).
    void SetOffsets(Vector2 min, Vector2 max);
    // The anchored position with z (the local z of the base transform).
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);

    // The rectangle in local space: the pivot is the origin, so x = -pivot.x * width.
    engine::Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    Vector2 Size() const { return GetRect().Size(); }

    // Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent at `inset` from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Corners in local space, same order.
    std::array<Vector3, 4> GetLocalCorners() const;

    // The parent's rectangle (empty at the origin when the parent has none).
    engine::Rect ParentRect() const;
    RectTransform* ParentRectTransform() const { return Of(Parent()); }

    // The transform as a rectangle transform, or null when it is a plain one.
    static RectTransform* Of(Transform* transform)
    {
        return transform && transform->IsRect() ? static_cast<RectTransform*>(transform) : nullptr;
    }
    static const RectTransform* Of(const Transform* transform)
    {
        return transform && transform->IsRect() ? static_cast<const RectTransform*>(transform) : nullptr;
    }

    // Recomputes the local position from the rectangle values, and the children likewise. Called
    // whenever something the rectangle depends on changes; public for the canvas and layout code.
    void Refresh();

    // Brings every rectangle created since the last call into step with its parent (a transform
    // learns its parent only after construction). The user-interface code calls it before it reads
    // positions; callers that read world positions through the base Transform right after creating
    // objects call it too (the frame loop calls it every frame).
    static void SyncCreated();

    RectTransform();
    ~RectTransform() override;

    // Grows whenever the rectangle's values change: layout code compares it with what it last saw.
    unsigned long long Version() const { return _version; }

protected:
    void OnTransformChanged() override;

private:
    // Sets the local position from the rectangle values inside `parentRect` (the parent's current
    // rectangle, which the caller has already synced).
    void SyncLocalPosition(const engine::Rect& parentRect);
    // Brings this rectangle and its ancestors into step when one of them changed parent unseen.
    void EnsureSynced() const;
    bool Synced() const;
    // GetRect without the sync (the caller synced the chain already).
    engine::Rect RectOf() const;
    // This rectangle inside a parent rectangle of the given size.
    engine::Rect RectIn(Vector2 parentSize) const;
    // The parent's rectangle without syncing anything.
    engine::Rect ParentRectOf() const;
    // Where the pivot sits for a zero anchored position.
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const engine::Rect& parentRect) const;
    // Refresh below a parent whose rectangle is `parentRect` and whose chain is in step.
    void RefreshIn(const engine::Rect& parentRect);
    // Sets both (one refresh), or nothing when neither changes.
    void SetSizeAndPosition(Vector2 sizeDelta, Vector2 anchoredPosition);
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    // What this class last wrote into the base local position, and under which parent: tells a
    // local-position move (tween, SetPosition) from a re-parenting that kept the local values.
    Vector2 _syncedLocal{0, 0};
    const void* _syncedParent = nullptr;
    bool _syncing = false;
    int _createdIndex = -1; // the entry in the list of rectangles SyncCreated has yet to see
    unsigned long long _version = 0;
};

} // namespace engine::ui
