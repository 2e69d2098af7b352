/*
 * Checks a piece of equipment against the content and the player's holdings, and changes neither.
 * Both verdicts test their conditions in order and return at the first that fails, so the caller
 * learns one reason and not a list. Research judges a level that the caller passes in, while
 * activation finds the held level itself through HeldEquipment.
 */
#include "game/economy/shared/ArmoryRules.h"

#include "game/economy/shared/BuildingRules.h"
#include "runtime/base/Containers.h"

namespace kelvos::Rules {

const EquipmentLevel* HeldEquipment(const Content& content, const Holdings& holdings, std::string_view group) {
    const auto held = holdings.equipmentLevels.find(group);
    return held != holdings.equipmentLevels.end() ? content.EquipmentAt(group, held->second) : nullptr;
}

Verdict CanResearchEquipment(const Content& content, const Holdings& holdings, const EquipmentLevel& level) {
    if (level.faction != holdings.faction) {
        return No(Why::OtherSide, level.uid);
    }
    const auto held = holdings.equipmentLevels.find(level.group);
    if (held == holdings.equipmentLevels.end()) {
        return No(Why::NotOwned, level.group);
    }
    // A piece held at level 3 may go to level 4 alone: 3 is refused here just as 5 is.
    if (level.level != held->second + 1) {
        return No(Why::NotNextLevel, level.uid);
    }
    if (holdings.ShardsOf(level.group) < level.shards) {
        return No(Why::ShardsMissing, level.group);
    }
    if (!MeetsRequirement(content, holdings, level.requirement)) {
        // MeetsRequirement fails for a uid that the content lacks too, so a second lookup tells
        // that case from a building that the base has yet to raise.
        return No(content.Building(level.requirement) ? Why::RequirementMissing : Why::UnknownContent,
                  level.requirement);
    }
    return Yes();
}

Verdict CanActivateEquipment(const Content& content, const Holdings& holdings, std::string_view group) {
    const EquipmentLevel* level = HeldEquipment(content, holdings, group);
    if (!level) {
        return No(Why::NotOwned, std::string(group));
    }
    // At its level, or at one before a research that has ended.
    if (std::ranges::any_of(holdings.activeEquipment, [&](const std::string& uid) {
            const EquipmentLevel* active = content.Equipment(uid);
            return active && active->group == level->group;
        })) {
        // This comes before the checks of planet and room, or a piece that is on would have its
        // own size counted twice.
        return Yes();
    }
    if (!Contains(level->planets, holdings.planet)) {
        return No(Why::WrongPlanet, level->uid);
    }
    int32_t used = 0;
    for (const std::string& uid : holdings.activeEquipment) {
        const EquipmentLevel* active = content.Equipment(uid);
        // A uid that the content lacks takes no room.
        used += active ? active->size : 0;
    }
    // With 5 used and a size of 3, a capacity of 8 is just enough and 7 is not.
    if (used + level->size > holdings.armoryCapacity) {
        return No(Why::NoRoom, level->uid);
    }
    return Yes();
}

}  // namespace kelvos::Rules
