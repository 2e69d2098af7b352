/*
 * Walks the buildings that a headquarters unlocks and turns them into grid cards, folding turrets
 * that were available before into one closing card. That card is added after the loop, when the
 * shared count is known.
 */
#include "game/ui/screens/building/UnlockedBuildingCards.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Service.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

void AddUnlockedBuildingCards(const ElementScope& screen, UXGrid* grid, BuildingTypeVO* headquarters) {
    constexpr const char* ITEM_TURRETS = "TURRETS";
    // The uid names the cloned item, and the same uid is then used to find its elements, so it
    // must be unique within the grid.
    const auto addCard = [&](const std::string& uid, int order) {
        grid->AddItem(grid->CloneTemplateItem(uid), order);
        const ElementScope card = screen.Item(uid);
        // The template may be shared with unit cards, which open an info screen.
        if (UXElement* infoIcon = card.OptionalElement("SpriteUnlockItemInfo")) {
            infoIcon->SetVisible(false);
        }
        return card;
    };

    int turretCount = 0;
    for (const auto& [kind, count] : Service::BuildingLookupController->GetBuildingsUnlockedBy(headquarters)) {
        const bool isTurret = kind->Type() == BuildingType::Turret;
        // A turret that requires another building is not new at this level and only supplies the
        // allowance: three such kinds with a count of 2 give 2, not 6. A turret that requires this
        // very headquarters gets a card, without a multiplier.
        if (isTurret && kind->BuildingRequirement() != headquarters->Uid()) {
            // All kinds of turrets share one allowance, so their counts are not added up.
            if (turretCount == 0) {
                turretCount = count;
            }
            continue;
        }
        const ElementScope card = addCard(kind->Uid(), kind->Order());
        ScreenHelpers::ShowBuildingModel(kind, card.Sprite("SpriteItemImage"));
        card.ShowText("LabelUnlockCount", LangUtils::GetMultiplierText(count), !isTurret);
    }

    // Ordered just under the limit to stay behind the building cards.
    const ElementScope turrets = addCard(ITEM_TURRETS, AbstractUXList::ORDER_LIMIT - 1);
    turrets.HideAll({"SpriteItemImage", "LabelUnlockCount"});
    turrets.ShowText("LabelTurrets", Service::Lang->Get("HQ_UPGRADE_TURRETS_UNLOCKED", turretCount));
    ScreenHelpers::CenterOrRewind(grid);
}

}  // namespace kelvos
