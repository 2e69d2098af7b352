#pragma once

namespace kelvos {

// What a trap does when it goes off, parsed from its record's event column.
class ITrapEventData {
public:
    virtual ~ITrapEventData() = default;

    // Answers itself, or null (with an error in the log) for a text that it cannot read.
    virtual ITrapEventData* Init(const std::string& rawData) = 0;
};

// A trap that calls in a special attack.
class SpecialAttackTrapEventData final : public Object, public virtual ITrapEventData {
public:
    std::string SpecialAttackName;

    ITrapEventData* Init(const std::string& rawData) override;
};

// A trap that unfolds into a turret.
class TurretTrapEventData final : public Object, public virtual ITrapEventData {
public:
    std::string TurretUid;
    std::string TurretAnimatorName;

    ITrapEventData* Init(const std::string& rawData) override;
};

}  // namespace kelvos
