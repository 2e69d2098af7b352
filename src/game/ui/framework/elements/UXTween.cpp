#include "game/ui/framework/elements/UXTween.h"

#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/tweens/Tween.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos {

namespace {

void StopAtBeginning(widgets::Tween* tween) {
    if (tween) {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
}

}  // namespace

void UXTween::Init(engine::SceneObject* uiRoot) {
    if (uiRoot) {
        ToolkitTweenPlayer = uiRoot->GetComponent<widgets::TweenTrigger>();
    }
}

bool UXTween::Enable() const {
    return ToolkitTweenPlayer && ToolkitTweenPlayer->Enabled();
}

void UXTween::SetEnable(bool enable) {
    if (ToolkitTweenPlayer) {
        ToolkitTweenPlayer->SetEnabled(enable);
    }
}

void UXTween::ResetUIPlayTweenTargetToBegining() {
    if (const engine::SceneObject* target = ToolkitTweenPlayer ? ToolkitTweenPlayer->Target.Get() : nullptr) {
        StopAtBeginning(target->GetComponent<widgets::PositionTween>());
        StopAtBeginning(target->GetComponent<widgets::AlphaTween>());
    }
}

}  // namespace kelvos
