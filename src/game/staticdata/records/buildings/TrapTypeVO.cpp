/*
 * Turns the text cells of a trap row into objects. One parsed event payload is cast to both kinds,
 * and the kind that does not match is stored as null.
 */
#include "game/staticdata/records/buildings/TrapTypeVO.h"

#include "game/economy/rules/TrapUtils.h"
#include "game/player/values/TrapEventData.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void TrapTypeVO::ReadRow(const Row& row) {
    ITrapEventData* eventData = TrapUtils::ParseEventData(EventType(), row.TryGetString("eventData"));
    SetTurretTED(Cast<TurretTrapEventData>(eventData));
    SetShipTED(Cast<SpecialAttackTrapEventData>(eventData));
    SetAddOns(TrapUtils::ParseAddons(row.TryGetString("addOns")));
    SetParsedTrapConditions(TrapUtils::ParseConditions(TriggerConditions()));
}

}  // namespace kelvos
