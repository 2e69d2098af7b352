/*
 * Turns a condition's name and text arguments into an object whose Admits method tests an
 * intruder's troop type.
 */
#include "game/combat/traps/TrapCondition.h"

#include "game/core/utils/StringUtils.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

bool IntruderTypeTrapCondition::Admits(const TroopTypeVO* intruder) const {
    return intruder->Type() == IntruderType;
}

bool ArmorNotTrapCondition::Admits(const TroopTypeVO* intruder) const {
    return !Contains(IntruderArmorTypes, intruder->ArmorType());
}

TrapCondition* TrapConditionFactory::GenerateTrapCondition(const std::string& name,
                                                           const std::vector<std::string>& args) {
    if (name == "radius" && !args.empty()) {
        const std::optional<uint32_t> radius = ParseUInt(args[0]);
        // This tests whether the parse succeeded, not the number: "0" gives a condition with
        // radius 0, and text that is no number gives null.
        return radius ? New<RadiusTrapCondition>(*radius) : nullptr;
    }
    if (name == "intrudertype" && !args.empty()) {
        return New<IntruderTypeTrapCondition>(StringUtils::ParseEnum<TroopType>(args[0]));
    }
    // No argument is required here, unlike above: an empty list excludes no armour, so such a
    // condition admits every intruder.
    if (name == "armornot") {
        std::vector<ArmorType> armorTypes;
        for (const std::string& arg : args) {
            armorTypes.push_back(StringUtils::ParseEnum<ArmorType>(arg));
        }
        return New<ArmorNotTrapCondition>(std::move(armorTypes));
    }
    return nullptr;
}

}  // namespace kelvos
