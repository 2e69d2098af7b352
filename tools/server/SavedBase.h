#pragma once

#include "server/RuleBook.h"

namespace kelvos::server {

constexpr const char* LOOT_CURRENCIES[] = {"credits", "materials", "contraband"};

// The buildings, currencies and units in a player's "playerModel", which it reads and changes in place.
class SavedBase {
public:
    SavedBase(Document& model, const RuleBook& rules) : model(model), rules(rules) {}

    Document& Buildings() { return model["map"]["buildings"]; }
    // The buildings of the kinds that the content has. A stored building of a kind that an update took away is passed
    // by, as the game passes it by, and stays stored for a content that has it again.
    auto KnownBuildings() {
        return std::views::filter(Buildings(), [this](const Document& building) { return IsKnown(building); });
    }
    // "bld_9 (uid)" for each building that KnownBuildings leaves out.
    std::vector<std::string> PassedByBuildings();
    // Refuses a key that is not on the map. The reference lasts until a building is added or removed.
    Document& BuildingAt(const std::string& key);
    const BuildingRule& RuleOf(const Document& building) const;
    // Gives it the next key, as the client has done.
    Document& AddBuilding(const BuildingRule& rule, int64_t x, int64_t z);
    void RemoveBuilding(const std::string& key);
    int64_t HeadquartersLevel();

    // Currencies, and the workers.
    int64_t Amount(const std::string& item);
    void SetAmount(const std::string& item, int64_t amount);
    void AddAmount(const std::string& item, int64_t delta) { SetAmount(item, Amount(item) + delta); }
    // Adds as much as the storages hold, and answers with the rest.
    int64_t Store(const std::string& currency, int64_t amount);
    // What the storages of a currency can take, never below nothing.
    int64_t RoomFor(const std::string& currency) {
        return std::max<int64_t>(0, CapacityFor(currency) - Amount(currency));
    }
    void Collect(Document& generator, int64_t time);

    // With `taken` more of the unit's housing counted as taken.
    bool HasRoomFor(const UnitRule& unit, int64_t taken = 0);
    // The room for active equipment, from the armories standing now, as the game works it out whenever one is built
    // or upgraded: never the room saved at the last login.
    int64_t ArmoryCapacity();
    // At the level that the player has researched.
    void AddUnit(const UnitRule& ordered);
    // Of the unit's own level, such as units that come back as they went out.
    void AddUnits(const UnitRule& unit, int64_t count);
    // A reward's unit, at the level that the reward names, as the client grants it; a champion stands again.
    void AddNamedUnit(const UnitRule& unit);
    // A sample taken out of the prizes, of the unit's group: at the level of the best building that trains its kind,
    // or the level researched where that is higher, and at most the group's last level.
    void AddSample(const UnitRule& anyLevel);
    // Of the unit's own level if he has one, else of another level of its group; false if he has none of any.
    bool TakeUnit(const UnitRule& unit);
    void SetChampionAlive(const std::string& uid, bool isAlive);
    // A champion leaves his platform while it is upgraded, and comes back to it unless he had fallen.
    void SendChampionAway(const std::string& uid);
    void BringChampionBack(const std::string& uid);
    // A champion comes with its platform, and goes up a level with it, standing or fallen as he was.
    void ReplaceChampion(const std::string& oldUid, const std::string& newUid);

    void FinishResearch(const UnitRule& unit);
    void FinishResearch(const EquipmentRule& equipment);
    int64_t ResearchedLevel(const std::string& kind, const std::string& group);

    // Once; nothing for an empty uid.
    void UnlockPlanet(const std::string& planetUid);

    // What a creature trap holds; made when it is first asked for.
    Document& CreatureIn(const std::string& trapKey);

    // The client works these out again from its buildings, but goes by the saved ones until they have loaded.
    void UpdateCapacities();

    Document& model;
    const RuleBook& rules;

private:
    bool IsKnown(const Document& building) const;
    Document& Item(const std::string& item) { return model["inventory"]["storage"][item]; }
    Document& UnitsIn(const Housing& housing) { return model["inventory"]["subStorage"][housing.storage]["storage"]; }
    bool IsUnderConstruction(const Document& building);
    // 1 without such a building.
    int64_t HighestLevelOf(BuildingType buildingType);
    int64_t TotalStorage(BuildingType buildingType, const std::string& currency, const std::string& fallbackConstant);
    // Reputation is held in the squad building's room, the other currencies in their storages.
    int64_t CapacityFor(const std::string& currency);
    int64_t CapacityFor(const Housing& housing);
    int64_t ReputationCapacity();
};

// Removes the items of an array for which `matches` holds.
template <class Predicate>
void EraseItems(Document& array, Predicate matches) {
    std::erase_if(array.get_ref<Document::array_t&>(), matches);
}

}  // namespace kelvos::server
