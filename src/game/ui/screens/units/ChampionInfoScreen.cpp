/*
 * Shows a champion's info and upgrade window, where the thing being upgraded is the platform
 * building that hosts the champion. The champion's record feeds the base screen, while price,
 * requirement, health bar and purchase come from the platform's current, next and maximum levels.
 * A purchase passes through a currency check, then a kobit check, then ConfirmUpgrade; each check
 * either continues directly or opens a pay screen whose callback resumes the chain. Rows moved for
 * the champion layout are put back when the screen is destroyed.
 */
#include "game/ui/screens/units/ChampionInfoScreen.h"

#include "game/board/BuildingPurchaseContext.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

ChampionInfoScreen::ChampionInfoScreen(SmartEntity* platformBuilding, TroopTypeVO* championType, bool forUpgrade)
    : DeployableInfoScreen(MakeResearchTag(championType, GetNextDeployable(championType)), {}, forUpgrade,
                           platformBuilding) {
    wantsTransition = true;
    shouldCloseParent = false;
    const BuildingTypeVO* platform = platformBuilding->BuildingComp->BuildingType;
    // Null when the platform has no further level, which is why later uses test it first.
    nextBuildingInfo = Service::BuildingUpgradeCatalog->GetNextLevel(platform);
    maxBuildingInfo = Service::BuildingUpgradeCatalog->GetMaxLevel(platform);
    // The upgrade is the platform's, so the platform's next level must be unlocked too, and what it lacks is told as
    // the building's own window tells it.
    BuildingTypeVO* requirement = nullptr;
    if (nextBuildingInfo &&
        !Service::UnlockController->IsUnlocked(nextBuildingInfo, UnlockController::UPGRADING, requirement)) {
        // The platform check can only withdraw permission; a requirement the champion itself fails
        // is never turned back into a pass here.
        selectedTroop->ReqMet = false;
        // The lock may come without a building to name, and the texts already on the tag are then
        // kept.
        if (requirement) {
            selectedTroop->RequirementText = LangUtils::GetBuildingRequirementString(requirement);
            selectedTroop->ShortRequirementText = selectedTroop->RequirementText;
        }
    }
}

void ChampionInfoScreen::OnScreenLoaded() {
    DeployableInfoScreen::OnScreenLoaded();
    // A champion takes no housing and costs nothing to repair, so the other rows close up.
    MoveRow("MovementSpeed", "UnitCapacity");
    // Range must move before TrainingTime, because MoveRow reads the target's current position.
    // The other way round, Range would follow TrainingTime into the TrainingCost slot and the two
    // rows would overlap.
    MoveRow("Range", "TrainingTime");
    MoveRow("TrainingTime", "TrainingCost");
    ui.HideAll({"UnitCapacity", "TrainingCost", "BtnBack"});
    ui.SetText("LabelTrainingTime", lang->Get("s_RepairTime"));
}

void ChampionInfoScreen::ShowUpgradePrice(IUpgradeableVO* level) {
    // The champion level passed in is priced only when the platform has no next level.
    DeployableInfoScreen::ShowUpgradePrice(nextBuildingInfo ? nextBuildingInfo.Get() : level);
}

void ChampionInfoScreen::MoveRow(const std::string& row, const std::string& toPlaceOf) {
    UXElement* element = ui.Element(row);
    // The old position is recorded before the move. Move each row once only: positions are
    // restored in recording order, so a second entry for a row would leave it at its intermediate
    // place.
    movedRows.emplace_back(element, element->LocalPosition());
    element->SetLocalPosition(ui.Element(toPlaceOf)->LocalPosition());
}

void ChampionInfoScreen::SetupPerksButton() {
    UXButton* button = ui.OnClick("btnPerks", Bind(this, &ChampionInfoScreen::OnPerksButtonClicked), buildingInfo);
    // The button shows only while a perk applies to this building.
    button->SetVisible(Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo));
}

void ChampionInfoScreen::SetupBar3() {
    // A next value of 0 stands for no upgrade to preview, either because the controls are off or
    // because the platform is at its top level.
    const int nextHealth = showUpgradeControls && nextBuildingInfo ? nextBuildingInfo->Health() : 0;
    SetupBar(3, {lang->Get("trp_info_shield"), buildingInfo->Health(), nextHealth, maxBuildingInfo->Health()});
}

void ChampionInfoScreen::OnPurchaseClicked(UXButton*) {
    // This check also protects the later steps, which use nextBuildingInfo without testing it.
    if (!nextBuildingInfo || !selectedTroop->ReqMet) {
        return;
    }
    const std::string context = GameUtils::GetBuildingPurchaseContext(nextBuildingInfo, buildingInfo, true, false);
    // A true result means the pay screen is up, and OnPayMeForCurrencyResult continues from there.
    // Otherwise the currency suffices and the kobit check follows at once.
    if (!PayMeScreen::ShowIfNotEnoughCurrency(nextBuildingInfo->UpgradeCredits(), nextBuildingInfo->UpgradeMaterials(),
                                              nextBuildingInfo->UpgradeContraband(), context,
                                              Bind(this, &ChampionInfoScreen::OnPayMeForCurrencyResult))) {
        UpgradeIfKobitIsFree();
    }
}

void ChampionInfoScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        UpgradeIfKobitIsFree();
    }
}

void ChampionInfoScreen::UpgradeIfKobitIsFree() {
    // Reached with the currency settled, either directly or after the pay screen. As above, a true
    // result leaves the next step to the callback.
    if (!PayMeScreen::ShowIfNoFreeKobits(ScreenHelpers::KobitFor(nextBuildingInfo),
                                         Bind(this, &ChampionInfoScreen::OnPayMeForKobitResult), {})) {
        ConfirmUpgrade();
    }
}

void ChampionInfoScreen::OnPayMeForKobitResult(const Cookie& result, const Cookie&) {
    // An empty result ends the purchase with nothing started, and the window stays open.
    if (result) {
        ConfirmUpgrade();
    }
}

void ChampionInfoScreen::ConfirmUpgrade() {
    // A pay screen callback can arrive once the window is already closing; starting the upgrade
    // then could start it twice.
    if (IsClosing()) {
        return;
    }
    SmartEntity* platform = selectedBuilding;
    Service::ISupportController->StartBuildingUpgrade(nextBuildingInfo, platform, false);
    // An upgrade with no build time skips the refresh of the platform's context buttons.
    if (nextBuildingInfo->Time() > 0) {
        Service::UXController->HUD->ShowContextButtons(platform);
    }
    Close(platform->ID);
}

void ChampionInfoScreen::OnDestroyElement() {
    // The exchange empties the list, so a second call moves nothing. The rows go back before the
    // base class does its own teardown.
    for (const auto& [row, position] : std::exchange(movedRows, {})) {
        row->SetLocalPosition(position);
    }
    DeployableInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
