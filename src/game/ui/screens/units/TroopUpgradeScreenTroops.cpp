/*
 * Builds the grid of troop and starship cards on the upgrade screen and keeps the cards working
 * afterwards. The deployable list is gathered and sorted first; filling the grid then reads that
 * list, narrows it to the current tab and makes one card per entry. Each card carries a tag with
 * the upgrade on offer, which later drives both the progress display and the click that opens the
 * info screen. The list must therefore be refreshed before the grid is filled, and both before
 * progress can show on a card.
 */
#include "game/ui/screens/units/TroopUpgradeScreen.h"

#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/GameUtilsInterface.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/units/DeployableInfoScreen.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

// Rebuilds the list from the player's present level in each upgrade group. A group with no record
// at that level is skipped, and champions are left out. Troop types and the starship flag are
// noted only for entries that were really added, so they reflect what the list can show.
void TroopUpgradeScreen::RefreshDeployableData() {
    const UnlockedLevelData& levels = *Service::CurrentPlayer->UnlockedLevels;
    eligibleDeployables.clear();

    TroopUpgradeCatalog* troops = Service::TroopUpgradeCatalog;
    for (const std::string& group : troops->AllUpgradeGroups()) {
        TroopTypeVO* current = troops->GetByLevel(group, levels.Troops->GetLevel(group));
        if (current && current->Type() != TroopType::Champion && AddIfResearchable(current)) {
            eligibleTroopTypes.insert(current->Type());
        }
    }
    StarshipUpgradeCatalog* starships = Service::StarshipUpgradeCatalog;
    for (const std::string& group : starships->AllUpgradeGroups()) {
        SpecialAttackTypeVO* current = starships->GetByLevel(group, levels.Starships->GetLevel(group));
        if (current && AddIfResearchable(current)) {
            hasStarships = true;
        }
    }
    // Sorted by the offered record, not the one the player has. The sort is stable, so entries
    // that compare equal keep the order of the catalogs, troops before starships.
    std::ranges::stable_sort(eligibleDeployables, CompareBySortOrder,
                             [](const DeployableUpgradeData& entry) { return entry.UpgradeType.Get(); });
}

// Pairs the player's level with the next one. At the top level there is no next one, so the
// current record is stored on both sides; AddUpgradeableItemToTroopGrid recognises a maxed unit by
// that equality.
bool TroopUpgradeScreen::AddIfResearchable(IDeployableVO* current) {
    IDeployableVO* next = DeployableInfoScreen::GetNextDeployable(current);
    IDeployableVO* offer = next ? next : current;
    // One player-facing record of the two is enough, so a unit stays listed when only its current
    // or only its offered level is meant for players. The faction must match the building's in
    // either case.
    if ((!offer->PlayerFacing() && !current->PlayerFacing()) || offer->Faction() != buildingInfo->Faction()) {
        return false;
    }
    eligibleDeployables.push_back({offer, current});
    return true;
}

bool TroopUpgradeScreen::IsOnCurrentTab(IDeployableVO* unit) const {
    const auto tab = static_cast<TroopTab>(filterHelper->CurrentTab);
    // The cast gives null for a starship, which is how one is told from a troop below.
    const auto* troop = Cast<TroopTypeVO>(unit);
    return tab == TroopTab::All ||
           tab == (troop ? GameUtils::ConvertTroopTypeToTab(troop->Type()) : TroopTab::Starship);
}

void TroopUpgradeScreen::PopulateTroopGrid() {
    // Filters a copy, so that the full list is still there when another tab is chosen.
    std::vector<DeployableUpgradeData> listed = eligibleDeployables;
    std::erase_if(listed, [this](const DeployableUpgradeData& entry) { return !IsOnCurrentTab(entry.CurrentType); });

    // The grid fills row by row, but the cards are to read column by column.
    const int count = CountOf(listed);
    // Adding one before dividing rounds up when there are two rows: five cards give (5 + 1) / 2 =
    // 3 columns.
    const int columns = (count + 1) / TROOP_ROWS_COUNT;
    troopGrid->SetMaxItemsPerLine(columns);
    for (int i = 0; i < count; ++i) {
        // Turns the column-wise place into the grid's row-wise sort order. With five cards, two
        // rows and three columns, cards 0 to 4 get orders 0, 3, 1, 4, 2, so cards 0 and 1 stand
        // one above the other in the first column.
        AddUpgradeableItemToTroopGrid(listed[i].UpgradeType, listed[i].CurrentType,
                                      i / TROOP_ROWS_COUNT + columns * (i % TROOP_ROWS_COUNT));
    }
    // An uneven count leaves the last cell empty. The spacer takes order `count`, which in the
    // example above is 5, the end of the second row.
    if (count % TROOP_ROWS_COUNT != 0) {
        AddSpacerElement(count, troopGrid);
    }
}

// The spacer is a clone of the ordinary card template with its visible parts hidden, so it takes
// up a cell but shows nothing. It must be cloned before its parts can be looked up by name.
void TroopUpgradeScreen::AddSpacerElement(int sortOrder, UXGrid* grid) {
    UXElement* spacer = grid->CloneTemplateItem("spacer");
    ui.Item("spacer").HideAll({"WidgetFlagPrestige", "ButtonTroopItemCard", "LabelTroopLevel", "LabelRequirement",
                               "SpriteIconLockedTroop", "SpriteFragmentTroop"});
    grid->AddItem(spacer, sortOrder);
}

void TroopUpgradeScreen::AddUpgradeableItemToTroopGrid(IDeployableVO* nextTroop, IDeployableVO* currentTroop,
                                                       int sortOrder) {
    // The info screen is given the player's level, and works out the offer from that.
    TroopUpgradeTag* tag =
        DeployableInfoScreen::MakeResearchTag(currentTroop, nextTroop == currentTroop ? nullptr : nextTroop);
    // The card is named after the offered record. UpdateTroopProgress looks cards up by a
    // contract's product, so the name has to be the uid of the level being researched and not of
    // the level the player has.
    UXElement* item = troopGrid->CloneTemplateItem(nextTroop->Uid());
    item->Tag = tag;

    const ElementScope card = ui.Item(nextTroop->Uid());
    card.OnClick("ButtonTroopItemCard", Bind(this, &TroopUpgradeScreen::OnTroopCardClicked), tag);
    card.SetText("LabelTroopLevel", LangUtils::GetLevelText(currentTroop));
    card.Show("WidgetFlagPrestige", currentTroop->Prestige());
    card.Show("SpriteDim", !tag->ReqMet);
    // A maxed unit may also have an unmet requirement; it is dimmed and shows its text, but gets
    // no lock, since there is nothing left to unlock.
    card.Show("SpriteIconLockedTroop", !tag->ReqMet && !tag->IsMaxLevel);
    card.ShowText("LabelRequirement", tag->ShortRequirementText, !tag->ReqMet);
    // Both sets of time bars start hidden, the plain one and the quality one; UpdateTroopProgress
    // deals with them once there is a contract.
    card.HideAll({"pBarUpgradeTime", "LabelpBarUpgradeTime", "pBarUpgradeTimeQuality", "LabelpBarUpgradeTimeQuality"});

    // The current record decides between the two card looks, and UpdateTroopProgress makes its
    // choice from the shard uid as well. Change both together, or progress would be put on the
    // look that is hidden.
    const bool usesShards = !currentTroop->UpgradeShardUid().empty();
    card.Show("CardDefault", !usesShards);
    card.Show("CardQuality", usesShards);
    card.Show("SpriteFragmentTroop", usesShards);
    if (usesShards) {
        const auto* shard = Service::StaticDataController->Get<ShardVO>(currentTroop->UpgradeShardUid());
        UXUtils::SetCardQuality(this, troopGrid, card.Uid(), ToInt(ShardQuality::Unit), "CardQ{0}");
        UXUtils::SetupFragmentIconSprite(card.Sprite("SpriteFragmentTroop"), ToInt(shard->Quality()));
        const bool unlocked = Service::UnlockController->IsMinLevelUnlocked(currentTroop);
        // A unit that is already unlocked counts shards towards its next level; one that is not
        // counts them towards the record it has now.
        SetupTroopShardProgressBar(card.Uid(), unlocked ? nextTroop : currentTroop, tag->IsMaxLevel);
    }

    // Each look has its own image sprite, so the projector must draw into the one that belongs to
    // the look shown above.
    UXSprite* image = card.Sprite(usesShards ? "SpriteTroopItemImageQuality" : "SpriteTroopItemImage");
    ProjectorUtils::GenerateProjector(ProjectorUtils::GenerateGeometryConfig(nextTroop, image, true));
    FactionDecal::SetDeployableDecalVisibiliy(card.Uid(), troopGrid, false);
    troopGrid->AddItem(item, sortOrder);
}

// Sets the empty state first, with no icon and the bar at zero, so that the early returns for a
// maxed unit and for a zero cost leave nothing behind from a previous use.
void TroopUpgradeScreen::SetupTroopShardProgressBar(const std::string& itemUid, IDeployableVO* troopType,
                                                    bool isMaxLevel) {
    const ElementScope card = ui.Item(itemUid);
    card.Hide("IconUpgradeQuality");
    card.Slider("pBarQuality")->SetValue(0.0f);
    if (isMaxLevel) {
        card.SetText("LabelNumberQuality", "");
        return;
    }
    const int have = Service::DeployableShardUnlockController->GetShardAmount(troopType->UpgradeShardUid());
    const int need = troopType->UpgradeShardCount();
    card.SetText("LabelNumberQuality", lang->Get("FRACTION", have, need));
    // The label has been written by now, but a cost of zero can't be turned into a fraction, so
    // the bar stays empty and the icon hidden.
    if (need == 0) {
        ScreenHelpers::LogZeroShardCost(troopType->Uid());
        return;
    }
    UXUtils::SetShardProgressBarValue(card.Slider("pBarQuality"), card.Sprite("SpritepBarQuality"),
                                      ScreenHelpers::Fraction(have, need));
    // The icon marks that enough shards are held: 30 of 40 keeps it hidden, 40 of 40 shows it.
    card.Show("IconUpgradeQuality", have >= need);
}

void TroopUpgradeScreen::UpdateTroopProgress(Contract* contract) {
    // The current mode or tab may have no card for it.
    const ElementScope card = ui.Item(contract->ProductUid);
    if (const UXElement* button = card.OptionalElement("ButtonTroopItemCard")) {
        // The ending "Quality" matches the names of the time bar and label on the shard look; the
        // plain look uses the names without an ending.
        const bool usesShards = !button->Tag.As<TroopUpgradeTag>()->Troop->UpgradeShardUid().empty();
        ShowProgress(card, usesShards ? "Quality" : "", contract);
    }
}

void TroopUpgradeScreen::OnTroopCardClicked(UXButton* button) {
    std::vector<Ref<TroopUpgradeTag>> browseList;
    for (const UXElement* item : troopGrid->GetElementList()) {
        // Items without a troop tag, such as the spacer, can't be browsed to and are passed over.
        if (auto* tag = item->Tag.TryAs<TroopUpgradeTag>()) {
            browseList.emplace_back(tag);
        }
    }
    // Sorted afresh, so that paging through the info screen does not depend on the order in which
    // the grid hands out its elements.
    std::ranges::stable_sort(browseList, CompareBySortOrder, [](TroopUpgradeTag* tag) { return tag->Troop.Get(); });
    GameUtils::ShowDeployableInfoScreen(button->Tag.As<TroopUpgradeTag>(), browseList, true, selectedBuilding);
}

}  // namespace kelvos
