/*
 * Builds the lasting parts of the interface and adds the HUD once the shared layouts are in. The
 * constructor starts one or two loads that report to OnManagerComplete, and the last report leads
 * on to OnSharedElementsLoaded.
 */
#include "game/ui/framework/screens/UXController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
#include "game/views/fx/scenes/IntroCameraAnimation.h"
#include "runtime/widgets/Panel.h"

namespace kelvos {

UXController::UXController() {
    // Set first, so that code run by the constructions below can already find this controller,
    // though its members are still null.
    Service::UXController = this;
    PerformanceAnchor = New<UXPerformanceAnchor>();
    WorldAnchor = New<UXWorldAnchor>();
    WorldUIParent = SceneUtils::CreateChildSceneObject("WorldUIPanel", WorldAnchor->Root());
    WorldUIParent->AddComponent<widgets::Panel>()->SetDepth(WORLD_DEPTH);

    waitingFor = 1;
    MiscElementsManager = New<kelvos::MiscElementsManager>(Bind(this, &UXController::OnManagerComplete), nullptr);
    if (Service::CurrentPlayer->HasNotCompletedFirstFueStep()) {
        // Raised before the intro is created, because its report lowers the count. With both loads
        // pending it goes 2, 1, 0, and only the last step goes on.
        ++waitingFor;
        Intro = New<IntroCameraAnimation>(Bind(this, &UXController::OnManagerComplete));
    }
    if (GameConstants::UPGRADE_FLAG_ENABLED) {
        UpgradeFlagManager = New<kelvos::UpgradeFlagManager>();
    }
}

void UXController::OnManagerComplete() {
    if (--waitingFor == 0) {
        OnSharedElementsLoaded();
    }
}

void UXController::OnSharedElementsLoaded() {
    // A report means finished, not loaded, so success is checked here.
    if (!MiscElementsManager->IsLoaded()) {
        // Without the HUD as its cookie this tells start-up of a failure.
        Service::EventManager->SendEvent(EventId::HudComplete);
        return;
    }
    HUD = New<kelvos::HUD>();
    Service::ScreenController->AddScreen(HUD, false);
    HUD->SetVisible(false);
}

void UXController::HideAll() {
    Service::ScreenController->HideAll();
    PerformanceAnchor->SetVisible(false);
    WorldAnchor->SetVisible(false);
}

void UXController::RestoreVisibilityToAll() {
    Service::ScreenController->RestoreVisibilityToAll();
    PerformanceAnchor->SetVisible(true);
    WorldAnchor->SetVisible(true);
}

int UXController::ComputeDepth(const Vec3& worldPosition) {
    // x + z runs over this many units from the nearest corner of the world to the farthest.
    constexpr float WORLD_SPAN = 552.0f;
    constexpr float WORLD_DEPTH_GRANULARITY = 10000.0f;
    const float fromNearestCorner = (worldPosition.x + worldPosition.z) + WORLD_SPAN / 2.0f;
    // With x + z at -276, 0 and 276 the results are -1, -5001 and -10001, so an overlay inside the
    // span never rises above WORLD_DEPTH.
    return WORLD_DEPTH - TruncateToInt(fromNearestCorner * WORLD_DEPTH_GRANULARITY / WORLD_SPAN);
}

}  // namespace kelvos
