#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class TroopTypeVO;

// Something that must hold for a trap to spring.
class TrapCondition : public Object {
public:
    virtual bool Admits(const TroopTypeVO* intruder) const = 0;
};

// How near the intruder must come, in cells.
class RadiusTrapCondition final : public TrapCondition {
public:
    explicit RadiusTrapCondition(uint32_t radius) : Radius(radius) {}
    bool Admits(const TroopTypeVO*) const override { return true; }

    uint32_t Radius;
};

// Only this type of troop.
class IntruderTypeTrapCondition final : public TrapCondition {
public:
    explicit IntruderTypeTrapCondition(TroopType intruderType) : IntruderType(intruderType) {}
    bool Admits(const TroopTypeVO* intruder) const override;

    TroopType IntruderType;
};

// No troop with one of these armours.
class ArmorNotTrapCondition final : public TrapCondition {
public:
    explicit ArmorNotTrapCondition(std::vector<ArmorType> armorTypes) : IntruderArmorTypes(std::move(armorTypes)) {}
    bool Admits(const TroopTypeVO* intruder) const override;

    std::vector<ArmorType> IntruderArmorTypes;
};

namespace TrapConditionFactory {

// Null for an unknown name, or for arguments that do not fit it.
TrapCondition* GenerateTrapCondition(const std::string& name, const std::vector<std::string>& args);

}  // namespace TrapConditionFactory

}  // namespace kelvos
