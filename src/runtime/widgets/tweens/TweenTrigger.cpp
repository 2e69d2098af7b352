/*
 * Starts every tween on the target object, choosing the way for each from the trigger's direction
 * and, for Toggle, from that tween's own state. A target that is gone is ignored.
 */
#include "runtime/widgets/tweens/TweenTrigger.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/tweens/Tween.h"

namespace kelvos::widgets {

void TweenTrigger::Play(bool forward) {
    if (!IsAlive(Target)) {
        return;
    }
    for (Tween* tween : Target->GetComponents<Tween>()) {
        // A running tween counts by where it is heading, a stopped one by where it stands, so a
        // second click halfway turns it back.
        const bool isOut = tween->Enabled() ? tween->IsForward() : tween->Factor > 0.0f;
        if (Direction == PlayDirection::Toggle) {
            tween->Play(forward && !isOut);
        } else {
            // Equality flips the way when forward is false: a Reverse trigger played backward runs
            // its tweens forward.
            tween->Play(forward == (Direction == PlayDirection::Forward));
        }
    }
}

void TweenTrigger::OnClick() {
    Play(true);
}

void TweenTrigger::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Target = context.GetNode(properties, "target");
    Direction = properties.GetEnum("direction", Direction);
}

void TweenTrigger::OnCloned(const engine::CloneMap& map) {
    map.Remap(Target);
}

}  // namespace kelvos::widgets
