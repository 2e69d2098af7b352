/*
 * Celebrates a finished headquarters upgrade with the building's model on a rig and a grid of what
 * the new level unlocks. The constructor picks up the headquarters record and its level, which the
 * later steps read. Once the model is ready, a prestige player's screen first loads an extra
 * effect, and every path then leads to Arrange. Closing may start the rating prompt and announces
 * the level by an event.
 */
#include "game/ui/screens/celebrations/HQCelebScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/flow/RUFManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/story/ActionChain.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/UnlockedBuildingCards.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

HQCelebScreen::HQCelebScreen()
    : RigCelebrationScreen("gui_building_complete",
                           {"gui_CelebrationHQRig", 1000.0f, "BuildingHolder", EventId::HQCelebrationPlayed}) {
    // The celebration belongs to the home base, so a player who is in the galaxy view is sent
    // there first.
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        Service::GalaxyViewController->GoToHome();
    }
    headQuarter = Service::BuildingLookupController->GetCurrentHQ()->BuildingComp->BuildingType;
    upgradedLevel = headQuarter->Lvl();
}

void HQCelebScreen::InitLabels() {
    ui.SetText("LabelBuildingLevel", LangUtils::GetBuildingInfoString(headQuarter));
    ui.SetText("LabelBuildingName", lang->Get("HQ_CELEB_UPGRADED"));
    ui.SetText("LabelItems", lang->Get("HQ_CELEB_UNLOCKED"));
    itemGrid = ui.Grid("UnlockItemsGrid", "UnlockItemsTemplate");
    AddUnlockedBuildingCards(ui, itemGrid, headQuarter);
}

std::string HQCelebScreen::PrepareModelAsset() {
    return headQuarter->AssetName();
}

void HQCelebScreen::OnModelReady() {
    if (!Service::CurrentPlayer->IsPrestige()) {
        Arrange();
        return;
    }
    const char* effectUid =
        Service::CurrentPlayer->Faction() == FactionType::Rovuz ? "vfx_hqprestige_rvz" : "vfx_hqprestige_emp";
    const auto* effect = Service::StaticDataController->Get<EffectsTypeVO>(effectUid);
    // Failure leads to Arrange as well, so a missing effect does not hold up the celebration;
    // BeforeShow then finds no effect to place.
    Service::AssetManager->Load(prestigeEffectHandle, effect->AssetName(),
                                Bind(this, &HQCelebScreen::OnPrestigeEffectLoaded),
                                Bind(this, &HQCelebScreen::Arrange));
}

void HQCelebScreen::OnPrestigeEffectLoaded(engine::EngineObject* asset, const Cookie&) {
    // This copy belongs to the screen, apart from the loaded asset, which is held through
    // prestigeEffectHandle.
    prestigeEffect = Instantiate(asset);
    Arrange();
}

void HQCelebScreen::PlaceModel(engine::SceneObject* placed) {
    Place(placed, {}, {}, Vec3::One());
}

void HQCelebScreen::BeforeShow(engine::Animator* rigAnimator) {
    constexpr float PRESTIGE_EFFECT_SCALE = 0.3f;
    engine::SceneObject* mount = FindInRig("MotionBuildingHolder");
    // The effect is null for a player without prestige or after a failed load, and the rig may
    // lack the mount; in either case the rest goes on without it.
    if (prestigeEffect && mount) {
        prestigeEffect->SetParent(mount);
        Place(prestigeEffect, {}, {}, Vec3::One() * PRESTIGE_EFFECT_SCALE);
    }
    if (rigAnimator && Service::CurrentPlayer->IsPrestige()) {
        rigAnimator->SetBool("Prestige", true);
    }
}

void HQCelebScreen::Close(const Cookie& modalResult) {
    // A repeated call would start the rating prompt and send the closing event a second time.
    if (IsClosing()) {
        return;
    }
    RigCelebrationScreen::Close(modalResult);
    // A level that has a story of its own does not also ask for a rating.
    if (!Service::CurrentPlayer->CampaignProgress->FueInProgress &&
        !Contains(Service::RUFManager->OmitRateAppLevels, upgradedLevel)) {
        New<ActionChain>("rate_app_de");
    }
    Service::EventManager->SendEvent(EventId::HQCelebrationScreenClosed, upgradedLevel);
}

void HQCelebScreen::OnDestroyElement() {
    // The copy is destroyed before the asset that it was made from is released.
    engine::Destroy(prestigeEffect);
    Service::AssetManager->Release(prestigeEffectHandle);
    ScreenHelpers::ClearList(itemGrid);
    Service::UXController->HUD->SetVisible(true);
    RigCelebrationScreen::OnDestroyElement();
}

}  // namespace kelvos
