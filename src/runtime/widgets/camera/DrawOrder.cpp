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

void ClipTo(const Panel& panel, const Mat4& worldToPixels, OrderItem& item) {
    const Mat4 toPixels = worldToPixels * item.object->LocalToWorld();
    const Rect window = TransformRect(panel.LocalRect(), toPixels);
    const Vec2 softness = panel.EffectiveSoftness();
    item.clip = item.clip ? item.clip->Intersection(window) : window;
    item.clipSoftness = TransformRect({0.0f, 0.0f, softness.x, softness.y}, toPixels).Size();
}

// `item` comes in as its parent's.
void CollectBranch(engine::SceneObject* object, OrderItem item, bool hasPanel, DrawOrder& order) {
    item.object = object;
    item.alpha *= SharedAlphaOf(object);
    if (item.alpha < MIN_VISIBLE_ALPHA) {
        return;
    }
    if (const auto* panel = object->GetComponent<Panel>(); panel && panel->Enabled()) {
        hasPanel = true;
        item.panelDepth = panel->Depth();
        if (panel->Clips()) {
            ClipTo(*panel, order.worldToPixels, item);
        }
    }
    item.widget = object->GetComponent<Widget>();
    item.collider = object->GetComponent<engine::BoxCollider>();
    if (item.widget) {
        item.widgetDepth = item.widget->Depth();
        item.panelDepth = hasPanel ? item.panelDepth : item.widgetDepth;
    }
    if (item.widget ? item.widget->Enabled() : item.collider != nullptr) {
        order.items.push_back(item);
    }

    std::vector<engine::SceneObject*> children = object->Children();
    std::erase_if(children, [](const engine::SceneObject* child) { return !child->ActiveSelf(); });
    std::stable_partition(children.begin(), children.end(), [](const engine::SceneObject* child) {
        const auto* widget = child->GetComponent<Widget>();
        return widget && widget->Behind;
    });
    for (engine::SceneObject* child : children) {
        CollectBranch(child, item, hasPanel, order);
    }
}

bool IsTouchedAt(const OrderItem& item, const Mat4& worldToPixels, Vec2 pixel) {
    if (!item.collider || !item.collider->Enabled() || (item.clip && !item.clip->Contains(pixel))) {
        return false;
    }
    if (item.widget && item.widget->Alpha() < MIN_VISIBLE_ALPHA) {
        return false;
    }
    const Vec2 center(item.collider->Center);
    const Vec2 half = Vec2(item.collider->Size) * 0.5f;
    const Rect box = Rect::FromMinMax(center - half, center + half);
    return TransformRect(box, worldToPixels * item.object->LocalToWorld()).Contains(pixel);
}

}  // namespace

DrawOrder DrawOrder::Collect(engine::SceneObject* root, const Mat4& worldToPixels) {
    DrawOrder order;
    order.worldToPixels = worldToPixels;
    CollectBranch(root, {}, false, order);
    std::stable_sort(order.items.begin(), order.items.end(), [](const Item& a, const Item& b) {
        return a.panelDepth != b.panelDepth ? a.panelDepth < b.panelDepth : a.widgetDepth < b.widgetDepth;
    });
    return order;
}

engine::SceneObject* DrawOrder::HitTest(Vec2 pixel) const {
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (IsTouchedAt(*item, worldToPixels, pixel)) {
            return item->object;
        }
    }
    return nullptr;
}

}  // namespace kelvos::widgets
