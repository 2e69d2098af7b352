#pragma once

#include "game/economy/shared/NameRules.h"
#include "game/economy/shared/RuleTables.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/cells/ConstantCells.h"
#include "game/staticdata/cells/EpisodePoints.h"
#include "game/staticdata/cells/PlainCells.h"
#include "runtime/base/Containers.h"
#include "server/Wire.h"

namespace kelvos::server {

// The cells of a sheet's row, which the packer writes as the sheet file holds them: a flag, a number, a list or a
// text by the column's kind, and nothing for an empty cell. Each reads the cell as the game reads that column.
CellReaders::CellValue CellIn(const Document& row, const std::string& column);
// A whole number; 0 for an empty cell, a list or a text that is none. A float is truncated.
int64_t NumberCell(const Document& row, const std::string& column);
float FloatCell(const Document& row, const std::string& column);
// A flag; false for an empty cell.
bool FlagCell(const Document& row, const std::string& column);
// The text that the game reads of any cell but a list; empty for none.
std::string TextCell(const Document& row, const std::string& column);
// The items of a list column; none for a column of another kind, as the game reads it.
std::vector<std::string> ListCell(const Document& row, const std::string& column);
// What the game's records take for a missing date: the earliest that they hold, or an end that never comes.
constexpr int64_t EARLIEST_DATE = std::numeric_limits<int32_t>::min();
constexpr int64_t NEVER_ENDS = std::numeric_limits<int32_t>::max();
// Seconds since the epoch of a date written "HH:mm,dd-MM-yyyy"; what the sheet's record takes for an empty or
// malformed cell otherwise.
int64_t DateCell(const Document& row, const std::string& column, int64_t fallback);
// The side of a player, whose model writes it as the protocol does ("empire"), as the content's cells name it.
FactionType SideOf(const Document& model);
// A currency as the player's storages and prizes name it, "credits" for Credits; empty for None.
std::string CurrencyKeyOf(CurrencyType currency);
// The member of an enumeration that a cell names, read as the game reads it: "hero" and "Hero" alike, "raid_defend" as
// RaidDefend; Invalid, or whatever member is 0, for an empty cell and for a name that is no member.
template <NamedEnum E>
E EnumCell(const Document& row, const std::string& column) {
    return CellReaders::ReadEnum<E>(OptionalTextIn(row, column));
}

// One level of something that has levels.
struct LevelRule {
    std::string uid;
    std::string group;
    int64_t level = 0;
    // The finest form of its group, beyond the ordinary levels.
    bool isPrestige = false;
};

struct BuildingRule : LevelRule {
    // Invalid, or Neutral, for what belongs to no side, such as rocks.
    FactionType faction = FactionType::Invalid;
    BuildingType type = BuildingType::Invalid;
    // As the player's storages name it, such as "credits"; empty for none.
    std::string currency;
    std::string champion;
    int64_t seconds = 0;
    int64_t swapSeconds = 0;
    int64_t storage = 0;
    float yieldPerSecond = 0;
    // The ship that brings a creature trap's creature; empty for all other buildings.
    std::string creatureCarrier;
    int64_t rearmSeconds = 0;
};

// Where a kind of unit is kept, and what gives it room.
struct Housing {
    const char* storage;
    BuildingType buildingType;
    const char* capacityWithoutBuilding;
    const char* contractType;
    const char* levels;
};

constexpr Housing TROOP_HOUSING = {"troop", BuildingType::Starport, "new_player_troop_capacity", "Troop", "troop"};
constexpr Housing HERO_HOUSING = {"hero", BuildingType::HeroMobilizer, "new_player_hero_capacity", "Hero", "troop"};
constexpr Housing CHAMPION_HOUSING = {"champion", BuildingType::ChampionPlatform, "new_player_champion_capacity",
                                      "Champion", "troop"};
constexpr Housing STARSHIP_HOUSING = {"specialAttack", BuildingType::FleetCommand, "new_player_starship_capacity",
                                      "SpecialAttack", "specialAttack"};
constexpr Housing ALL_HOUSINGS[] = {TROOP_HOUSING, HERO_HOUSING, CHAMPION_HOUSING, STARSHIP_HOUSING};

// A troop, a hero, a champion, a creature or a starship.
struct UnitRule : LevelRule {
    // Invalid for a starship.
    TroopType type = TroopType::Invalid;
    std::string faction;
    Housing housing = TROOP_HOUSING;
    int64_t size = 0;
    int64_t trainingSeconds = 0;
    int64_t researchSeconds = 0;
    // The building that the level needs to be trained or researched; empty for none.
    std::string requirement;
    // Only an event's reward, or its shards, unlock the group.
    bool unlockedByEvent = false;
    // The shards that reach this level, for a unit that shards unlock and research; empty and 0 for the others.
    std::string shardUid;
    int64_t shards = 0;
};

struct EquipmentRule : LevelRule {
    int64_t shards = 0;
    int64_t researchSeconds = 0;
    // The room that it takes in the armory while active.
    int64_t size = 0;
    // The planets where a base may have it active.
    std::vector<std::string> planets;
    // The building that the level needs, such as an armory of a level; empty for none.
    std::string requirement;
};

struct MissionRule {
    std::string uid;
    std::string campaign;
    int64_t order = 0;
    kelvos::MissionType type = kelvos::MissionType::Attack;
    // The reward's uid; empty for none.
    std::string rewards;
};

// A planetary conflict, whose dates read as the game's record reads them: a missing or malformed date is the epoch.
struct ConflictRule {
    std::string uid;
    std::string planet;
    int64_t start = 0;
    int64_t end = 0;
    int64_t startingRating = 0;
    std::string rewardGroup;
};

struct SampleBase {
    std::string uid;
    std::string name;
    Document map;
};

// A computer-run player that a new world starts with.
struct ResidentRule {
    std::string uid;
    std::string name;
    std::string faction;
    int64_t hqLevel = 0;
    // A sample base's uid.
    std::string base;
    // Empty for none.
    std::string squad;
    std::string rank;
    int64_t medals = 0;
};

struct ResidentSquadRule {
    std::string uid;
    std::string name;
    std::string icon;
    std::string faction;
    bool openEnrollment = true;
    int64_t minScore = 0;
    std::string description;
};

// What a resident may say: "chat" in his squad's chat, "request" when he asks for troops.
struct ResidentLine {
    std::string uid;
    std::string kind;
    std::string text;
};

// The rows of one sheet. Asking for one that is not there refuses the command.
template <class Rule>
class RuleTable {
public:
    void Add(Rule rule) {
        const std::string uid = rule.uid;
        rules.emplace(uid, std::move(rule));
    }

    const Rule* TryGet(const std::string& uid) const {
        const auto found = rules.find(uid);
        return found != rules.end() ? &found->second : nullptr;
    }

    const Rule& Get(const std::string& uid) const {
        if (const Rule* rule = TryGet(uid)) {
            return *rule;
        }
        throw Refusal("the content has no " + uid);
    }

    const Rule& AtLevel(const std::string& group, int64_t level) const {
        for (const auto& [uid, rule] : rules) {
            if (rule.group == group && rule.level == level) {
                return rule;
            }
        }
        throw Refusal(fmt::format("{} has no level {}", group, level));
    }

    // The lowest level of a group, which a new one starts at.
    const Rule& FirstLevel(const std::string& group) const {
        const Rule* first = nullptr;
        for (const auto& [uid, rule] : rules) {
            if (rule.group == group && (!first || rule.level < first->level)) {
                first = &rule;
            }
        }
        if (!first) {
            throw Refusal("the content has no " + group);
        }
        return *first;
    }

    const std::map<std::string, Rule>& All() const { return rules; }

private:
    std::map<std::string, Rule> rules;
};

// The times, levels and sizes that the server needs of the content.
class RuleBook {
public:
    explicit RuleBook(const std::string& contentFolder);

    std::string ConstantText(const std::string& name) const;
    // 0 for one that the content lacks.
    int64_t Constant(const std::string& name) const;
    // As the game reads a flag; false for one that the content lacks.
    bool FlagConstant(const std::string& name) const;
    // As the game reads a constant that it keeps as a float, such as a number of seconds written "150.5"; 0 for one
    // that the content lacks or that is no number.
    float FloatConstant(const std::string& name) const;
    // Of a constant that lists numbers, split as the game splits it at the given separator, the one at a place counted
    // from 1. The last serves all later places; an empty entry, as of a doubled separator, reads as 0.
    int64_t ListedConstant(const std::string& name, int64_t place, char separator) const;
    Document StarterMap(const std::string& faction) const;
    // The small base that the first-time story builds on, in the buildings of one side.
    Document FirstTimeMap(const std::string& faction) const;
    // The rows of a sheet that the server reads as they stand, by uid; null for one that is not there. A row that the
    // game's record of the sheet drops as unusable is not there either.
    const Document* RowOf(const std::string& sheet, const std::string& uid) const;
    // In the sheet's order, as the game walks its records, so that a first match or a tie falls alike on both sides.
    const OrderedMap<std::string, Document>& RowsOf(const std::string& sheet) const;
    // The highest level of a group of a sheet of upgrades that players can reach, as the game finds it; 0 for none.
    int64_t TopLevel(const std::string& sheet, const std::string& group) const;

    // The tables that the rules shared with the game read, in the content's order.
    Rules::Content content;
    RuleTable<BuildingRule> buildings;
    RuleTable<UnitRule> units;
    RuleTable<EquipmentRule> equipment;
    RuleTable<MissionRule> missions;
    // In the content's order; the conflicts and the leaderboards both read them here.
    std::vector<ConflictRule> conflicts;
    // The version that the content's manifest gives its base patch: what the clients of this server take for the
    // version of their content, as of the battles recorded for it.
    std::string contentVersion;
    // The rows of the sheets that only a few actions read, such as objectives, raids, rewards and crates.
    Document sheets = Document::object();
    // From the easiest to the hardest.
    std::vector<SampleBase> opponents;
    // The sheet "Profanity"; the server knows no player's language, so English stands for it.
    Rules::CensoredWords profanity;
    // In the content's order.
    std::vector<ResidentRule> residents;
    std::vector<ResidentSquadRule> residentSquads;
    std::vector<ResidentLine> residentLines;

private:
    void ReadBuildings(const Document& sheets);
    void ReadUnits(const Document& sheets);
    void ReadResidents(const Document& sheets);
    void ReadTopLevels(const Document& sheets);
    Document ReadMap(const std::string& name) const;

    std::string contentFolder;
    std::map<std::string, std::string> constants;
    std::map<std::string, OrderedMap<std::string, Document>> plainSheets;
    // By sheet and group.
    std::map<std::pair<std::string, std::string>, int32_t> topLevels;
};

}  // namespace kelvos::server
