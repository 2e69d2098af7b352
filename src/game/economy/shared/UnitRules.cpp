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

int32_t HeldLevel(const Holdings& holdings, const UnitLevel& unit);

// The level that the player trains or captures of a unit's group: the one that he has, or, at a building that is no
// prestige one, the highest ordinary level once he has the prestige one, as the game's cards offer them.
bool IsOfferedLevel(const Content& content, const Holdings& holdings, const UnitLevel& unit,
                    const BuildingLevel& building) {
    const int32_t held = HeldLevel(holdings, unit);
    if (unit.level == held) {
        return !unit.isPrestige || building.isPrestige;
    }
    int32_t highestOrdinary = 0;
    bool heldPrestige = false;
    for (const UnitLevel& level : content.units) {
        if (level.group == unit.group) {
            heldPrestige = heldPrestige || (level.isPrestige && level.level == held);
            highestOrdinary = level.isPrestige ? highestOrdinary : std::max(highestOrdinary, level.level);
        }
    }
    return !building.isPrestige && heldPrestige && unit.level == highestOrdinary;
}

int32_t HeldLevel(const Holdings& holdings, const UnitLevel& unit) {
    const auto& levels = LevelsOf(holdings, unit);
    const auto held = levels.find(unit.group);
    return held != levels.end() ? held->second : 1;
}

// A unit that only an event unlocks once a reward or its shards have given its group that level or a higher one, any
// other once the base meets what the level requires.
Verdict IsUnitUnlocked(const Content& content, const Holdings& holdings, const UnitLevel& unit) {
    if (unit.unlockedByEvent) {
        const auto& levels = LevelsOf(holdings, unit);
        const auto held = levels.find(unit.group);
        return held != levels.end() && held->second >= unit.level ? Yes() : No(Why::NotUnlocked, unit.uid);
    }
    return MeetsUnitRequirement(content, holdings, unit);
}

}  // namespace

int32_t HeldUnitLevel(const Holdings& holdings, const UnitLevel& unit) {
    return HeldLevel(holdings, unit);
}

Verdict IsOwnSide(const Holdings& holdings, const UnitLevel& unit) {
    return unit.faction == holdings.faction ? Yes() : No(Why::OtherSide, unit.uid);
}

Verdict CanGive(const Holdings& holdings, const UnitLevel& troop) {
    if (Verdict side = IsOwnSide(holdings, troop); !side) {
        return side;
    }
    return troop.preventsDonation ? No(Why::NotOffered, troop.uid) : Yes();
}

Verdict CanTrain(const Content& content, const Holdings& holdings, const UnitLevel& unit,
                 const BuildingLevel& trainer) {
    if (Verdict side = IsOwnSide(holdings, unit); !side) {
        return side;
    }
    if (unit.type == TroopType::Champion) {
        return Yes();
    }
    if (!IsOfferedLevel(content, holdings, unit, trainer)) {
        return No(Why::NotOffered, unit.uid);
    }
    const UnitLevel* first = content.FirstUnitOf(unit.group);
    const BuildingLevel* required = unit.requirement.empty() || !first ? nullptr : content.Building(first->requirement);
    if (required && (required->type != trainer.type || required->level > trainer.level)) {
        return No(Why::NotOffered, unit.uid);
    }
    return IsUnitUnlocked(content, holdings, unit);
}

Verdict CanCapture(const Content& content, const Holdings& holdings, const UnitLevel& creature,
                   const BuildingLevel& trap) {
    if (creature.type != TroopType::Creature) {
        return No(Why::NotOffered, creature.uid);
    }
    if (Verdict side = IsOwnSide(holdings, creature); !side) {
        return side;
    }
    if (!IsOfferedLevel(content, holdings, creature, trap)) {
        return No(Why::NotOffered, creature.uid);
    }
    return IsUnitUnlocked(content, holdings, creature);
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
