/*
 * Shows one short text over a spot of the board, then fades it out. Show turns the world position
 * into a place on the label's layer, fills the label, has KeepInSight shift it, and registers for
 * frame time. From then on OnViewFrameTime advances curTime, the one clock behind both the wait
 * and the fade, and it unregisters and hides the label when the text is fully transparent. The
 * place is worked out once in Show, so the text does not follow a camera that moves afterwards.
 */
#include "game/views/camera/battle/BattleMessageView.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos {

BattleMessageView::BattleMessageView(const std::string& labelName) {
    const UXController& ux = *Service::UXController;
    label = ux.MiscElementsManager->CreateGameBoardLabel(labelName, ux.WorldAnchor);
    label->SetPivot(widgets::Pivot::Bottom);
    label->SetVisible(false);
}

void BattleMessageView::Show(Vec3 worldPosition, bool error, const std::string& message) {
    // The height of the given position is ignored: the text floats at HEIGHT_OFFSET over the
    // board, whatever was hit there.
    const Vec3 above(worldPosition.x, HEIGHT_OFFSET, worldPosition.z);
    label->SetLocalPosition(Vec3(Vec2(Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(above))));
    label->SetWidgetDepth(UXController::ComputeDepth(above));
    label->SetVisible(true);
    label->SetText(message);
    label->SetTextColor(UXUtils::GetCostColor(label, !error, false));
    // Must come after the text and the position are set, because it measures the printed text and
    // starts from where the label stands.
    KeepInSight();
    curTime = 0.0f;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

// A spot near an edge of the screen would put part of the text beyond it, or under the controls along the
// bottom, which are drawn over the board: the text moves as far as it must to be read whole.
void BattleMessageView::KeepInSight() {
    // The margin is in the units of the label's parent space, into which the screen and the
    // controls are converted below.
    constexpr float MARGIN = 8.0f;
    // The controls along the bottom of a battle, which a text low on the board would run under.
    static constexpr std::array BOTTOM_CONTROLS = {"TroopsGrid", "DamageStars", "ButtonEndBattle"};
    widgets::Label* text = label->GetLabelWidget();
    const engine::SceneObject* space = label->Root()->Parent();
    if (!text || !space) {
        return;
    }
    const Vec2 size = text->PrintedSize();
    // The lower left corner of the text, found by taking the pivot's share of the size off the
    // position. The last line adds the same share back, so any pivot works.
    Vec2 low = Vec2(label->LocalPosition()) - widgets::PivotShare(text->GetPivot()) * size;
    const Vec2 screen = Vec2(space->InverseTransformPoint(Vec3(engine::Screen::Size()))) -
                        Vec2(space->InverseTransformPoint(Vec3::Zero()));
    if (HUD* hud = Service::UXController->HUD) {
        for (const char* name : BOTTOM_CONTROLS) {
            const UXElement* control = hud->GetOptionalElement<UXElement>(name);
            const auto corners = control && control->Visible() ? control->GetWorldCorners() : std::nullopt;
            if (!corners) {
                continue;
            }
            // Corners 0 and 2 are used as opposite ones, and min and max below accept them in
            // either order. The text is only ever raised, and only by controls that it overlaps
            // sideways.
            const Vec2 from(space->InverseTransformPoint((*corners)[0]));
            const Vec2 to(space->InverseTransformPoint((*corners)[2]));
            const bool across = low.x < std::max(from.x, to.x) && low.x + size.x > std::min(from.x, to.x);
            low.y = across ? std::max(low.y, std::max(from.y, to.y) + MARGIN) : low.y;
        }
    }
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires. On a screen 1000 wide, a text of 200 may start between 8 and 792; one of 1100
    // starts at 8 and runs over the right edge.
    low.x = std::clamp(low.x, MARGIN, std::max(MARGIN, screen.x - MARGIN - size.x));
    low.y = std::clamp(low.y, MARGIN, std::max(MARGIN, screen.y - MARGIN - size.y));
    label->SetLocalPosition(Vec3(low + widgets::PivotShare(text->GetPivot()) * size));
}

void BattleMessageView::HideImmediately() {
    // The clock is set to 0.5 whether that is forward or back: from 0.1 s the fade comes sooner,
    // from 1.0 s later. A fade under way is left alone.
    if (curTime < DELAY) {
        curTime = FADE_TIME;
    }
}

void BattleMessageView::OnViewFrameTime(float dt) {
    curTime += dt;
    if (curTime < DELAY) {
        return;
    }
    // Opaque at 1.25 s, half transparent at 1.5 s and gone at 1.75 s. The clamp yields exactly 0
    // from then on, which the comparison below relies on.
    const float opacity = Clamp01(1.0f - (curTime - DELAY) / FADE_TIME);
    label->SetTextColor(label->TextColor().WithAlpha(opacity));
    if (opacity == 0.0f) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        label->SetVisible(false);
    }
}

}  // namespace kelvos
