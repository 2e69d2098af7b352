/*
 * Keeps the pose and the links of a node in the tree. Setters change only the local pose and mark
 * the branch stale; world values are worked out on the next read, going up through the parents as
 * far as these are stale. World setters convert into the parent's space and then use the local
 * ones. Children are held by Ref and the parent by plain pointer, so both sides of a link must
 * change together, as in SetParent and Unlink.
 */
#include "runtime/engine/scene/Transform.h"

#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

namespace {

// Avoids infinities for axes scaled to nothing: (2, 3, 4) divided by (1, 0, 2) is (2, 0, 2).
float DivideOrZero(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}

Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    return {DivideOrZero(value.x, divisor.x), DivideOrZero(value.y, divisor.y), DivideOrZero(value.z, divisor.z)};
}

}  // namespace

Transform::Transform(std::string name) : EngineObject(std::move(name)) {}

Transform::~Transform() {
    // A child may outlive this object through a Ref held elsewhere, and its plain parent pointer
    // would then dangle.
    for (SceneObject* child : children) {
        if (child) {
            child->parent = nullptr;
        }
    }
}

SceneObject* Transform::GetSceneObject() {
    return static_cast<SceneObject*>(this);
}

void Transform::SetLocalPosition(Vec3 value) {
    localPosition = value;
    MarkMoved();
}

void Transform::SetLocalRotation(Quat value) {
    localRotation = value.Normalized();
    MarkMoved();
}

void Transform::SetLocalScale(Vec3 value) {
    localScale = value;
    MarkMoved();
}

void Transform::ResetLocalPose() {
    localPosition = Vec3::Zero();
    localRotation = Quat::Identity();
    localScale = Vec3::One();
    MarkMoved();
}

Quat Transform::Rotation() const {
    RefreshWorldPose();
    return worldRotation;
}

Vec3 Transform::WorldScale() const {
    // Measures each matrix column along the matching turned axis rather than by its length, so a
    // mirrored axis keeps its minus sign.
    const Mat4& matrix = LocalToWorld();
    return {Dot(matrix.Column(0), Right()), Dot(matrix.Column(1), Up()), Dot(matrix.Column(2), Forward())};
}

void Transform::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quat value) {
    SetLocalRotation(parent ? parent->Rotation().Inverse() * value : value);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    const Vec3 direction = (worldPoint - Position()).Normalized();
    // The direction is zero when the point is the object's own position; the rotation then stays
    // as it is.
    if (direction != Vec3::Zero()) {
        SetRotation(Quat::LookRotation(direction, up));
    }
}

void Transform::Translate(Vec3 offset) {
    // The offset is turned but not scaled: at scale 2, an offset of length 1 still moves the
    // object 1 unit in the world.
    SetPosition(Position() + Rotation() * offset);
}

void Transform::Rotate(Vec3 eulerDegrees) {
    SetLocalRotation(localRotation * Quat::Euler(eulerDegrees));
}

void Transform::Rotate(Vec3 axis, float degrees) {
    SetLocalRotation(localRotation * Quat::AngleAxis(degrees, axis));
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    const Quat turn = Quat::AngleAxis(degrees, worldAxis);
    // With the point at (1, 0, 0), the object at (3, 0, 0) and a half turn about the y axis, the
    // arm (2, 0, 0) becomes (-2, 0, 0) and the object lands at (-1, 0, 0).
    SetPosition(worldPoint + turn * (Position() - worldPoint));
    SetRotation(turn * Rotation());
}

const Mat4& Transform::LocalToWorld() const {
    RefreshWorldPose();
    return localToWorld;
}

Mat4 Transform::WorldToLocal() const {
    const Mat4 unscaleAndTurn = Mat4::Scaling(DivideOrZero(Vec3::One(), localScale)) *
                                Mat4::Compose(Vec3::Zero(), localRotation.Inverse(), Vec3::One());
    const Mat4 fromParent = unscaleAndTurn * Mat4::Translation(-localPosition);
    return parent ? fromParent * parent->WorldToLocal() : fromParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    // Step by step, because an inverse matrix loses precision far from the origin.
    const Vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    // Undoes position, rotation and scale in that order. On one axis, with the parent at 10, local
    // position 2 and scale 2, world 16 is 6 in the parent, then 4, then 2.
    return DivideOrZero(localRotation.Inverse() * (inParent - localPosition), localScale);
}

SceneObject* Transform::Root() {
    return parent ? parent->Root() : GetSceneObject();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    // A destroyed parent could never take the object down with it.
    if (newParent == parent || IsDestroyed() || (newParent && newParent->IsDestroyed())) {
        return;
    }
    // IsChildOf is also true for the object itself, so this refuses that case too. A loop of
    // parents would make Root and the pose refresh recurse without end.
    if (newParent && newParent->IsChildOf(this)) {
        RuntimeLog::Warn(Concat("Cannot put ", Name(), " under its own descendant ", newParent->Name()));
        return;
    }
    // Read before Unlink, while the old parent still counts.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    Unlink();
    if (newParent) {
        parent = newParent->GetSceneObject();
        newParent->children.emplace_back(GetSceneObject());
    }
    MarkMoved();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // With a local scale of one, WorldScale shows what the new ancestors contribute. For a
        // wanted 6 under a parent of scale 2, inherited is 2 and the local scale becomes 3. Where
        // inherited is 0 no local value can restore the size, so the world value is stored.
        SetLocalScale(Vec3::One());
        const Vec3 inherited = WorldScale();
        for (int axis = 0; axis < 3; axis++) {
            localScale[axis] = inherited[axis] == 0.0f ? scale[axis] : scale[axis] / inherited[axis];
        }
        // Needed again, because reading WorldScale cleared the stale flag and the loop wrote
        // localScale directly.
        MarkMoved();
    }
    // Last, so that the hooks see the final pose and links.
    GetSceneObject()->OnReparented();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return this == ancestor || (parent && parent->IsChildOf(ancestor));
}

SceneObject* Transform::Child(int32_t index) const {
    return index >= 0 && index < ChildCount() ? children[index].Get() : nullptr;
}

std::vector<SceneObject*> Transform::Children() const {
    return ToPointers(children);
}

void Transform::DetachChildren() {
    for (SceneObject* child : Children()) {
        child->SetParent(nullptr);
    }
}

int32_t Transform::SiblingIndex() const {
    return parent ? IndexOf(parent->children, static_cast<const SceneObject*>(this)) : 0;
}

void Transform::SetSiblingIndex(int32_t index) {
    if (!parent) {
        return;
    }
    std::vector<Ref<SceneObject>>& siblings = parent->children;
    RemoveFirst(siblings, GetSceneObject());
    // The count is taken after the removal, so among four siblings the highest place is 3, and an
    // index of 9 also means last.
    siblings.emplace(siblings.begin() + Clamp(index, 0, CountOf(siblings)), GetSceneObject());
}

SceneObject* Transform::FindChild(std::string_view path) {
    if (path.empty()) {
        return GetSceneObject();
    }
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (SceneObject* child : children) {
        if (child->Name() != first) {
            continue;
        }
        // Siblings may share a name: when the first "arm" has no "hand", the next "arm" is tried.
        if (SceneObject* found = child->FindChild(rest)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* Transform::FindDescendant(std::string_view wantedName) {
    if (Name() == wantedName) {
        return GetSceneObject();
    }
    for (SceneObject* child : children) {
        if (SceneObject* found = child->FindDescendant(wantedName)) {
            return found;
        }
    }
    return nullptr;
}

void Transform::MarkMoved() {
    // Stale here means stale all the way down, so there is nothing left to mark.
    if (worldPoseStale) {
        return;
    }
    worldPoseStale = true;
    for (SceneObject* child : children) {
        child->MarkMoved();
    }
}

void Transform::RefreshWorldPose() const {
    if (!worldPoseStale) {
        return;
    }
    localToWorld = Mat4::Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (parent) {
        // LocalToWorld also refreshes the parent, which is why its worldRotation can be read
        // directly on the next line.
        localToWorld = parent->LocalToWorld() * localToWorld;
        worldRotation = parent->worldRotation * localRotation;
    }
    worldPoseStale = false;
}

void Transform::Unlink() {
    if (!parent) {
        return;
    }
    // From the back, which is where a tree is taken apart.
    std::vector<Ref<SceneObject>>& siblings = std::exchange(parent, nullptr)->children;
    const auto found = std::find(siblings.rbegin(), siblings.rend(), GetSceneObject());
    // The base of a reverse iterator lies one element further on, so it is advanced first: for the
    // last of three children this erases index 2. The search relies on a parent always listing its
    // child.
    siblings.erase(std::next(found).base());
}

}  // namespace kelvos::engine
