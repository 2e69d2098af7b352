/*
 * Shows a fill indicator at a world position while a press is held. StartTimer resets and places
 * it, frame time then drives its fade and fill, and KillTimer hides it. The event LongPressStarted
 * goes out once the pre-fade delay has passed, so a shorter press sends nothing.
 */
#include "game/views/world/editing/LongPressView.h"

#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/BuildingSelector.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

LongPressView::LongPressView()
    : preFadeDuration(GameConstants::EDIT_LONG_PRESS_PRE_FADE), fadeDuration(GameConstants::EDIT_LONG_PRESS_FADE) {
    MiscElementsManager* overlays = Service::UXController->MiscElementsManager;
    longPress = overlays->CreateLongPress("LongPress", Service::UXController->WorldAnchor);
    longPressFill = overlays->GetChildElementSprite(longPress, LONG_PRESS_FILL);
    longPressBkg = overlays->GetChildElementSprite(longPress, LONG_PRESS_BKG);
    longPress->SetVisible(false);
}

// Does nothing for an entity without a model.
void LongPressView::StartTimer(SmartEntity* entity) {
    if (engine::SceneObject* model = WorldViewUtils::ModelOf(entity)) {
        StartTimer(model->Position());
    }
}

void LongPressView::StartTimer(Vec3 worldPosition) {
    age = 0;
    longPressFill->SetFillAmount(0);
    SetAlpha(0);
    // A restart during a running press keeps the existing registration instead of adding a second
    // one.
    if (!std::exchange(registered, true)) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
    // Height is dropped so that the indicator's place and depth both follow the ground point.
    const Vec3 onGround(worldPosition.x, 0, worldPosition.z);
    const Vec3 onScreen = Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(onGround);
    longPress->SetLocalPosition({onScreen.x, onScreen.y, 0});
    longPress->SetWidgetDepth(UXController::ComputeDepth(onGround));
    longPress->SetVisible(true);
}

void LongPressView::KillTimer() {
    if (!std::exchange(registered, false)) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    longPress->SetVisible(false);
    // Lets the next press send LongPressStarted again.
    started = false;
}

void LongPressView::OnViewFrameTime(float dt) {
    age += dt;
    const float shownFor = age - preFadeDuration;
    if (shownFor < 0) {
        return;
    }
    if (!std::exchange(started, true)) {
        Service::EventManager->SendEvent(EventId::LongPressStarted);
    }
    // The comparison also covers a fade duration of zero, which gives full alpha without dividing.
    SetAlpha(shownFor >= fadeDuration ? 1 : shownFor / fadeDuration);
    // Full exactly when age reaches LIFT_TIMEOUT. For example, with a timeout of 1 and a pre-fade
    // of 0.2, an age of 0.6 gives 0.4 / 0.8 = 0.5.
    longPressFill->SetFillAmount(shownFor / (BuildingSelector::LIFT_TIMEOUT - preFadeDuration));
}

void LongPressView::SetAlpha(float alpha) {
    longPressFill->SetAlpha(alpha);
    longPressBkg->SetAlpha(alpha);
}

}  // namespace kelvos
