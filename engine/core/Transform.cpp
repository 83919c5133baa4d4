#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine
{

namespace
{
// Installed once by the service that watches (a function, not per-run state: nothing resets it).
Transform::GeometryWatcher g_geometryWatcher = nullptr;
} // namespace

void Transform::SetGeometryWatcher(GeometryWatcher watcher) { g_geometryWatcher = watcher; }

void Transform::NotifyWatcher()
{
    if (_geometryWatches > 0 && g_geometryWatcher)
        g_geometryWatcher(*this);
}

void Transform::WorldChanged()
{
    ++_geometryVersion;
    NotifyWatcher();
    // Below a transform already out of date everything is out of date and its watchers were told
    // when it became so (a watcher's cache is only valid after the matrix was computed again).
    if (_worldDirty)
        return;
    _worldDirty = true;
    for (const auto& child : GetObject()._children)
        child->_transform->WorldChanged();
}

void Transform::SetLocalPosition(Vector3 p)
{
    _localPosition = p;
    WorldChanged();
    OnTransformChanged();
}

void Transform::SetLocalRotation(const Quaternion& q)
{
    _localRotation = q;
    WorldChanged();
    OnTransformChanged();
}

Vector3 Transform::LocalEulerAngles() const { return _localRotation.EulerAngles(); }

void Transform::SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

void Transform::SetLocalScale(Vector3 s)
{
    _localScale = s;
    WorldChanged();
    OnTransformChanged();
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    if (_worldDirty)
    {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p)
{
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q)
{
    const Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

} // namespace engine
