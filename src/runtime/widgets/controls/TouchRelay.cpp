#include "runtime/widgets/controls/TouchRelay.h"

#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::widgets {

std::vector<IPointerHandler*> TouchRelay::Receivers(bool enabledOnly) const {
    std::vector<IPointerHandler*> receivers;
    for (engine::SceneObject* object = GetSceneObject()->Parent(); object && receivers.empty();
         object = object->Parent()) {
        for (engine::Component* component : ToPointers(object->Components())) {
            // Another relay is passed over, on the way to what reacts.
            auto* handler = Cast<IPointerHandler>(component);
            if (handler && !Cast<TouchRelay>(component) && IsAlive(component) &&
                (!enabledOnly || component->Enabled())) {
                receivers.push_back(handler);
            }
        }
    }
    return receivers;
}

// A badge laid beside a button rather than on it, or on a card whose button lies beneath it, would otherwise
// take the touches that the button beneath used to have.
void TouchRelay::FitCollider() {
    if (auto* collider = GetSceneObject()->GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(!Receivers(false).empty());
    }
}

void TouchRelay::OnEnable() {
    FitCollider();
}

void TouchRelay::OnParentChanged() {
    FitCollider();
}

void TouchRelay::OnPress(bool isDown) {
    for (IPointerHandler* receiver : Receivers()) {
        receiver->OnPress(isDown);
    }
}

void TouchRelay::OnClick() {
    for (IPointerHandler* receiver : Receivers()) {
        receiver->OnClick();
    }
}

void TouchRelay::OnDrag(Vec3 delta) {
    for (IPointerHandler* receiver : Receivers()) {
        receiver->OnDrag(delta);
    }
}

}  // namespace kelvos::widgets
