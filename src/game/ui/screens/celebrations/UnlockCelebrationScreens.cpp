/*
 * Supplies the texts, the icon model and its placement for two celebrations that share one layout
 * and one rig. The base class drives both: it calls InitLabels when the layout is there,
 * PrepareModelAsset when the rig is there and PlaceModel once the model hangs on its mount. The
 * deployable screen builds its string ids from the kind of unit, while the equipment screen uses
 * fixed ones. Both also show a related building next to the instructions when the player has one.
 */
#include "game/ui/screens/celebrations/UnlockCelebrationScreens.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// When isSpecialAttack is false the record must be a TroopTypeVO, because KindName and
// FindTrainingBuilding cast it to that type.
DeployableUnlockedCelebrationScreen::DeployableUnlockedCelebrationScreen(IDeployableVO* vo, bool isSpecialAttack,
                                                                         bool isUnlock)
    : RigCelebrationScreen("gui_equipment_unlocked", {"gui_celebrationunlockrig", 1000.0f, "content_scaler",
                                                      EventId::DeployableUnlockCelebrationPlayed}),
      deployable(vo),
      isSpecialAttack(isSpecialAttack),
      isUnlock(isUnlock) {}

// The middle of the string ids; empty for a kind that has no texts.
std::string DeployableUnlockedCelebrationScreen::KindName() const {
    static constexpr std::array KINDS_WITH_TEXTS = {TroopType::Infantry, TroopType::Vehicle, TroopType::Mercenary,
                                                    TroopType::Hero, TroopType::Creature};
    // Starships are settled before the cast below, which is meant for troops only.
    if (isSpecialAttack) {
        return "STARSHIP";
    }
    const TroopType type = Cast<TroopTypeVO>(deployable)->Type();
    return Contains(KINDS_WITH_TEXTS, type) ? Text::ToUpper(ToString(type)) : "";
}

BuildingTypeVO* DeployableUnlockedCelebrationScreen::FindTrainingBuilding() const {
    BuildingLookupController* lookup = Service::BuildingLookupController;
    if (!isSpecialAttack) {
        return lookup->GetHighestAvailableBuildingVOForTroop(Cast<TroopTypeVO>(deployable));
    }
    const std::vector<SmartEntity*> commands = lookup->GetBuildingListByType(BuildingType::FleetCommand);
    // Without a fleet command the result is null, and InitLabels hides the building sprite. With
    // several, the first in the list stands for them all.
    return commands.empty() ? nullptr : commands.front()->BuildingComp->BuildingType.Get();
}

void DeployableUnlockedCelebrationScreen::InitLabels() {
    const std::string kind = KindName();
    ui.SetText("LabelEquipmentName", UXUtils::GetTooltipTextForUpgradeableVO(deployable));
    // For a starship that was upgraded, kind is "STARSHIP" and isUnlock is false, which gives the
    // id "UPGRADE_SHRD_STARSHIP_TITLE". A kind without texts clears the label instead of looking
    // up an id.
    ui.SetText("LabelEquipmentText",
               kind.empty() ? "" : lang->Get(Format("{0}_SHRD_{1}_TITLE", isUnlock ? "UNLOCK" : "UPGRADE", kind)));
    // The instructions use the UNLOCK id for upgrades too; only the title tells the two apart.
    ui.SetText("LabelInstructions", kind.empty() ? "" : lang->Get(Format("UNLOCK_SHRD_{0}_INSTRUCTIONS", kind)));

    BuildingTypeVO* building = FindTrainingBuilding();
    ui.Show("SpriteInstructions", building != nullptr);
    if (building) {
        ScreenHelpers::ShowBuildingModel(building, ui.Sprite("SpriteInstructions"));
    }
}

std::string DeployableUnlockedCelebrationScreen::PrepareModelAsset() {
    return deployable->IconAssetName();
}

void DeployableUnlockedCelebrationScreen::PlaceModel(engine::SceneObject* placed) {
    PlaceAsUnlockIcon(placed, deployable);
}

void DeployableUnlockedCelebrationScreen::Close(const Cookie& modalResult) {
    // The base class has the same guard, but it returns only from its own Close. Without this one,
    // a second call would still refresh the context buttons.
    if (IsClosing()) {
        return;
    }
    RigCelebrationScreen::Close(modalResult);
    Service::UXController->HUD->ShowContextButtons(Service::BuildingController->SelectedBuilding());
}

EquipmentUnlockedCelebrationScreen::EquipmentUnlockedCelebrationScreen(EquipmentVO* vo)
    : RigCelebrationScreen("gui_equipment_unlocked", {"gui_celebrationunlockrig", 300.0f, "content_scaler",
                                                      EventId::EquipmentUnlockCelebrationPlayed}),
      equipment(vo) {}

void EquipmentUnlockedCelebrationScreen::InitLabels() {
    ui.SetText("LabelEquipmentName", LangUtils::GetEquipmentDisplayName(equipment));
    ui.SetText("LabelEquipmentText", lang->Get("UNLOCK_EQUIPMENT_TITLE"));
    ui.SetText("LabelInstructions", lang->Get("UNLOCK_INSTRUCTIONS"));
    // Without an armory the sprite is left as the layout has it.
    if (SmartEntity* armory = Service::BuildingLookupController->GetCurrentArmory()) {
        ScreenHelpers::ShowBuildingModel(armory->BuildingComp->BuildingType, ui.Sprite("SpriteInstructions"));
    }
}

std::string EquipmentUnlockedCelebrationScreen::PrepareModelAsset() {
    const std::string& asset = ProjectorUtils::DetermineVOForEquipment(equipment)->IconAssetName();
    // The base class requests the returned name right after this call, so the manifest has to know
    // the asset by then.
    Service::AssetManager->Add3DModelToManifest(asset);
    return asset;
}

void EquipmentUnlockedCelebrationScreen::PlaceModel(engine::SceneObject* placed) {
    // The position, rotation and scale come from the equipment itself, although the model's name
    // comes from the record that ProjectorUtils determines for it.
    PlaceAsUnlockIcon(placed, equipment);
}

}  // namespace kelvos
