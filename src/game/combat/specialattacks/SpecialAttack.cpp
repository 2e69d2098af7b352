/*
 * Builds a special attack from its record and target cell, and keeps the stacked buffs that change
 * its damage.
 */
#include "game/combat/specialattacks/SpecialAttack.h"

#include "game/economy/rules/Units.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"

namespace kelvos {

SpecialAttack::SpecialAttack(SpecialAttackTypeVO* type, kelvos::TeamType teamType, IntPosition boardPosition,
                             bool playerDeployed)
    : VO(type),
      TeamType(teamType),
      PlayerDeployed(playerDeployed),
      TargetBoardX(boardPosition.x),
      TargetBoardZ(boardPosition.z),
      TargetWorldPos(Units::BoardToWorldVec(boardPosition)),
      LinkedUnit(type->LinkedUnit()) {}

// Entries are matched by buff id, not by record. A higher level upgrades the entry before the
// stack is added; a lower one adds its stack and leaves the entry's type alone. A new entry has
// the same level as its type, so it skips the upgrade and goes straight to its first stack.
void SpecialAttack::AddAppliedBuff(BuffTypeVO* type, BuffVisualPriority priority) {
    const int32_t index = FindSpecialAttackBuff(type->BuffID());
    if (index < 0) {
        SpecialAttackBuffs.emplace_back(
            New<Buff>(type, static_cast<int32_t>(ArmorType::FlierVehicle), static_cast<int32_t>(priority)));
    }
    Buff* buff = index < 0 ? SpecialAttackBuffs.back() : SpecialAttackBuffs[index];
    if (type->Lvl() > buff->BuffType->Lvl()) {
        buff->UpgradeBuff(type);
    }
    buff->AddStack();
}

// Each buff works on the value that the one before it left, so the order of the list can change
// the result.
void SpecialAttack::ApplySpecialAttackBuffs(int32_t& value) const {
    for (const Buff* buff : SpecialAttackBuffs) {
        buff->ApplyStacks(value, value);
    }
}

int32_t SpecialAttack::FindSpecialAttackBuff(const std::string& buffId) const {
    const auto found =
        std::ranges::find_if(SpecialAttackBuffs, [&](const Buff* buff) { return buff->BuffType->BuffID() == buffId; });
    return found == SpecialAttackBuffs.end() ? -1 : static_cast<int32_t>(found - SpecialAttackBuffs.begin());
}

}  // namespace kelvos
