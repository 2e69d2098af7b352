/*
 * Turns the text of a trap's event column into the members of the matching data object. Both Init
 * methods refuse an empty text before handing it to the cell reader, and answer the object itself
 * on success so that the caller can tell it from a refusal.
 */
#include "game/player/values/TrapEventData.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/cells/PlainCells.h"

namespace kelvos {

ITrapEventData* SpecialAttackTrapEventData::Init(const std::string& rawData) {
    if (rawData.empty()) {
        Service::Logger->Error("All SpecialAttack Traps must list the uid of the special attack");
        return nullptr;
    }
    SpecialAttackName = CellReaders::ReadTrapEventData(rawData);
    return this;
}

ITrapEventData* TurretTrapEventData::Init(const std::string& rawData) {
    if (rawData.empty()) {
        Service::Logger->Error("All Turret Traps must list the uid of the turret and the animator name");
        return nullptr;
    }
    const std::vector<std::string> parts = Text::Split(CellReaders::ReadTrapEventData(rawData), ',');
    // The count is checked in both directions before any member is assigned, so a refused text
    // leaves the object as it was. "a,b" passes, while "a" and "a,b,c" are each refused with their
    // own message.
    if (parts.size() < 2) {
        Service::Logger->ErrorFormat(
            "Turret Trap Data must have 2 comma-delimited values for turret type and turret animator game object.  "
            "({0})",
            rawData);
        return nullptr;
    }
    if (parts.size() > 2) {
        Service::Logger->ErrorFormat(
            "Turret Trap Data must have exactly 2 values, one for turret type and one for turret animator game object. "
            " ({0})",
            rawData);
        return nullptr;
    }
    TurretUid = parts[0];
    TurretAnimatorName = parts[1];
    return this;
}

}  // namespace kelvos
