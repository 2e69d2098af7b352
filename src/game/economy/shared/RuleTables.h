#pragma once

#include "game/staticdata/records/RecordEnums.h"

// What the rules of a player's commands read of the content: the game builds these tables from its records and the
// local server from the sheets that it reads, so that both judge a command by the same functions (see
// BuildingRules.h and its neighbours). Nothing here knows a record, a service, an entity or a document.
namespace kelvos::Rules {

// One level of a building, as the sheet of buildings holds it.
struct BuildingLevel {
    std::string uid;
    std::string group;
    int32_t level = 0;
    // The finest form of its group, beyond the ordinary levels.
    bool isPrestige = false;
    // Neutral, or Invalid, for what belongs to no side, such as rocks.
    FactionType faction = FactionType::Invalid;
    BuildingType type = BuildingType::Invalid;
    BuildingSubType subType = BuildingSubType::None;
    CurrencyType currency = CurrencyType::None;
    StoreTab storeTab = StoreTab::NotInStore;
    // How many of its group a base may hold once what this level requires stands.
    int32_t maxQuantity = 0;
    // The uids of the buildings that this level needs; empty for none.
    std::string requirement;
    std::string requirement2;
    // The group is unlocked by an event's reward instead of its requirement.
    bool unlockedByEvent = false;
    // The cells that it covers on the board, across and down.
    int32_t sizeX = 1;
    int32_t sizeZ = 1;
    // Of a champion's platform, the uid of the champion that it holds; empty for other buildings.
    std::string champion;
    // What it holds: of a storage its currency, of a housing its units' room.
    int32_t storage = 0;
    // A trap that catches a creature, which the capture arms again, where any other trap is rearmed.
    bool catchesCreatures = false;
};

// One level of a troop, a hero, a champion, a creature or a starship.
struct UnitLevel {
    std::string uid;
    std::string group;
    int32_t level = 0;
    bool isPrestige = false;
    FactionType faction = FactionType::Invalid;
    // Invalid for a starship.
    TroopType type = TroopType::Invalid;
    bool isStarship = false;
    int32_t size = 0;
    // The building that the level needs to be trained or researched; empty for none.
    std::string requirement;
    bool unlockedByEvent = false;
    // The shards that reach this level, for a unit that shards research; empty and 0 for the others.
    std::string shardUid;
    int32_t shards = 0;
    // A troop that the content keeps from being given to a squad mate.
    bool preventsDonation = false;
};

// One level of a piece of equipment.
struct EquipmentLevel {
    std::string uid;
    std::string group;
    int32_t level = 0;
    FactionType faction = FactionType::Invalid;
    // The room that it takes in the armory while active.
    int32_t size = 0;
    // The planets where a base may have it active.
    std::vector<std::string> planets;
    std::string requirement;
    int32_t shards = 0;
};

// A targeted offer, as the sheet of offers holds it.
struct TargetedOffer {
    std::string uid;
    // In seconds since 1970, UTC, as the records hold them in 32 bits: offered from `start` until before `end`, an
    // empty cell leaving its side open as far as the 32 bits reach.
    int64_t start = 0;
    int64_t end = 0;
    // The seconds that it lasts from its trigger.
    int64_t duration = 0;
};

// The content's tables, each in the content's order, so that a first match or a tie falls alike on both sides.
class Content {
public:
    // Looks the rows up by uid from then on: called once the tables are filled.
    void Index();

    // Null for a uid that the content lacks.
    const BuildingLevel* Building(std::string_view uid) const;
    const UnitLevel* Unit(std::string_view uid) const;
    const EquipmentLevel* Equipment(std::string_view uid) const;
    const TargetedOffer* Offer(std::string_view uid) const;
    // Null for a level that the group lacks.
    const BuildingLevel* BuildingAt(std::string_view group, int32_t level) const;
    // The lowest level of a group, which a new one starts at; null for a group that the content lacks.
    const BuildingLevel* FirstBuildingOf(std::string_view group) const;
    const EquipmentLevel* EquipmentAt(std::string_view group, int32_t level) const;
    const UnitLevel* UnitAt(std::string_view group, int32_t level) const;
    // The lowest level of a unit's group; null for a group that the content lacks.
    const UnitLevel* FirstUnitOf(std::string_view group) const;
    bool HasPlanet(std::string_view uid) const;

    std::vector<BuildingLevel> buildings;
    std::vector<UnitLevel> units;
    std::vector<EquipmentLevel> equipment;
    // Only those whose dates can be read: one with a malformed date is no offer.
    std::vector<TargetedOffer> offers;
    // The uids of the planets that players may go to.
    std::vector<std::string> planets;
    // The level of the headquarters from which a turret may become another kind of turret, and all kinds of turret
    // share one allowance.
    int32_t turretSwapHeadquarters = 0;
    // The stars that a move to another planet needs and what each star missing costs in crystals, by the highest
    // headquarters level: entry i is for level i + 1. Both are empty where the content's tables are unreadable.
    std::vector<int32_t> relocationStars;
    std::vector<int32_t> crystalsPerRelocationStar;
    // The level of the headquarters from which the player may make his account's second identity, of the other side.
    int32_t secondIdentityHeadquarters = 0;
    // The level of the headquarters from which the night's raids come to a base that has a scout tower.
    int32_t raidsHeadquarters = 0;

private:
    std::map<std::string, size_t, std::less<>> buildingAt;
    std::map<std::string, size_t, std::less<>> unitAt;
    std::map<std::string, size_t, std::less<>> equipmentAt;
    std::map<std::string, size_t, std::less<>> offerAt;
};

}  // namespace kelvos::Rules
