/*
 * Reads and changes one player's saved document in place, with the rule book giving the level,
 * size and storage behind each uid that the document holds. Buildings decide capacities,
 * capacities decide what Store and HasRoomFor let in, and research decides which level of a unit
 * is delivered. Adding or removing a building does not touch the capacities written in the
 * document; UpdateCapacities must run afterwards to renew them. A request that cannot be met
 * throws a Refusal.
 */
#include "server/SavedBase.h"

#include "game/economy/shared/HousingRules.h"
#include "server/PerkActions.h"
#include "server/SharedRules.h"

namespace kelvos::server {

namespace {

constexpr int64_t UNLIMITED_CAPACITY = -1;

}  // namespace

// The reference points into the map's array, so adding or removing a building may leave it
// dangling.
Document& SavedBase::BuildingAt(const std::string& key) {
    for (Document& building : Buildings()) {
        if (building["key"] == key) {
            return building;
        }
    }
    throw Refusal("there is no building " + key);
}

// Refuses a building whose uid the content lacks, where IsKnown only answers false. Ask IsKnown
// first when walking buildings that may be unknown.
const BuildingRule& SavedBase::RuleOf(const Document& building) const {
    return rules.buildings.Get(TextIn(building, "uid"));
}

bool SavedBase::IsKnown(const Document& building) const {
    return rules.buildings.TryGet(OptionalTextIn(building, "uid")) != nullptr;
}

// Names the buildings that the content does not know, as key and uid. They stay in the document.
std::vector<std::string> SavedBase::PassedByBuildings() {
    std::vector<std::string> passedBy;
    for (const Document& building : Buildings()) {
        if (!IsKnown(building)) {
            passedBy.push_back(
                fmt::format("{} ({})", OptionalTextIn(building, "key"), OptionalTextIn(building, "uid")));
        }
    }
    return passedBy;
}

// An empty uid, or a planet that is already unlocked, changes nothing, so the list gains no
// duplicates.
void SavedBase::UnlockPlanet(const std::string& planetUid) {
    Document& planets = model["unlockedPlanets"];
    if (!planetUid.empty() && std::ranges::find(planets, Document(planetUid)) == planets.end()) {
        planets.push_back(planetUid);
    }
}

Document& SavedBase::AddBuilding(const BuildingRule& rule, int64_t x, int64_t z) {
    // The counter only goes up here, so the key of a removed building is not given out again. With
    // "next" at 12 the building becomes bld_12 and "next" becomes 13.
    const int64_t number = NumberIn(model["map"], "next");
    model["map"]["next"] = number + 1;
    // For a trap, a currentStorage of 1 means armed. One that needs a creature starts at 0, as
    // does every other building.
    const bool isArmed = rule.type == BuildingType::Trap && rule.creatureCarrier.empty();
    return Buildings().emplace_back(Document{
        {"key", fmt::format("bld_{}", number)},
        {"uid", rule.uid},
        {"x", x},
        {"z", z},
        {"lastCollectTime", 0},
        {"currentStorage", isArmed ? 1 : 0},
    });
}

// Only the map's entry goes. Contracts and creature records that name the key are left to the
// caller.
void SavedBase::RemoveBuilding(const std::string& key) {
    EraseItems(Buildings(), [&](const Document& building) { return building.at("key") == key; });
}

// The first headquarters on the map decides; a map without one counts as level 1.
int64_t SavedBase::HeadquartersLevel() {
    for (const Document& building : KnownBuildings()) {
        if (const BuildingRule& rule = RuleOf(building); rule.type == BuildingType::HQ) {
            return rule.level;
        }
    }
    return 1;
}

int64_t SavedBase::Amount(const std::string& item) {
    return NumberIn(Item(item), "amount");
}

void SavedBase::SetAmount(const std::string& item, int64_t amount) {
    // Checked before the write, so a refused amount leaves the old one standing. The largest that
    // passes is 2147483647.
    if (!std::in_range<int32_t>(amount)) {
        throw Refusal("too many " + item);
    }
    Item(item)["amount"] = amount;
}

// Returns what found no room, which the caller must keep or drop. Of 500 with room for 300, 300
// are stored and 200 come back.
int64_t SavedBase::Store(const std::string& currency, int64_t amount) {
    // A storage that is overfull already takes nothing, and loses nothing either.
    const int64_t stored = std::min(amount, RoomFor(currency));
    AddAmount(currency, stored);
    return amount - stored;
}

void SavedBase::Collect(Document& generator, int64_t time) {
    const BuildingRule& rule = RuleOf(generator);
    if (rule.type != BuildingType::Resource) {
        throw Refusal(rule.uid + " is no generator");
    }
    int64_t left = 0;
    if (const int64_t elapsed = time - generator.value("lastCollectTime", int64_t{0}); elapsed >= 0) {
        const Document& perks = MemberOf(MemberOf(model, "perksInfo"), "perks");
        const int64_t made = perk_actions::GeneratorYield(rules, rule, MemberOf(perks, "activatedPerks"),
                                                          generator.value("lastCollectTime", int64_t{0}), time);
        // The generator's own storage caps what is offered, and what the player has no room for
        // stays in the generator. With a storage of 1000, 100 waiting and 1200 made, 1000 are
        // offered; if 600 fit, 400 stay.
        left = Store(rule.currency, std::min(rule.storage, generator.value("currentStorage", int64_t{0}) + made));
    }
    generator["lastCollectTime"] = time;
    generator["currentStorage"] = left;
}

// The caller passes in "taken" the room that is spoken for beyond the units already housed. Units
// that the content does not know take up no room.
bool SavedBase::HasRoomFor(const UnitRule& unit, int64_t taken) {
    int64_t used = taken;
    for (const auto& [uid, entry] : UnitsIn(unit.housing).items()) {
        if (const UnitRule* housed = rules.units.TryGet(uid)) {
            used += housed->size * NumberIn(entry, "amount");
        }
    }
    return Rules::FindsRoom(CapacityFor(unit.housing), used, unit.size);
}

// The count may be negative, which is how TakeUnit removes one. An entry that falls to 0 stays in
// the document.
void SavedBase::AddUnits(const UnitRule& unit, int64_t count) {
    Document& entry = UnitsIn(unit.housing)[unit.uid];
    if (entry.is_null()) {
        entry = {{"amount", 0}, {"capacity", UNLIMITED_CAPACITY}};
    }
    entry["amount"] = NumberIn(entry, "amount") + count;
}

// The level ordered does not matter for anything but a champion: an order for level 2 delivers
// level 4 once level 4 is researched.
void SavedBase::AddUnit(const UnitRule& ordered) {
    if (ordered.type == TroopType::Champion) {
        SetChampionAlive(ordered.uid, true);
    } else {
        AddUnits(rules.units.AtLevel(ordered.group, ResearchedLevel(ordered.housing.levels, ordered.group)), 1);
    }
}

// Unlike AddUnit, this gives exactly the level named, whatever the player has researched.
void SavedBase::AddNamedUnit(const UnitRule& unit) {
    if (unit.type == TroopType::Champion) {
        SetChampionAlive(unit.uid, true);
    } else {
        AddUnits(unit, 1);
    }
}

void SavedBase::AddSample(const UnitRule& anyLevel) {
    if (anyLevel.type == TroopType::Champion) {
        AddUnit(anyLevel);
        return;
    }
    const auto trainer = [&] {
        if (anyLevel.housing.storage == STARSHIP_HOUSING.storage) {
            return BuildingType::FleetCommand;
        }
        if (anyLevel.type == TroopType::Vehicle) {
            return BuildingType::Factory;
        }
        if (anyLevel.type == TroopType::Mercenary) {
            return BuildingType::Cantina;
        }
        return anyLevel.type == TroopType::Hero ? BuildingType::HeroMobilizer : BuildingType::Barracks;
    };
    // The better of the training building's level and the researched level, held to the last level
    // that the group has. A building of level 7, research at 4 and a group that ends at 5 give
    // level 5.
    int64_t level = std::max(HighestLevelOf(trainer()), ResearchedLevel(anyLevel.housing.levels, anyLevel.group));
    int64_t lastLevel = 1;
    for (const auto& [uid, unit] : rules.units.All()) {
        if (unit.group == anyLevel.group) {
            lastLevel = std::max(lastLevel, unit.level);
        }
    }
    AddUnits(rules.units.AtLevel(anyLevel.group, std::min(level, lastLevel)), 1);
}

bool SavedBase::TakeUnit(const UnitRule& unit) {
    // The unit of that very level, where the player has one: his army may hold two levels of a group.
    if (const Document& amount = MemberOf(MemberOf(UnitsIn(unit.housing), unit.uid), "amount");
        amount.is_number_integer() && amount.get<int64_t>() > 0) {
        AddUnits(unit, -1);
        return true;
    }
    // Otherwise any level of the same group will do, the first in the document's order that has a
    // unit left.
    for (const auto& [uid, entry] : UnitsIn(unit.housing).items()) {
        const UnitRule* housed = rules.units.TryGet(uid);
        if (housed && housed->group == unit.group && NumberIn(entry, "amount") > 0) {
            AddUnits(*housed, -1);
            return true;
        }
    }
    return false;
}

// A capacity of 0 is how the client knows a champion that needs repair.
void SavedBase::SetChampionAlive(const std::string& uid, bool isAlive) {
    const int32_t count = isAlive ? 1 : 0;
    UnitsIn(CHAMPION_HOUSING)[uid] = {{"amount", count}, {"capacity", count}};
}

// Clears the amount but keeps the capacity, which still tells a healthy champion (0 of 1) from one
// that needs repair (0 of 0). BringChampionBack relies on this.
void SavedBase::SendChampionAway(const std::string& uid) {
    if (Document& champion = UnitsIn(CHAMPION_HOUSING)[uid]; champion.is_object()) {
        champion["amount"] = 0;
    } else {
        // The lookup above has made an empty entry for a champion that the player lacks, so it is
        // taken out again.
        UnitsIn(CHAMPION_HOUSING).erase(uid);
    }
}

void SavedBase::BringChampionBack(const std::string& uid) {
    if (Document& champion = UnitsIn(CHAMPION_HOUSING)[uid]; champion.is_object()) {
        champion["amount"] = NumberIn(champion, "capacity") != 0 ? 1 : 0;
    } else {
        // Here too the lookup leaves an empty entry behind for an unknown champion.
        UnitsIn(CHAMPION_HOUSING).erase(uid);
    }
}

// The new champion inherits the old one's health, and counts as alive when there was no old one.
// The old entry must go before the new one is written, or equal uids would erase the result.
void SavedBase::ReplaceChampion(const std::string& oldUid, const std::string& newUid) {
    Document& champions = UnitsIn(CHAMPION_HOUSING);
    bool isAlive = true;
    if (champions.contains(oldUid)) {
        // The capacity tells, not the amount, since a champion who is away has an amount of 0
        // though he is healthy.
        isAlive = NumberIn(champions[oldUid], "capacity") != 0;
        champions.erase(oldUid);
    }
    SetChampionAlive(newUid, isAlive);
}

// A group without a saved level counts as level 1.
int64_t SavedBase::ResearchedLevel(const std::string& kind, const std::string& group) {
    const Document& levels = MemberOf(model["upgrades"], kind);
    return levels.contains(group) ? NumberIn(levels, group) : 1;
}

void SavedBase::FinishResearch(const UnitRule& unit) {
    model["upgrades"][unit.housing.levels][unit.group] = unit.level;
    // Creatures live in their traps and not in a count, so each trap that holds one of this group
    // is pointed at the new level.
    if (unit.type == TroopType::Creature) {
        for (Document& trap : model["creatureTrapData"]) {
            if (rules.units.Get(TextIn(trap, "championUid")).group == unit.group) {
                trap["championUid"] = unit.uid;
            }
        }
        return;
    }
    // Empties the whole group first and adds it back at the new level afterwards: 3 of level 2 and
    // 2 of level 3 become 5 of level 3. Adding inside the loop would never end, as TakeUnit takes
    // the new level first.
    int64_t count = 0;
    while (TakeUnit(unit)) {
        ++count;
    }
    AddUnits(unit, count);
}

void SavedBase::FinishResearch(const EquipmentRule& equipment) {
    model["upgrades"]["equipment"][equipment.group] = equipment.level;
    // The armory lists plain uids, so an active piece is swapped where it stands and remains
    // active.
    for (Document& active : model["activeArmory"]["equipment"]) {
        if (rules.equipment.Get(active).group == equipment.group) {
            active = equipment.uid;
        }
    }
}

// Finds the trap's record or makes one. A new record holds only its buildingId, and the caller has
// to set the championUid that FinishResearch reads.
Document& SavedBase::CreatureIn(const std::string& trapKey) {
    Document& traps = model["creatureTrapData"];
    for (Document& trap : traps) {
        if (trap["buildingId"] == trapKey) {
            return trap;
        }
    }
    return traps.emplace_back(Document{{"buildingId", trapKey}});
}

bool SavedBase::IsUnderConstruction(const Document& building) {
    return std::ranges::any_of(model["contracts"], [&](const Document& contract) {
        return contract.at("buildingId") == building.at("key") && TextIn(contract, "contractType").starts_with("Build");
    });
}

// Buildings still under construction count too, and 1 stands for having none.
int64_t SavedBase::HighestLevelOf(BuildingType buildingType) {
    int64_t level = 1;
    for (const Document& building : KnownBuildings()) {
        if (const BuildingRule& rule = RuleOf(building); rule.type == buildingType) {
            level = std::max(level, rule.level);
        }
    }
    return level;
}

// Finished buildings replace the fallback constant and are not added to it: two storages of 5000
// give 10000. While the only storage is still being built, the constant applies.
int64_t SavedBase::TotalStorage(BuildingType buildingType, const std::string& currency,
                                const std::string& fallbackConstant) {
    int64_t total = 0;
    for (const Document& building : KnownBuildings()) {
        const BuildingRule& rule = RuleOf(building);
        if (rule.type == buildingType && rule.currency == currency && !IsUnderConstruction(building)) {
            total += rule.storage;
        }
    }
    return total != 0 ? total : rules.Constant(fallbackConstant);
}

int64_t SavedBase::CapacityFor(const std::string& currency) {
    if (currency == "reputation") {
        return ReputationCapacity();
    }
    return TotalStorage(BuildingType::Storage, currency, fmt::format("new_player_{}_capacity", currency));
}

// By the level of the squad building as the game reads it; without a listed level, a new player's.
int64_t SavedBase::ReputationCapacity() {
    int64_t level = 0;
    for (const Document& building : KnownBuildings()) {
        if (const BuildingRule& rule = RuleOf(building); rule.type == BuildingType::Squad) {
            level = std::max(level, rule.level);
        }
    }
    // ListedConstant would serve its last number for any later level, so the length of the list is
    // checked here. With five numbers, level 3 takes the third, while level 6 falls back to the
    // new player's capacity, as does level 0, which means no squad building.
    const int64_t levels =
        std::ssize(CellReaders::ListedNumbers(rules.ConstantText("squadperk_reputation_max_limit"), ' '));
    const int64_t listed =
        level >= 1 && level <= levels ? rules.ListedConstant("squadperk_reputation_max_limit", level, ' ') : 0;
    return listed != 0 ? listed : rules.Constant("new_player_reputation_capacity");
}

// By the rule that the game's housing shares, with the buildings as the saved base holds them: one whose construction
// is still on the saved list is being built, and one under upgrade stands at its old level until the upgrade's
// delivery.
int64_t SavedBase::CapacityFor(const Housing& housing) {
    // Only the map goes in, and the contracts lie outside it, so the loop below marks what is
    // being built. The marks are made on the holdings and not in the saved document.
    Rules::Holdings holdings = HoldingsOfMap(rules.content, MemberOf(model, "map"));
    for (Rules::HeldBuilding& building : holdings.buildings) {
        if (std::ranges::any_of(model["contracts"], [&](const Document& contract) {
                return OptionalTextIn(contract, "buildingId") == building.key &&
                       OptionalTextIn(contract, "contractType").starts_with("Build");
            })) {
            building.job = Rules::BuildingJob::Construction;
        }
    }
    return Rules::HousingRoom(holdings, housing.buildingType,
                              static_cast<int32_t>(rules.Constant(housing.capacityWithoutBuilding)));
}

// Works everything out afresh from the buildings and contracts, so it belongs after any change to
// either.
void SavedBase::UpdateCapacities() {
    for (const char* currency : LOOT_CURRENCIES) {
        Item(currency)["capacity"] = CapacityFor(currency);
    }
    for (const Housing& housing : ALL_HOUSINGS) {
        model["inventory"]["subStorage"][housing.storage]["capacity"] = CapacityFor(housing);
    }
    model["activeArmory"]["capacity"] = ArmoryCapacity();
}

// An armory keeps its room in the same storage field as a currency's storage, so finished armories
// are summed alike.
int64_t SavedBase::ArmoryCapacity() {
    return TotalStorage(BuildingType::Armory, "", "");
}

}  // namespace kelvos::server
