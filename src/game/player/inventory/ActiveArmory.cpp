/*
 * Fills both armory models from JSON; an equipment array replaces the held list whole, and a value
 * of another kind leaves it alone.
 */
#include "game/player/inventory/ActiveArmory.h"

#include "game/staticdata/json/Json.h"

namespace kelvos {

void ActiveArmory::FromObject(const Json& obj) {
    if (const Json& equipment = obj["equipment"]; equipment.IsArray()) {
        Equipment = equipment.ToStrings();
    }
    obj.Read("capacity", MaxCapacity);
}

void ArmoryInfo::FromObject(const Json& obj) {
    obj.Read("firstCratePurchased", FirstCratePurchased);
}

}  // namespace kelvos
