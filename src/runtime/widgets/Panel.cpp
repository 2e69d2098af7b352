/*
 * Keeps the panel's region as a centre and a size, and turns it into a corner rectangle for the
 * code that treats it as a Frame. Changes through SetClipRegion also reach the collider; loading
 * sets the region alone.
 */
#include "runtime/widgets/Panel.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

void Panel::SetClipRegion(const Vec4& value) {
    region = value;
    // The collider of a panel stands for its window, which moves while it scrolls.
    if (auto* collider = GetComponent<engine::BoxCollider>(); collider && !GetComponent<Widget>()) {
        collider->Center = {region.x, region.y, 0.0f};
        collider->Size = {region.z, region.w, 0.0f};
    }
}

Rect Panel::LocalRect() const {
    // Centre to lower left corner: (10, 0, 100, 40) gives x -40, y -20, width 100 and height 40.
    return {region.x - region.z * 0.5f, region.y - region.w * 0.5f, region.z, region.w};
}

void Panel::Cover(const Rect& rect) {
    // Goes through the setter so that the collider follows an anchored panel too.
    SetClipRegion({rect.Center().x, rect.Center().y, rect.width, rect.height});
}

void Panel::Refresh() {
    for (Frame* frame : GetSceneObject()->GetComponentsInChildren<Frame>()) {
        frame->UpdateAnchors();
    }
}

void Panel::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Frame::OnLoad(properties, context);
    region = properties.GetVec4("region");
    ClipMode = properties.GetEnum("clipping", Clipping::None);
    Softness = properties.GetVec2("softness");
    alpha = properties.GetFloat("alpha", 1.0f);
}

void Panel::OnAnimate(std::string_view property, Vec4 value) {
    if (property == "alpha") {
        alpha = value.x;
    }
}

}  // namespace kelvos::widgets
