/*
 * Builds the equipment side of the research lab: one card per upgrade group that the player's
 * faction can use. PopulateEquipmentGrid collects and sorts the records, filters them by tab and
 * adds a card for each match. A card is registered under the Uid of the level it shows, and
 * UpdateEquipmentProgress later uses that Uid to find the card of the item being researched. A tap
 * carries the record on the button's tag to the info screen.
 */
#include "game/ui/screens/units/TroopUpgradeScreen.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/armory/EquipmentInfoScreen.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

void TroopUpgradeScreen::FindAllUpgradableEquipment() {
    CurrentPlayer* player = Service::CurrentPlayer;
    EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    equipmentToDisplay.clear();
    for (const std::string& group : catalog->AllUpgradeGroups()) {
        // The record matches the level the player has unlocked in this group. If the catalog has
        // none for that level, the highest one stands in: level 11 in a group of ten gives the
        // record of level 10.
        EquipmentVO* equipment = catalog->GetByLevel(group, player->UnlockedLevels->Equipment->GetLevel(group));
        if (!equipment) {
            equipment = catalog->GetMaxLevel(group);
        }
        // The null test is repeated because the fallback lookup may come back empty too.
        if (equipment && equipment->PlayerFacing() && equipment->Faction() == player->Faction()) {
            equipmentToDisplay.emplace_back(equipment);
        }
    }
    // A stable sort leaves records with equal order in catalog order, so cards don't trade places
    // between refreshes.
    std::ranges::stable_sort(equipmentToDisplay,
                             [](EquipmentVO* a, EquipmentVO* b) { return CompareBySortOrder(a, b); });
}

void TroopUpgradeScreen::PopulateEquipmentGrid() {
    FindAllUpgradableEquipment();
    std::vector<UXElement*> cards;
    for (EquipmentVO* equipment : equipmentToDisplay) {
        // The cast to EquipmentTab holds because this method runs in equipment mode, after
        // SetFilterToEquipment has installed the matching helper.
        if (EquipmentTabHelper::IsEquipmentValidForTab(equipment,
                                                       static_cast<EquipmentTab>(filterHelper->CurrentTab))) {
            cards.push_back(FetchEquipmentCardGridItem(equipment));
        }
    }
    // Cards are gathered first because this sort settles their final sequence. Each then gets the
    // current count as its order, so the first is 0, the next 1 and so on.
    UXUtils::SortListForTwoRowGrids(cards, equipmentGrid);
    for (UXElement* card : cards) {
        equipmentGrid->AddItem(card, equipmentGrid->Count());
    }
}

// Cloning has to come first, as ui.Item looks the new card up by the same Uid. The card is
// returned without being added to the grid; the caller does that after sorting.
UXElement* TroopUpgradeScreen::FetchEquipmentCardGridItem(EquipmentVO* equipment) {
    UXElement* item = equipmentGrid->CloneTemplateItem(equipment->Uid());
    const ElementScope card = ui.Item(equipment->Uid());
    const int quality = ToInt(equipment->Quality());
    UXUtils::SetCardQuality(this, equipmentGrid, card.Uid(), quality, "EquipmentItemCardQ{0}");
    UXUtils::SetupFragmentIconSprite(card.Sprite("SpriteFragmentEquip"), quality);
    card.SetText("LabelEquipmentName", lang->Get(equipment->EquipmentName()));
    card.OnClick("BtnEquipmentItemCard", Bind(this, &TroopUpgradeScreen::OnEquipmentButtonClicked), equipment);
    // A fresh card starts without a timer. ShowProgress turns these two on if the card's next
    // level is being researched.
    card.HideAll({"pBarUpgradeTimeEquipment", "LabelpBarUpgradeTimeEquipment"});
    ProjectorUtils::GenerateProjector(
        ProjectorUtils::GenerateEquipmentConfig(equipment, card.Sprite("SpriteEquipmentItemImage")));
    SetupEquipmentProgress(card, equipment);
    return item;
}

void TroopUpgradeScreen::SetupEquipmentProgress(const ElementScope& card, EquipmentVO* equipment) {
    CurrentPlayer* player = Service::CurrentPlayer;
    // Ownership shapes the whole card: an unowned item collects shards for its own record, an
    // owned one for the next level. A null goal therefore means owned and at the highest level.
    const bool owned = ArmoryUtils::IsEquipmentOwned(player, equipment);
    // The level that the shards are being collected for; none at the highest.
    EquipmentVO* goal = owned ? Service::EquipmentUpgradeCatalog->GetNextLevel(equipment) : equipment;
    const int shards = player->GetShards(equipment->EquipmentID());
    // Weighs shards alone, the building requirement being handled below. If the next level costs
    // 40, an owner with 25 is not ready and one with exactly 40 is. The goal test also guards the
    // read of its cost.
    const bool ready = owned && goal && shards >= goal->UpgradeShards();

    // The order of the branches matters: goal is dereferenced in the last one, after the null case
    // has been taken out.
    std::string obstacle;
    if (!owned) {
        obstacle = LangUtils::GetShardLockedEquipmentString(equipment);
    } else if (!goal) {
        obstacle = lang->Get("MAX_LEVEL");
    } else if (!ArmoryUtils::IsBuildingRequirementMet(goal)) {
        obstacle = LangUtils::GetBuildingRequirementString(
            Service::StaticDataController->Get<BuildingTypeVO>(goal->BuildingRequirement()));
    }
    // An unowned item is blocked whatever its text says, even if that string is empty.
    const bool blocked = !owned || !obstacle.empty();
    card.ShowText("LabelEquipmentRequirement", obstacle, blocked);
    card.Show("SpriteDimEquip", blocked);
    // At the highest level the card is dimmed but shows no lock, since there is no goal left to
    // unlock.
    card.Show("SpriteIconLockedEquip", blocked && goal);
    card.ShowText("LabelEquipmentLevel", LangUtils::GetLevelText(equipment), owned);

    card.Show("IconUpgrade", ready);
    card.Show("pBarFrag", goal != nullptr);
    card.Show("LabelEquipmentNumber", goal != nullptr);
    card.Sprite("SpritepBarFrag")->SetColor(ready ? UXUtils::COLOR_SHARD_COMPLETE : UXUtils::COLOR_SHARD_INPROGRESS);
    if (goal) {
        card.SetText("LabelEquipmentNumber", lang->Get("OBJECTIVE_PROGRESS", shards, goal->UpgradeShards()));
        card.Slider("pBarFrag")->SetValue(ScreenHelpers::ShardProgress(shards, goal));
    }
}

void TroopUpgradeScreen::UpdateEquipmentProgress(Contract* contract) {
    // Its card is that of the level below, and the current mode or tab may not show it.
    const auto* researched = Service::StaticDataController->Get<EquipmentVO>(contract->ProductUid);
    // If the contract yields level 4, the card to update is the one for level 3. The lowest level
    // has no predecessor, which gives null.
    const EquipmentVO* current = Service::EquipmentUpgradeCatalog->GetPrevLevel(researched);
    // The optional lookup probes for the card first, because the calls below expect its elements
    // to exist.
    if (!current || !ui.Item(current->Uid()).OptionalElement("BtnEquipmentItemCard")) {
        return;
    }
    const ElementScope card = ui.Item(current->Uid());
    // Makes way for the timer. These stay hidden until RefreshGrids builds the card again, so
    // repeating this on each tick changes nothing.
    card.HideAll({"LabelEquipmentName", "LabelEquipmentNumber", "pBarFrag", "IconUpgrade"});
    ShowProgress(card, "Equipment", contract);
}

// Passes the full list, not just the cards of the current tab.
void TroopUpgradeScreen::OnEquipmentButtonClicked(UXButton* button) {
    Service::ScreenController->AddScreen(
        New<EquipmentInfoScreen>(button->Tag.As<EquipmentVO>(), equipmentToDisplay, selectedBuilding, true, false));
}

}  // namespace kelvos
