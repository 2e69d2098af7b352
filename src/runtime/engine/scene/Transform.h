#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class SceneObject;

// The place of a scene object: its pose and its links in the tree.
// Every transform is a SceneObject, so a SceneObject* serves wherever a Transform* is asked for.
class Transform : public EngineObject {
public:
    ~Transform() override;

    SceneObject* GetSceneObject();
    Transform* GetTransform() { return this; }

    // Relative to the parent.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalScale(Vec3 value);
    // Local position zero, no local rotation, local scale one.
    void ResetLocalPose();

    // In the world.
    Vec3 Position() const { return LocalToWorld().Column(3); }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    // Approximate below a parent that is both turned and unevenly scaled.
    Vec3 WorldScale() const;
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
    // Translate and Rotate work along and about the object's own axes.
    void Translate(Vec3 offset);
    void Rotate(Vec3 eulerDegrees);
    void Rotate(Vec3 axis, float degrees);
    void RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);

    const Mat4& LocalToWorld() const;
    // An axis that is scaled to nothing maps to 0.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 localPoint) const { return LocalToWorld().MultiplyPoint(localPoint); }
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;

    SceneObject* Parent() const { return parent; }
    SceneObject* Root();
    // Null makes it a root. It becomes the last child. A parent among its own descendants is refused.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    // True for the transform itself too.
    bool IsChildOf(const Transform* ancestor) const;
    int32_t ChildCount() const { return CountOf(children); }
    // Null when there is no such child.
    SceneObject* Child(int32_t index) const;
    // A copy, so the walk may change the tree.
    std::vector<SceneObject*> Children() const;
    void DetachChildren();
    int32_t SiblingIndex() const;
    void SetSiblingIndex(int32_t index);

    // By a path of direct children, "arm/hand"; the empty path is the object itself. Inactive ones count.
    SceneObject* FindChild(std::string_view path);
    // Depth first, the object itself first. Inactive ones count.
    SceneObject* FindDescendant(std::string_view wantedName);

private:
    friend class SceneObject;

    explicit Transform(std::string name);

    void MarkMoved();
    void RefreshWorldPose() const;
    void Unlink();

    SceneObject* parent = nullptr;  // Cleared by the parent's destructor.
    std::vector<Ref<SceneObject>> children;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

    // A stale pose implies stale poses in all descendants.
    mutable bool worldPoseStale = true;
    mutable Mat4 localToWorld;
    mutable Quat worldRotation;
};

}  // namespace kelvos::engine
