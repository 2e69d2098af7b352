/*
 * Fills a list with one icon per buff base, taken either from a given set of ids or from the bases
 * a squad owns in the current war. Both overloads set the template, clear the list, add items
 * through AddBuffIcon and lay them out once at the end.
 */
#include "game/ui/framework/controls/SquadWarBuffIconHelper.h"

#include "game/core/Service.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"

namespace kelvos::SquadWarBuffIconHelper {

void SetupBuffIcons(AbstractUXList* list, const std::string& templateName, const std::vector<std::string>* buffBases) {
    list->SetTemplateItem(templateName);
    list->Clear();
    if (!buffBases) {
        return;
    }
    for (const std::string& buffBaseId : *buffBases) {
        // The current count serves as the order, so icons get 0, 1, 2 and keep the order of the
        // ids.
        AddBuffIcon(list, buffBaseId, list->Count(), Service::StaticDataController);
    }
    list->RepositionItems();
}

void SetupBuffIcons(AbstractUXList* list, const std::string& templateName, const std::string& squadId) {
    list->SetTemplateItem(templateName);
    list->Clear();
    const SquadWarData* war = Service::SquadController->WarManager->CurrentSquadWar;
    // The list is already empty here, so without a war no old icons remain.
    if (!war) {
        return;
    }
    for (size_t i = 0; i < war->BuffBases.size(); ++i) {
        if (const SquadWarBuffBaseData* base = war->BuffBases[i]; base->OwnerId == squadId) {
            // The order is the base's place in the war, not in the list: a squad that owns the
            // first and fourth bases gets orders 0 and 3.
            AddBuffIcon(list, base->BuffBaseId, static_cast<int>(i), Service::StaticDataController);
        }
    }
    list->RepositionItems();
}

// The id names both the static data record and the cloned item, so it should occur once per list.
// The caller has to call RepositionItems afterwards.
void AddBuffIcon(AbstractUXList* list, const std::string& buffBaseId, int order, StaticDataController* staticData) {
    const auto* buff = staticData->Get<WarBuffVO>(buffBaseId);
    UXElement* item = list->CloneTemplateItem(buffBaseId);
    // An item that is not a sprite is still added, but gets no icon.
    if (auto* icon = Cast<UXSprite>(item)) {
        icon->SetSpriteName(buff->BuffIcon());
    }
    list->AddItem(item, order);
}

}  // namespace kelvos::SquadWarBuffIconHelper
