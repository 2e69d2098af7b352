#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player may do with his buildings. The game's screens offer what these allow, and the local server takes
// what they allow and refuses the rest.
namespace kelvos::Rules {

// Whether the base holds what a requirement names: a building of its type at its level or above that is not being
// built, of its currency for generators and storages and of its group for turrets. An empty uid is met; a uid that
// the content lacks, or a kind that nothing can require (any building, a shield, a clearable), never is.
bool MeetsRequirement(const Content& content, const Holdings& holdings, std::string_view requiredUid);

// Whether the base meets both requirements of a level; says which is missing.
Verdict MeetsRequirements(const Content& content, const Holdings& holdings, const BuildingLevel& level);

// Whether the player may have a level of a building: one of a group that only events unlock once rewards have given
// it that level or a higher one, any other once the base meets both of its requirements. Says which is missing.
Verdict IsUnlocked(const Content& content, const Holdings& holdings, const BuildingLevel& level);

// The building of a key; null for none.
const HeldBuilding* BuildingOf(const Holdings& holdings, std::string_view key);
// The level after a building's own; null at the top of its group.
const BuildingLevel* NextLevelOf(const Content& content, const BuildingLevel& level);

// How many buildings of a level's kind the base holds, those being built or changed included: of one currency for
// generators and storages, of one group for turrets, traps and champion platforms, all of the type for the rest, and
// none of rubble or of kinds that are never counted.
int32_t CountOfKind(const Holdings& holdings, const BuildingLevel& kind);
// How many of a group the base may hold, as the store allows them: as many as the highest level whose required
// building stands allows, none while the first level's does not (one if a reward has unlocked the group), and as if
// the required building stood at `assumedLevel` where that is higher.
int32_t AllowanceOf(const Content& content, const Holdings& holdings, const BuildingLevel& kind,
                    int32_t assumedLevel = 0);
// Once the headquarters reaches the content's level for it, a turret may become another kind, and every kind of turret
// counts on one allowance.
bool IsTurretSwappingUnlocked(const Content& content, const Holdings& holdings);
int32_t TurretCount(const Holdings& holdings);

// Whether the store lets the player buy a new building of this level: of his side, on a tab of the store, the first
// level of its group, unlocked, and within the allowance, which all kinds of turret share once swapping is unlocked.
Verdict CanConstruct(const Content& content, const Holdings& holdings, const BuildingLevel& level);
// Whether a building may go up to its next level: there is one, and it is unlocked.
Verdict CanUpgrade(const Content& content, const Holdings& holdings, std::string_view key);
// Whether a turret may become another kind of turret of the player's side, at its own level, once swapping is
// unlocked and the kind is.
Verdict CanSwap(const Content& content, const Holdings& holdings, std::string_view key, const BuildingLevel& into);

// Whether a building may be cleared away: one that the base holds, of a kind that the content makes clearable, such
// as a rock or a tree.
Verdict CanClear(const Holdings& holdings, std::string_view key);

// Whether a trap may be armed again, as the game offers it: one that the base holds, that has gone off, that is not
// being upgraded, and that catches no creature, which its capture arms again.
Verdict CanRearm(const Holdings& holdings, std::string_view key);

// Whether two buildings at these places are in each other's way: walls and traps may touch each other, but beside
// anything else a building of a single cell needs a lane too, and nothing needs one beside a blocker.
bool Overlaps(const BuildingLevel& kind, int32_t x, int32_t z, const BuildingLevel& other, int32_t otherX,
              int32_t otherZ);

// Where on the board a building may stand: within the area where buildings are laid out, and clear of every other
// building, walls and traps touching each other but anything else of one cell keeping a lane beside it. `key` names
// the building that moves there, whose old place is free; empty for a new one.
Verdict CanPlace(const Holdings& holdings, const BuildingLevel& kind, int32_t x, int32_t z, std::string_view key = {});
// The same for several buildings moved at once, each judged where the others go.
struct Placement {
    std::string key;
    int32_t x = 0;
    int32_t z = 0;
};
Verdict CanPlaceAll(const Holdings& holdings, const std::vector<Placement>& placements);

// Whether a building of the home base that the war base lacks joins it, to be placed there: one that stands built,
// and neither one still being built nor the content's clearable scenery.
Verdict CanJoinWarBase(const HeldBuilding& home);

// A planet that a navigation center opens: one that players may go to, or none.
Verdict CanChoosePlanet(const Content& content, std::string_view planetUid);

}  // namespace kelvos::Rules
