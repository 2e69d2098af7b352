/*
 * Flattens a tree of scene objects into one list that serves both drawing and touch. Collect walks
 * down from the root, handing alpha, clip and panel depth to the children, and then sorts by panel
 * depth and widget depth. Batcher takes the list from first to last and HitTest searches it from
 * last to first, so a touch goes to what lies on top. Lens maps between world units and screen
 * pixels, and the order keeps its lens so that clips, drawing and touches use the same one.
 */
#include "runtime/widgets/camera/DrawOrder.h"

#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Opacity.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

namespace {

using OrderItem = DrawOrder::Item;

void ClipTo(const Panel& panel, const Lens& lens, OrderItem& item) {
    const Mat4 toPixels = lens.ToPixels(item.object->LocalToWorld());
    const Rect window = TransformRect(panel.LocalRect(), toPixels);
    const Vec2 softness = panel.EffectiveSoftness();
    // A panel inside another can only narrow the clip, while its softness replaces the outer one.
    item.clip = item.clip ? item.clip->Intersection(window) : window;
    item.clipSoftness = TransformRect({0.0f, 0.0f, softness.x, softness.y}, toPixels).Size();
}

// `item` comes in as its parent's.
void CollectBranch(engine::SceneObject* object, OrderItem item, bool hasPanel, DrawOrder& order) {
    // Set first, since ClipTo reads the transform from it. The item is a copy, so nothing set here
    // reaches the siblings.
    item.object = object;
    item.alpha *= SharedAlphaOf(object);
    if (item.alpha < MIN_VISIBLE_ALPHA) {
        return;
    }
    if (const auto* panel = object->GetComponent<Panel>(); panel && panel->Enabled()) {
        hasPanel = true;
        item.panelDepth = panel->Depth();
        if (panel->Clips()) {
            ClipTo(*panel, order.lens, item);
        }
    }
    item.widget = object->GetComponent<Widget>();
    item.collider = object->GetComponent<engine::BoxCollider>();
    if (item.widget) {
        item.widgetDepth = item.widget->Depth();
        // Without a panel above, the widget's depth stands in for the panel's: depth 5 sorts
        // between panels 4 and 6.
        item.panelDepth = hasPanel ? item.panelDepth : item.widgetDepth;
    }
    const bool seen = order.lens.Sees(object->Position());
    if (seen && (item.widget ? item.widget->Enabled() : item.collider != nullptr)) {
        order.items.push_back(item);
    }

    std::vector<engine::SceneObject*> children = object->Children();
    std::erase_if(children, [](const engine::SceneObject* child) { return !child->ActiveSelf(); });
    // Matters only between equal depths, since Collect sorts by depth afterwards.
    std::stable_partition(children.begin(), children.end(), [](const engine::SceneObject* child) {
        const auto* widget = child->GetComponent<Widget>();
        return widget && widget->Behind;
    });
    for (engine::SceneObject* child : children) {
        CollectBranch(child, item, hasPanel, order);
    }
}

bool IsTouchedAt(const OrderItem& item, const Lens& lens, Vec2 pixel) {
    if (!item.collider || !item.collider->Enabled() || (item.clip && !item.clip->Contains(pixel))) {
        return false;
    }
    if (item.widget && item.widget->Alpha() < MIN_VISIBLE_ALPHA) {
        return false;
    }
    const Vec2 center(item.collider->Center);
    const Vec2 half = Vec2(item.collider->Size) * 0.5f;
    const Rect box = Rect::FromMinMax(center - half, center + half);
    return TransformRect(box, lens.ToPixels(item.object->LocalToWorld())).Contains(pixel);
}

}  // namespace

Lens Lens::Orthographic(Vec3 eye, Vec2 screenSize) {
    // Two world units from the bottom of the screen to the top.
    return {.eye = eye, .center = screenSize * 0.5f, .pixelsPerUnit = screenSize.y * 0.5f};
}

Lens Lens::Perspective(Vec3 eye, Vec2 screenSize, float fieldOfView, float near, float far) {
    const float halfHeight = std::tan(fieldOfView * 0.5f * DEG_TO_RAD);
    Lens lens = Orthographic(eye, screenSize);
    if (halfHeight > 0.0f) {
        // At 1080 pixels and 90 degrees, halfHeight is 1 and focalLength 540, so one unit at depth
        // 5 covers 108 pixels.
        lens.focalLength = screenSize.y * 0.5f / halfHeight;
        // Halfway between the planes, such as 5 for 1 and 9, so that neither cuts the picture off.
        lens.pictureDepth = near < far ? (std::max(near, 0.0f) + far) * 0.5f : 1.0f;
    }
    return lens;
}

bool Lens::Sees(Vec3 worldPoint) const {
    constexpr float NEAREST = 1e-4f;
    return !IsPerspective() || worldPoint.z - eye.z > NEAREST;
}

Mat4 Lens::ToPixels(const Mat4& localToWorld) const {
    const Mat4 seen = Mat4::Translation(-eye) * localToWorld;
    float scale = pixelsPerUnit;
    if (IsPerspective()) {
        constexpr float NEAREST = 1e-4f;
        // One scale, from the depth of the object's origin, serves the whole widget. The lower
        // limit guards the division, because ClipTo also comes here for panels that Sees rejects.
        scale = focalLength / std::max(seen.Column(3).z, NEAREST);
    }
    return Mat4::Translation(Vec3(center)) * Mat4::Scaling(Vec3::One() * scale) * seen;
}

Mat4 Lens::PixelsToWorld() const {
    if (!IsPerspective()) {
        return Mat4::Translation(eye) * Mat4::Scaling(Vec3::One() / pixelsPerUnit) * Mat4::Translation(-Vec3(center));
    }
    // The size of a pixel at pictureDepth. With 5 and 540, 1080 pixels span 10 units, the full
    // height of a 90 degree view there.
    const float spread = pictureDepth / focalLength;
    return Mat4::Translation(eye + Vec3(0.0f, 0.0f, pictureDepth)) * Mat4::Scaling({spread, spread, 1.0f}) *
           Mat4::Translation(-Vec3(center));
}

DrawOrder DrawOrder::Collect(engine::SceneObject* root, const Lens& lens) {
    DrawOrder order;
    order.lens = lens;
    CollectBranch(root, {}, false, order);
    // Stable, so at equal depths the order of the walk remains and children are drawn over their
    // parent.
    std::stable_sort(order.items.begin(), order.items.end(), [](const Item& a, const Item& b) {
        return a.panelDepth != b.panelDepth ? a.panelDepth < b.panelDepth : a.widgetDepth < b.widgetDepth;
    });
    return order;
}

engine::SceneObject* DrawOrder::HitTest(Vec2 pixel) const {
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (IsTouchedAt(*item, lens, pixel)) {
            return item->object;
        }
    }
    return nullptr;
}

}  // namespace kelvos::widgets
