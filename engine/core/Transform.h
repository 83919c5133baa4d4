#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

// Position, rotation and scale of an object relative to its parent. Every object has exactly one,
// created with it (user-interface objects get the rectangle transform that derives from this).
class Transform : public Component
{
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }

    // Defined in Object.h (included below), where the object tree is known.
    inline Transform* Parent() const;
    // True for the user interface's rectangle transforms (a cast-free test for the hot paths).
    bool IsRect() const { return _isRect; }

    // Grows whenever this transform's place in the world may have changed (its own values, a
    // parent's, re-parenting; for rectangle transforms also the rectangle): whatever caches
    // something derived from the world matrix compares it with what it last saw.
    unsigned long long GeometryVersion() const { return _geometryVersion; }

    // A process-wide function told of every geometry change of a watched transform, as it happens
    // (the user interface's graphic registry keeps its cached screen bounds this way). Watches
    // count: one per watcher's interest in the transform.
    using GeometryWatcher = void (*)(Transform& changed);
    static void SetGeometryWatcher(GeometryWatcher watcher);
    void AddGeometryWatch() { ++_geometryWatches; }
    void RemoveGeometryWatch()
    {
        if (_geometryWatches > 0)
            --_geometryWatches;
    }

protected:
    // Called after any local change (rectangle transforms keep derived values in step).
    virtual void OnTransformChanged() {}
    // Something this transform's geometry depends on changed without moving it (a rectangle's size).
    void GeometryChanged()
    {
        ++_geometryVersion;
        NotifyWatcher();
    }

    bool _isRect = false;

private:
    friend class Object;

    // Marks the cached world matrix of this transform and of everything below it out of date. A
    // transform whose matrix is out of date has every descendant's out of date too, so the walk
    // stops there.
    void WorldChanged();
    void NotifyWatcher();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    mutable Matrix4x4 _localToWorld;
    mutable bool _worldDirty = true;
    unsigned long long _geometryVersion = 0;
    int _geometryWatches = 0;
};

} // namespace engine

// The inline definitions that need the object tree (Object.h includes this header first).
#include "engine/core/Object.h"
