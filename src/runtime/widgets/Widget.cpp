/*
 * Keeps a widget's size, pivot and colour, and caches the quads its subclass builds. A change of
 * size or pivot marks the cache invalid; the next GetQuads then has BuildQuads fill it again and
 * raises the revision by which Batcher knows that a mesh is out of date. SetColor and SetAlpha
 * leave the cache alone, as Batcher multiplies the colour in later.
 */
#include "runtime/widgets/Widget.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Opacity.h"
#include "runtime/widgets/Panel.h"

namespace kelvos::widgets {

void Widget::SetSize(int32_t newWidth, int32_t newHeight) {
    newWidth = std::max(newWidth, 0);
    newHeight = std::max(newHeight, 0);
    const bool changed = newWidth != width || newHeight != height;
    width = newWidth;
    height = newHeight;
    if (changed) {
        InvalidateQuads();
        OnResized();
    }
    // Runs even if the size stayed the same, because SetPivot comes here through Cover with an
    // unchanged size but a shifted LocalRect.
    if (AutoResizeCollider) {
        ResizeCollider();
    }
}

void Widget::SetPivot(Pivot value) {
    if (value == pivot) {
        return;
    }
    // Taken before the pivot changes. A 100 by 40 widget going from Center to TopLeft covers (-50,
    // -20) to (50, 20), so Cover moves the origin by (-50, 20).
    const Rect covered = LocalRect();
    pivot = value;
    InvalidateQuads();
    Cover(covered);
}

Rect Widget::LocalRect() const {
    const Vec2 size = LocalSize();
    const Vec2 low = -PivotShare(pivot) * size;
    return {low.x, low.y, size.x, size.y};
}

Bounds Widget::WorldBounds() const {
    const std::array<Vec3, 4> corners = WorldCorners();
    // Starts at a corner, so that the box takes in nothing but the widget.
    Bounds bounds(corners[0], Vec3::Zero());
    for (const Vec3& corner : corners) {
        bounds.Encapsulate(corner);
    }
    return bounds;
}

void Widget::Cover(const Rect& rect) {
    engine::SceneObject* object = GetSceneObject();
    const Vec3 move(rect.Min() + rect.Size() * PivotShare(pivot));
    // The shift is in the widget's own units, so scale and rotation turn it into the parent's.
    object->SetLocalPosition(object->LocalPosition() + object->LocalRotation() * (move * object->LocalScale()));
    SetSize(RoundToInt(rect.width), RoundToInt(rect.height));
}

bool Widget::IsVisible() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    float alpha = IsBare() ? 1.0f : color.a;
    for (const engine::SceneObject* object = GetSceneObject(); object; object = object->Parent()) {
        alpha *= SharedAlphaOf(object);
    }
    return alpha >= MIN_VISIBLE_ALPHA;
}

void Widget::ResizeCollider() {
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        const Rect rect = LocalRect();
        collider->Center = Vec3(rect.Center());
        collider->Size = Vec3(rect.Size());
    }
}

const Quads& Widget::GetQuads(float pixelsPerUnit) {
    // A new scale matters only to a widget that snaps to pixels; the others keep their quads
    // through it.
    const bool rescaled = SnapsToPixels() && pixelsPerUnit != quadsPixelsPerUnit;
    if (!quadsValid || rescaled || AreQuadsStale()) {
        quads.vertices.clear();
        BuildQuads(quads, pixelsPerUnit);
        quadsValid = true;
        quadsPixelsPerUnit = pixelsPerUnit;
        ++quadsRevision;
    }
    return quads;
}

void Widget::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Frame::OnLoad(properties, context);
    const Vec2 size = properties.GetVec2("size", LocalSize());
    width = RoundToInt(size.x);
    height = RoundToInt(size.y);
    pivot = properties.GetEnum("pivot", Pivot::Center);
    color = properties.GetColor("color");
    AutoResizeCollider = properties.GetBool("resizesCollider");
    SkipBounds = properties.GetBool("skipBounds");
    Behind = properties.GetBool("behind");
}

void Widget::OnAnimate(std::string_view property, Vec4 value) {
    // A panel or an AnimatedAlpha beside this widget already fades it.
    if (property == "alpha" && !GetComponent<Panel>() && !GetComponent<AnimatedAlpha>()) {
        SetAlpha(value.x);
    } else if (property == "color") {
        SetColor({value.x, value.y, value.z, value.w});
    }
}

}  // namespace kelvos::widgets
