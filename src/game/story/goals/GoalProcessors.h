/*
 * Declares the processors that turn game events into progress on story goals. Each class takes a
 * goal's static record and a parent manager through the same constructor shape and does its work
 * in OnEvent, so once it is made it can be handled as a BaseGoalProcessor. They differ in the
 * filter that they carry: none, a type, or the id of a single record. A filter by type or id
 * starts out unset, apart from the loot type, which starts at credits.
 */
#pragma once

#include "game/economy/contracts/Contract.h"
#include "game/story/goals/BaseGoalProcessor.h"

// One processor for each type of goal. Each watches a few events, filters them against its goal and
// reports an amount: housing size where a goal counts troops by size, 1 where it counts units.
namespace kelvos {

// Filters by a plain int32_t rather than an enum, so the compiler does not hold itemType to the
// three constants below.
class LootGoalProcessor final : public BaseGoalProcessor {
public:
    static constexpr int32_t CREDITS = 0;
    static constexpr int32_t MATERIAL = 1;
    static constexpr int32_t CONTRABAND = 2;

    LootGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Starts at CREDITS, which is 0, so a processor whose type was never set cannot be told from
    // one that was set to credits.
    int32_t itemType = CREDITS;
};

// Holds no field to match against. The static check depends on the building's type alone, so it
// can be called without a processor.
class DestroyBuildingGoalProcessor final : public BaseGoalProcessor {
public:
    DestroyBuildingGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Walls, rubble, clearables, blockers and traps are not buildings that a goal counts.
    static bool IsBuildingTypeValid(BuildingType type);
};

class DestroyBuildingTypeGoalProcessor final : public BaseGoalProcessor {
public:
    DestroyBuildingTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Invalid marks that no type has been set yet.
    BuildingType buildingType = BuildingType::Invalid;
};

class DestroyBuildingIdGoalProcessor final : public BaseGoalProcessor {
public:
    DestroyBuildingIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // The optional keeps a missing id apart from an empty string. Test it before dereferencing,
    // since reading an empty optional through * is undefined.
    std::optional<std::string> buildingID;
};

class DeployTroopGoalProcessor final : public BaseGoalProcessor {
public:
    DeployTroopGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Filters by TroopType, as the donation goal by type does, whereas the training goal by type uses
// DeliveryType.
class DeployTroopTypeGoalProcessor final : public BaseGoalProcessor {
public:
    DeployTroopTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    TroopType troopType = TroopType::Invalid;
};

class DeployTroopIdGoalProcessor final : public BaseGoalProcessor {
public:
    DeployTroopIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // An unset id equals no string, not even an empty one, so a direct comparison with a troop's
    // id is false until an id is set.
    std::optional<std::string> troopId;
};

class TrainTroopGoalProcessor final : public BaseGoalProcessor {
public:
    TrainTroopGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

class TrainTroopTypeGoalProcessor final : public BaseGoalProcessor {
public:
    TrainTroopTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // This is a DeliveryType and not a TroopType, so a filter value taken from a deployment or
    // donation goal does not fit here without a conversion.
    kelvos::DeliveryType deliveryType = kelvos::DeliveryType::Invalid;
};

class TrainTroopIdGoalProcessor final : public BaseGoalProcessor {
public:
    TrainTroopIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    std::optional<std::string> troopId;
};

class ReceiveSquadUnitGoalProcessor final : public BaseGoalProcessor {
public:
    ReceiveSquadUnitGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Has no id to tell one special attack from another; the class after it carries that id.
class DeploySpecialAttackGoalProcessor final : public BaseGoalProcessor {
public:
    DeploySpecialAttackGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

class DeploySpecialAttackIdGoalProcessor final : public BaseGoalProcessor {
public:
    DeploySpecialAttackIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    std::optional<std::string> specialAttackID;
};

// Starships are trained at home, so no battle decides whether they count.
class TrainSpecialAttackGoalProcessor final : public BaseGoalProcessor {
public:
    TrainSpecialAttackGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

class TrainSpecialAttackIdGoalProcessor final : public BaseGoalProcessor {
public:
    TrainSpecialAttackIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    std::optional<std::string> specialAttackID;
};

class DonateTroopTypeGoalProcessor final : public BaseGoalProcessor {
public:
    DonateTroopTypeGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    TroopType troopType = TroopType::Invalid;
};

class DonateTroopIdGoalProcessor final : public BaseGoalProcessor {
public:
    DonateTroopIdGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    std::optional<std::string> troopId;
};

class DonateTroopGoalProcessor final : public BaseGoalProcessor {
public:
    DonateTroopGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Pays the points of the current episode's scale for wins, raids, objectives and tournament tiers.
class EpisodePointGoalProcessor final : public BaseGoalProcessor {
public:
    // A C string, so compare its content: == between two const char pointers compares addresses.
    static constexpr const char* EPISODE_POINT_TYPE = "EpisodePoint";

    EpisodePointGoalProcessor(StaticRecord* vo, AbstractGoalManager* parent);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Takes the index apart from the event, so different events can share this step and vary in
    // the index that they pass.
    void RewardEpisodePointsForEvent(EventId id, int32_t pointIndex);
};

}  // namespace kelvos
