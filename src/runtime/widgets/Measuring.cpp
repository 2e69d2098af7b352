/*
 * Measures a branch of the tree by walking down with a matrix that leads from each object's units
 * to the target space, and joining the transformed rectangles. The total stays empty until
 * something is found, so "no widgets" differs from a rectangle of size zero.
 */
#include "runtime/widgets/Measuring.h"

#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Frame.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

namespace {

// Walks down with matrices made from local poses, so that a scale of zero above does no harm.
void MeasureBranch(engine::SceneObject* object, const Mat4& toSpace, bool isRoot, std::optional<Rect>& total) {
    const auto include = [&](Frame& frame) {
        const Rect rect = TransformRect(frame.LocalRect(), toSpace);
        total = total ? Union(*total, rect) : rect;
    };
    // The region stands for everything below the panel, so the walk ends there. The root is
    // exempt: measuring a clipping panel itself gives its contents.
    if (auto* panel = object->GetComponent<Panel>(); panel && panel->Clips() && !isRoot) {
        include(*panel);
        return;
    }
    if (auto* widget = object->GetComponent<Widget>(); widget && widget->Enabled() && !widget->SkipBounds) {
        include(*widget);
    }
    for (engine::SceneObject* child : object->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* frame = child->GetComponent<Frame>()) {
            // Must come before the local pose is read, since following anchors can move the child.
            frame->UpdateAnchors();
        }
        const Mat4 local = Mat4::Compose(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        MeasureBranch(child, toSpace * local, false, total);
    }
}

std::optional<Rect> MeasureThrough(engine::SceneObject* object, const Mat4& toSpace) {
    std::optional<Rect> total;
    MeasureBranch(object, toSpace, true, total);
    return total;
}

}  // namespace

std::optional<Rect> MeasureIn(engine::SceneObject* object, const engine::SceneObject* space) {
    if (space == object) {
        return MeasureThrough(object, Mat4::Identity());
    }
    // This case and the one above need no inverse of a world matrix, which a scale of zero higher
    // up would spoil.
    if (space == object->Parent()) {
        const Mat4 local = Mat4::Compose(object->LocalPosition(), object->LocalRotation(), object->LocalScale());
        return MeasureThrough(object, local);
    }
    return MeasureThrough(object, space->WorldToLocal() * object->LocalToWorld());
}

Bounds MeasureInWorld(engine::SceneObject* object) {
    const Vec3 position = object->Position();
    const std::optional<Rect> rect = MeasureThrough(object, object->LocalToWorld());
    if (!rect) {
        return {position, Vec3::Zero()};
    }
    return {Vec3(rect->Center(), position.z), Vec3(rect->Size())};
}

Rect TransformRect(const Rect& rect, const Mat4& matrix) {
    const std::array<float, 16>& m = matrix.m;
    const Vec2 center = rect.Center();
    // Absolute values keep the size positive under turns and mirroring. A 4 by 2 rectangle turned
    // by 90 degrees has m[0] = 0 and m[4] = -1, so its width becomes 2 and its height 4.
    const float width = std::abs(m[0]) * rect.width + std::abs(m[4]) * rect.height;
    const float height = std::abs(m[1]) * rect.width + std::abs(m[5]) * rect.height;
    const float x = m[0] * center.x + m[4] * center.y + m[12];
    const float y = m[1] * center.x + m[5] * center.y + m[13];
    return {x - width * 0.5f, y - height * 0.5f, width, height};
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

}  // namespace kelvos::widgets
