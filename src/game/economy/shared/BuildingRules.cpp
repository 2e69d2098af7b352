/*
 * Decides what may be built, upgraded, swapped, cleared, armed again and placed, from the
 * content's levels and the player's holdings, and changes neither. The store's checks build on one
 * another: MeetsRequirement compares the base with what a level names, IsUnlocked chooses between
 * that and the rewards' record, and CanConstruct, CanUpgrade and CanSwap add conditions of their
 * own. Placing is a separate path: CanPlace joins the board's edge with Overlaps, and CanPlaceAll
 * runs it on a copy in which everything has moved. A check stops at its first failure, so the
 * order of the conditions decides which reason is given.
 */
#include "game/economy/shared/BuildingRules.h"

#include "runtime/base/Containers.h"

namespace kelvos::Rules {

namespace {

// Kinds that no level can be required to have: no such building meets a requirement.
constexpr std::array NEVER_REQUIRED = {BuildingType::Invalid,   BuildingType::Any,    BuildingType::ShieldGenerator,
                                       BuildingType::Clearable, BuildingType::Rubble, BuildingType::Blocker};

// Generators and storages of different currencies are different kinds, and so are turrets of different groups.
bool IsSameKind(const BuildingLevel& building, const BuildingLevel& wanted) {
    if (building.type != wanted.type) {
        return false;
    }
    switch (wanted.type) {
        case BuildingType::Resource:
        case BuildingType::Storage:
            return building.currency == wanted.currency;
        case BuildingType::Turret:
            return building.group == wanted.group;
        default:
            return true;
    }
}

// A building that is still being built counts as none of its level.
int32_t EffectiveLevel(const HeldBuilding& building) {
    // An upgrade does not lower the level: the building goes on counting as the kind that it has
    // now.
    return building.job == BuildingJob::Construction ? 0 : building.kind->level;
}

// The store's tabs that list buildings.
constexpr std::array BUILDING_TABS = {StoreTab::Army, StoreTab::Defenses, StoreTab::Resources, StoreTab::Decorations};

// The edge of the area where buildings are laid out, in board cells from its centre.
constexpr int32_t BUILDABLE_EDGE = 21;

// Needs both the event flag and a record of the group. A record of 3 covers levels 1 to 3 and not
// 4. The test against end() must stay ahead of the read through the iterator.
bool IsRewardedUpTo(const Holdings& holdings, const BuildingLevel& level) {
    const auto rewarded = holdings.rewardedBuildingLevels.find(level.group);
    return level.unlockedByEvent && rewarded != holdings.rewardedBuildingLevels.end() &&
           rewarded->second >= level.level;
}

bool IsWallOrTrap(const BuildingLevel& kind) {
    return kind.type == BuildingType::Wall || kind.type == BuildingType::Trap;
}

// A building of two or more cells each way keeps its last row and column as a lane to walk on.
int32_t WalkableGapOf(const BuildingLevel& kind) {
    // Both sides must be longer than one cell, so a building of 3 by 1 has no lane.
    return kind.type != BuildingType::Blocker && kind.sizeX > 1 && kind.sizeZ > 1 ? 1 : 0;
}

// The place is the building's lowest corner, and its size runs upward from there. The lane may
// hang over the far edge: a building of 3 by 3 fits at 19, as 19 + 3 - 1 is 21, while a single
// cell fits at 20 at most. The sums are made in 64 bits so that a huge coordinate from a caller
// cannot overflow before it is compared.
bool IsOnTheBoard(const BuildingLevel& kind, int32_t x, int32_t z) {
    const int32_t gap = WalkableGapOf(kind);
    return x >= -BUILDABLE_EDGE && z >= -BUILDABLE_EDGE && int64_t{x} + kind.sizeX - gap <= BUILDABLE_EDGE &&
           int64_t{z} + kind.sizeZ - gap <= BUILDABLE_EDGE;
}

}  // namespace

// Compares two rectangles whose far edges are exclusive, so those that merely meet do not overlap.
// A larger building has its lane within its size, but a single cell has none and is widened to 2.
// In the same row as a building of 3 by 3 at x 2, a wall at x 1 is in the way, as 2 < 1 + 2, while
// one at x 5 is clear, as 5 < 2 + 3 fails.
bool Overlaps(const BuildingLevel& kind, int32_t x, int32_t z, const BuildingLevel& other, int32_t otherX,
              int32_t otherZ) {
    // This belongs to the pair and not to one building: the same wall measures 1 beside a trap and
    // 2 beside a turret.
    const bool mayTouch = (IsWallOrTrap(kind) && IsWallOrTrap(other)) || kind.type == BuildingType::Blocker ||
                          other.type == BuildingType::Blocker;
    const auto extent = [&](const BuildingLevel& level, bool across) {
        const bool single = level.sizeX == 1 && level.sizeZ == 1;
        return int64_t{!mayTouch && single ? 2 : (across ? level.sizeX : level.sizeZ)};
    };
    return x < otherX + extent(other, true) && otherX < x + extent(kind, true) && z < otherZ + extent(other, false) &&
           otherZ < z + extent(kind, false);
}

namespace {

const HeldBuilding* HeadquartersOf(const Holdings& holdings) {
    const auto found = std::ranges::find_if(
        holdings.buildings, [](const HeldBuilding& building) { return building.kind->type == BuildingType::HQ; });
    return found != holdings.buildings.end() ? &*found : nullptr;
}

}  // namespace

bool MeetsRequirement(const Content& content, const Holdings& holdings, std::string_view requiredUid) {
    if (requiredUid.empty()) {
        return true;
    }
    const BuildingLevel* required = content.Building(requiredUid);
    if (!required || Contains(NEVER_REQUIRED, required->type)) {
        return false;
    }
    // One building must meet the level alone: a storage of level 5 meets a required level 4 of its
    // currency, but two of level 3 do not, nor does a level 5 of another currency.
    return std::ranges::any_of(holdings.buildings, [&](const HeldBuilding& building) {
        return IsSameKind(*building.kind, *required) && EffectiveLevel(building) >= required->level;
    });
}

Verdict MeetsRequirements(const Content& content, const Holdings& holdings, const BuildingLevel& level) {
    // Where both requirements fail, the first is the one named. A level with an empty requirement
    // passes that step.
    for (const std::string* required : {&level.requirement, &level.requirement2}) {
        if (!MeetsRequirement(content, holdings, *required)) {
            return No(content.Building(*required) ? Why::RequirementMissing : Why::UnknownContent, *required);
        }
    }
    return Yes();
}

Verdict IsUnlocked(const Content& content, const Holdings& holdings, const BuildingLevel& level) {
    // For a group that events unlock, the rewards' record alone decides, and the level's
    // requirements are not read.
    if (!level.unlockedByEvent) {
        return MeetsRequirements(content, holdings, level);
    }
    return IsRewardedUpTo(holdings, level) ? Yes() : No(Why::NotUnlocked, level.uid);
}

// The pointer leads into `holdings.buildings`, so it holds only while that vector lives and is not
// resized.
const HeldBuilding* BuildingOf(const Holdings& holdings, std::string_view key) {
    const auto found =
        std::ranges::find_if(holdings.buildings, [&](const HeldBuilding& building) { return building.key == key; });
    return found != holdings.buildings.end() ? &*found : nullptr;
}

const BuildingLevel* NextLevelOf(const Content& content, const BuildingLevel& level) {
    return content.BuildingAt(level.group, level.level + 1);
}

int32_t CountOfKind(const Holdings& holdings, const BuildingLevel& kind) {
    // Unlike in NEVER_REQUIRED, the shield generator is missing here: it is counted although
    // nothing can require it.
    static constexpr std::array NEVER_COUNTED = {BuildingType::Invalid, BuildingType::Any, BuildingType::Clearable,
                                                 BuildingType::Rubble, BuildingType::Blocker};
    if (Contains(NEVER_COUNTED, kind.type)) {
        return 0;
    }
    // IsSameKind takes all traps as one kind, which suits requirements; a count has to tell their
    // groups apart, so it compares them itself.
    const bool byGroup = kind.type == BuildingType::Trap || kind.type == BuildingType::ChampionPlatform;
    return static_cast<int32_t>(std::ranges::count_if(holdings.buildings, [&](const HeldBuilding& building) {
        return byGroup ? building.kind->group == kind.group : IsSameKind(*building.kind, kind);
    }));
}

int32_t AllowanceOf(const Content& content, const Holdings& holdings, const BuildingLevel& kind, int32_t assumedLevel) {
    const BuildingLevel* first = content.FirstBuildingOf(kind.group);
    if (!first) {
        return 0;
    }
    // An assumed level stands in for a required building of any type: 5 meets a requirement of
    // level 5 without a look at the base. The default of 0 leaves every required level from 1 up
    // to the base.
    const auto isMet = [&](const std::string& uid) {
        const BuildingLevel* required = content.Building(uid);
        return uid.empty() || (required && assumedLevel >= required->level) || MeetsRequirement(content, holdings, uid);
    };
    // A group whose first level requires nothing is not searched: the limit is that of the level
    // passed in.
    if (first->requirement.empty()) {
        return kind.maxQuantity;
    }
    if (!isMet(first->requirement)) {
        return IsRewardedUpTo(holdings, kind) ? 1 : 0;
    }
    // The allowance is that of the highest level which the player could build.
    const BuildingLevel* best = first;
    // With levels 1, 2 and 3 that allow 1, 2 and 4, and only the third's requirement unmet, the
    // answer is 2. A level that fails is passed over and does not end the search, so the content's
    // levels may come in any order. The second requirement plays no part here.
    for (const BuildingLevel& level : content.buildings) {
        if (level.group == kind.group && level.level > best->level && isMet(level.requirement)) {
            best = &level;
        }
    }
    return best->maxQuantity;
}

bool IsTurretSwappingUnlocked(const Content& content, const Holdings& holdings) {
    const HeldBuilding* headquarters = HeadquartersOf(holdings);
    // Without a headquarters on the base, swapping stays locked.
    return headquarters && headquarters->kind->level >= content.turretSwapHeadquarters;
}

int32_t TurretCount(const Holdings& holdings) {
    return static_cast<int32_t>(std::ranges::count_if(
        holdings.buildings, [](const HeldBuilding& building) { return building.kind->type == BuildingType::Turret; }));
}

Verdict CanConstruct(const Content& content, const Holdings& holdings, const BuildingLevel& level) {
    if (level.faction != holdings.faction) {
        return No(Why::OtherSide, level.uid);
    }
    if (!Contains(BUILDING_TABS, level.storeTab)) {
        return No(Why::NotInStore, level.uid);
    }
    // Compares addresses, so `level` has to be the content's own entry: a copy with equal values
    // would be refused.
    if (content.FirstBuildingOf(level.group) != &level) {
        return No(Why::NotFirstLevel, level.uid);
    }
    if (Verdict unlocked = IsUnlocked(content, holdings, level); !unlocked) {
        return unlocked;
    }
    const int32_t allowance = AllowanceOf(content, holdings, level);
    const bool sharesTurretAllowance = level.storeTab == StoreTab::Decorations && level.type == BuildingType::Turret &&
                                       IsTurretSwappingUnlocked(content, holdings);
    if (CountOfKind(holdings, level) >= allowance || (sharesTurretAllowance && TurretCount(holdings) >= allowance)) {
        return No(Why::AllowanceReached, level.group);
    }
    return Yes();
}

Verdict CanUpgrade(const Content& content, const Holdings& holdings, std::string_view key) {
    const HeldBuilding* building = BuildingOf(holdings, key);
    if (!building) {
        return No(Why::NoSuchBuilding, std::string(key));
    }
    const BuildingLevel* next = NextLevelOf(content, *building->kind);
    if (!next) {
        return No(Why::TopLevel, building->kind->uid);
    }
    // The level asked about is the next one: a building of an event group at level 2 needs rewards
    // that reach 3.
    return IsUnlocked(content, holdings, *next);
}

Verdict CanSwap(const Content& content, const Holdings& holdings, std::string_view key, const BuildingLevel& into) {
    const HeldBuilding* building = BuildingOf(holdings, key);
    if (!building) {
        return No(Why::NoSuchBuilding, std::string(key));
    }
    const BuildingLevel& turret = *building->kind;
    // One reason covers all of these conditions. A turret of level 4 may become only level 4 of
    // another group, so a swap never gains or loses a level.
    if (turret.type != BuildingType::Turret || into.type != BuildingType::Turret || into.group == turret.group ||
        into.level != turret.level || !IsTurretSwappingUnlocked(content, holdings)) {
        return No(Why::NoSwap, into.uid);
    }
    // The swap page offers the kinds that the store lists, by their first level.
    const BuildingLevel* kind = content.FirstBuildingOf(into.group);
    if (into.faction != holdings.faction || kind->faction != holdings.faction) {
        return No(Why::OtherSide, into.uid);
    }
    if (kind->storeTab == StoreTab::NotInStore) {
        return No(Why::NotInStore, kind->uid);
    }
    // Unlocking is judged by the group's first level and not by `into`, whatever level the turret
    // has.
    return IsUnlocked(content, holdings, *kind);
}

Verdict CanPlace(const Holdings& holdings, const BuildingLevel& kind, int32_t x, int32_t z, std::string_view key) {
    if (!IsOnTheBoard(kind, x, z)) {
        return No(Why::OffTheBoard, kind.uid);
    }
    for (const HeldBuilding& other : holdings.buildings) {
        // The building that moves is skipped by its key, or it would collide with its own old
        // place and could not shift by a single cell.
        if (other.key != key && Overlaps(kind, x, z, *other.kind, other.x, other.z)) {
            return No(Why::Overlapping, other.key);
        }
    }
    return Yes();
}

Verdict CanJoinWarBase(const HeldBuilding& home) {
    if (home.kind->type == BuildingType::Clearable) {
        return No(Why::Scenery, home.kind->uid);
    }
    // A building that is being upgraded or swapped still joins; only construction keeps it out.
    if (home.job == BuildingJob::Construction) {
        return No(Why::UnderConstruction, home.key);
    }
    return Yes();
}

Verdict CanPlaceAll(const Holdings& holdings, const std::vector<Placement>& placements) {
    // The moves are tried on a copy, so the caller's holdings stay as they were whatever the
    // answer.
    Holdings moved = holdings;
    std::vector<Placement> changes;
    // Every move is made before any is judged. Two buildings can so trade places, where judging
    // them one by one would have the first collide with the second's old place. A single unknown
    // key refuses the whole set.
    for (const Placement& placement : placements) {
        const auto building = std::ranges::find(moved.buildings, placement.key, &HeldBuilding::key);
        if (building == moved.buildings.end()) {
            return No(Why::NoSuchBuilding, placement.key);
        }
        // One that stays where it stood is no move: a layout that the content laid out is taken as it is.
        if (building->x != placement.x || building->z != placement.z) {
            changes.push_back(placement);
        }
        building->x = placement.x;
        building->z = placement.z;
    }
    for (const Placement& placement : changes) {
        // The lookup cannot come back null, as the loop above found each of these keys in the same
        // copy.
        const BuildingLevel& kind = *BuildingOf(moved, placement.key)->kind;
        if (Verdict placed = CanPlace(moved, kind, placement.x, placement.z, placement.key); !placed) {
            return placed;
        }
    }
    return Yes();
}

Verdict CanChoosePlanet(const Content& content, std::string_view planetUid) {
    // The condition is the whole of the `||`, so an empty uid passes without a lookup.
    return planetUid.empty() || content.HasPlanet(planetUid) ? Yes() : No(Why::UnknownPlanet, std::string(planetUid));
}

Verdict CanClear(const Holdings& holdings, std::string_view key) {
    const HeldBuilding* building = BuildingOf(holdings, key);
    if (!building) {
        return No(Why::NoSuchBuilding, std::string(key));
    }
    return building->kind->type == BuildingType::Clearable ? Yes() : No(Why::NotOffered, building->kind->uid);
}

Verdict CanRearm(const Holdings& holdings, std::string_view key) {
    const HeldBuilding* building = BuildingOf(holdings, key);
    if (!building) {
        return No(Why::NoSuchBuilding, std::string(key));
    }
    // An upgrade holds the arming back, but no other job does.
    if (building->kind->type != BuildingType::Trap || building->kind->catchesCreatures || !building->spent ||
        building->job == BuildingJob::Upgrade) {
        return No(Why::NotOffered, building->kind->uid);
    }
    return Yes();
}

}  // namespace kelvos::Rules
