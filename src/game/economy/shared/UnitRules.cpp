#include "game/economy/shared/UnitRules.h"

#include "game/economy/shared/BuildingRules.h"

namespace kelvos::Rules {

namespace {

const std::map<std::string, int32_t, std::less<>>& LevelsOf(const Holdings& holdings, const UnitLevel& unit) {
    return unit.isStarship ? holdings.starshipLevels : holdings.troopLevels;
}

Verdict MeetsUnitRequirement(const Content& content, const Holdings& holdings, const UnitLevel& unit) {
    if (MeetsRequirement(content, holdings, unit.requirement)) {
        return Yes();
    }
    return No(content.Building(unit.requirement) ? Why::RequirementMissing : Why::UnknownContent, unit.requirement);
}

}  // namespace

int32_t HeldUnitLevel(const Holdings& holdings, const UnitLevel& unit) {
    const auto& levels = LevelsOf(holdings, unit);
    const auto held = levels.find(unit.group);
    return held != levels.end() ? held->second : 1;
}

Verdict IsOwnSide(const Holdings& holdings, const UnitLevel& unit) {
    return unit.faction == holdings.faction ? Yes() : No(Why::OtherSide, unit.uid);
}

Verdict CanResearchUnit(const Content& content, const Holdings& holdings, const UnitLevel& level) {
    if (Verdict side = IsOwnSide(holdings, level); !side) {
        return side;
    }
    const int32_t held = HeldUnitLevel(holdings, level);
    const UnitLevel* current = content.UnitAt(level.group, held);
    if (!current || level.level != held + 1) {
        return No(Why::NotNextLevel, level.uid);
    }
    // A group that an event or its shards unlock is researched once it is had at all.
    if (level.unlockedByEvent && !LevelsOf(holdings, level).contains(level.group)) {
        return No(Why::NotUnlocked, level.group);
    }
    if (!level.shardUid.empty() && holdings.ShardsOf(level.shardUid) < level.shards) {
        return No(Why::ShardsMissing, level.shardUid);
    }
    if (Verdict met = MeetsUnitRequirement(content, holdings, *current); !met) {
        return met;
    }
    return MeetsUnitRequirement(content, holdings, level);
}

}  // namespace kelvos::Rules
