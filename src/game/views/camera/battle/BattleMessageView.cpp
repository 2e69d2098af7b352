#include "game/views/camera/battle/BattleMessageView.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos {

BattleMessageView::BattleMessageView(const std::string& labelName) {
    const UXController& ux = *Service::UXController;
    label = ux.MiscElementsManager->CreateGameBoardLabel(labelName, ux.WorldAnchor);
    label->SetPivot(widgets::Pivot::Bottom);
    label->SetVisible(false);
}

void BattleMessageView::Show(Vec3 worldPosition, bool error, const std::string& message) {
    const Vec3 above(worldPosition.x, HEIGHT_OFFSET, worldPosition.z);
    label->SetLocalPosition(Vec3(Vec2(Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(above))));
    label->SetWidgetDepth(UXController::ComputeDepth(above));
    label->SetVisible(true);
    label->SetText(message);
    label->SetTextColor(UXUtils::GetCostColor(label, !error, false));
    curTime = 0.0f;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void BattleMessageView::HideImmediately() {
    if (curTime < DELAY) {
        curTime = FADE_TIME;
    }
}

void BattleMessageView::OnViewFrameTime(float dt) {
    curTime += dt;
    if (curTime < DELAY) {
        return;
    }
    const float opacity = Clamp01(1.0f - (curTime - DELAY) / FADE_TIME);
    label->SetTextColor(label->TextColor().WithAlpha(opacity));
    if (opacity == 0.0f) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        label->SetVisible(false);
    }
}

}  // namespace kelvos
