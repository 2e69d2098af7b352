/*
 * Turns the static building records into offers for a store tab, then either counts what can still
 * be bought or builds cards from them. ListBuildingOffers is the common source, so counts and
 * cards share one filter for tab, faction and hidden locked kinds. For cards, AddBuildingItems
 * merges and sorts the offers, adjusts turrets that are bought out and hands them to
 * AddBuildingItem, which dims what the rules refuse. Turrets are treated apart because their kinds
 * draw on one shared allowance.
 */
#include "game/store/screens/StoreScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/UnlockController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

std::vector<StoreScreen::BuildingOffer> StoreScreen::ListBuildingOffers(StoreTab tab) {
    std::vector<BuildingOffer> offers;
    for (BuildingTypeVO* building : Service::StaticDataController->GetAll<BuildingTypeVO>()) {
        if (building->StoreTab() != tab || building->Faction() != Service::CurrentPlayer->Faction()) {
            continue;
        }
        BuildingOffer offer{.building = building};
        offer.unlocked = Service::UnlockController->IsUnlocked(building, UnlockController::BUILDING, offer.requirement);
        // Other locked kinds stay in the list, so that their dimmed card can name the requirement
        // that IsUnlocked reported through its last argument.
        if (!offer.unlocked && building->HideIfLocked()) {
            continue;
        }
        offer.owned = Service::BuildingLookupController->GetBuildingPurchasedQuantity(building);
        offer.allowed = Service::BuildingLookupController->GetBuildingMaxPurchaseQuantity(building, 0);
        offers.push_back(offer);
    }
    return offers;
}

// Each kind's remainder is clamped at 0, so a kind owned beyond its limit takes nothing away from
// the others: 2 of 5 and 4 of 3 count as 3 + 0 = 3.
int StoreScreen::CountPurchasableBuildings(StoreTab tab) {
    int count = 0;
    // All kinds of turrets share one allowance.
    int turretPool = 0;
    for (const BuildingOffer& offer : ListBuildingOffers(tab)) {
        if (tab == StoreTab::Decorations && offer.building->Type() == BuildingType::Turret) {
            // The first allowance above 0 stands for the whole pool; adding them up would count it
            // once per kind. Two turret kinds that both allow 4, with 3 turrets standing, leave 4
            // - 3 = 1.
            turretPool = turretPool == 0 ? offer.allowed : turretPool;
        } else if (offer.unlocked) {
            count += std::max(offer.allowed - offer.owned, 0);
        }
    }
    // On the other tabs the pool stays 0, and the clamp keeps standing turrets from lowering the
    // count.
    return count + std::max(turretPool - CountTurrets(), 0);
}

int StoreScreen::CountPurchasableStructures() {
    return CountPurchasableBuildings(StoreTab::Army) + CountPurchasableBuildings(StoreTab::Defenses) +
           CountPurchasableBuildings(StoreTab::Resources);
}

int StoreScreen::CountUnlockedUnbuiltBuildings() {
    return CountPurchasableStructures() + CountPurchasableBuildings(StoreTab::Decorations);
}

int StoreScreen::CountTurrets() {
    return Rules::TurretCount(GameRules::Holdings());
}

bool StoreScreen::IsTurretMax(BuildingTypeVO* building) {
    BuildingLookupController* lookup = Service::BuildingLookupController;
    // Without turret swapping this is false even at the limit, and the offer then keeps its own
    // figures.
    return lookup->IsTurretSwappingUnlocked() && CountTurrets() >= lookup->GetBuildingMaxPurchaseQuantity(building, 0);
}

// Orders strictly by less-than, as the sort requires. Two records with the same order are reported
// but still work: the stable sort leaves them in the order in which they were listed. The pointer
// check keeps a record from being reported against itself.
bool StoreScreen::CompareBuildingItem(const BuildingOffer& a, const BuildingOffer& b) {
    if (a.building != b.building && a.building->Order() == b.building->Order()) {
        Service::Logger->WarnFormat("Building {0} matches order ({1}) of {2}", a.building->Uid(), a.building->Order(),
                                    b.building->Uid());
    }
    return a.building->Order() < b.building->Order();
}

void StoreScreen::AddBuildingItems(CardList& list, std::initializer_list<StoreTab> tabs) {
    std::vector<BuildingOffer> offers;
    for (const StoreTab tab : tabs) {
        Append(offers, ListBuildingOffers(tab));
    }
    // Sorting after the merge mixes the tabs by order instead of showing them one block after
    // another.
    std::ranges::stable_sort(offers, CompareBuildingItem);

    for (BuildingOffer& offer : offers) {
        const bool isTurret =
            offer.building->StoreTab() == StoreTab::Decorations && offer.building->Type() == BuildingType::Turret;
        if (isTurret && offer.unlocked && IsTurretMax(offer.building)) {
            // Bought out: 1 of 1 while a better headquarters would allow more, else 0 of 0.
            BuildingTypeVO* headquarters =
                Service::BuildingLookupController->GetCurrentHQ()->BuildingComp->BuildingType;
            // UnavailableText reads these figures. At 1 of 1 it goes on to check whether a higher
            // level of the requirement allows more than 1; at 0 of 0 it skips that check and
            // reports the maximum.
            offer.owned =
                headquarters->Lvl() < Service::BuildingUpgradeCatalog->GetMaxLevel(headquarters)->Lvl() ? 1 : 0;
            offer.allowed = offer.owned;
        }
        AddBuildingItem(list, offer);
    }
}

void StoreScreen::AddBuildingItem(CardList& list, const BuildingOffer& offer) {
    BuildingTypeVO* building = offer.building;
    auto* tag = New<StoreItemTag>();
    tag->Uid = building->Uid();
    tag->BuildingInfo = building;
    tag->ReqBuilding = offer.requirement;
    tag->ReqMet = offer.unlocked;
    tag->CurQuantity = offer.owned;
    tag->MaxQuantity = offer.allowed;
    const Rules::Content& content = GameRules::Content();
    tag->CanPurchase = Rules::CanConstruct(content, GameRules::Holdings(), *content.Building(building->Uid())).Ok();

    const ElementScope card = AddCard(list, building->Uid(), tag, &StoreScreen::OnBuildingItemButtonClicked);
    card.SetText("LabelName", LangUtils::GetBuildingDisplayName(building));
    // InfoLabel is filled in by AddCard, so this cannot move above that call.
    tag->InfoLabel->SetText(LangUtils::GetBuildingDescription(building));
    card.OnClick("BtnItemInfo", Bind(this, &StoreScreen::OnInfoButtonClicked), tag)->SetVisible(true);
    ScreenHelpers::ShowBuildingModel(building, card.Sprite("SpriteItemImage"));
    SetCardCost(card, building->Credits(), building->Materials(), building->Contraband(), 0);

    const bool isTurret = building->Type() == BuildingType::Turret;
    // The card's own badge: its elements carry the card's uid after their names.
    if (JewelControl* jewel = JewelControl::Create(this, UXUtils::FormatAppendedName("Items", card.Uid()))) {
        // A turret's badge stays at 0, since the remainder belongs to the shared pool and would be
        // repeated on the card of each turret kind.
        jewel->SetValue(!isTurret && tag->CanPurchase ? offer.allowed - offer.owned : 0);
    }

    card.Show("CountAndBuildTime", tag->CanPurchase);
    if (!tag->CanPurchase) {
        DimCard(card, UnavailableText(offer));
        return;
    }
    card.Show("SpriteItemTimeIcon");
    card.ShowText("LabelBuildTime", GameUtils::GetTimeLabelFromSeconds(building->Time()));
    // With swapping unlocked a turret shows just how many are owned; other cards show a fraction,
    // such as 2 of 5.
    card.ShowText("LabelItemCount", isTurret && turretSwappingUnlocked
                                        ? LangUtils::GetMultiplierText(offer.owned)
                                        : lang->Get("FRACTION", offer.owned, offer.allowed));
}

std::string StoreScreen::UnavailableText(const BuildingOffer& offer) {
    if (!offer.unlocked) {
        return offer.requirement ? LangUtils::GetBuildingRequirementString(offer.requirement)
                                 : Service::Lang->Get("s_Locked");
    }
    // The requirement is named again only if its top level would raise the limit. With 3 of 3
    // owned and 5 allowed at the top level, the card asks for the upgrade; if the top level also
    // allows 3, it says that the maximum is reached.
    if (offer.requirement && (offer.owned != 0 || offer.allowed != 0)) {
        const int topLevel = Service::BuildingUpgradeCatalog->GetMaxLevel(offer.requirement)->Lvl();
        if (Service::BuildingLookupController->GetBuildingMaxPurchaseQuantity(offer.building, topLevel) >
            offer.allowed) {
            return Service::Lang->Get("BUILDING_UPGRADE_REQUIREMENT",
                                      LangUtils::GetBuildingDisplayName(offer.requirement));
        }
    }
    return Service::Lang->Get("BUILDING_MAX");
}

}  // namespace kelvos
