/*
 * Loads the content's sheets from JSON into typed rules once, when a RuleBook is constructed, and
 * then answers lookups on them. Many rows are read twice: into a server rule (`buildings`,
 * `units`, `equipment`) and into a level of `content`, the form the shared rules use. Sheets that
 * need no type of their own are kept as raw rows by uid, reached through RowOf and RowsOf and read
 * with the cell functions at the end. Those cell functions are the common path for the constructor
 * too: CellIn turns a JSON value into a CellValue, and CellReaders decides what it means as a
 * number, flag or text. Constants stay as text and are parsed at each lookup. Battle maps are
 * separate files, and the starter ones are read from disk when asked for.
 */
#include "server/RuleBook.h"

#include "runtime/base/Containers.h"
#include "runtime/base/DateTime.h"
#include "runtime/base/Files.h"
#include "runtime/base/Numbers.h"
#include "runtime/base/Text.h"

namespace kelvos::server {

namespace {

constexpr const char* BASE_PATCH = "patches/base.json";

// Parsing is told not to throw, so a missing file (read as empty text), broken JSON and JSON that
// is not an object all end in the same exception, which names the path. Callers can therefore
// count on an object.
Document ReadContentFile(const std::string& path) {
    Document document = Document::parse(Files::Read(path).value_or(""), nullptr, false);
    if (!document.is_object()) {
        throw std::runtime_error("cannot read " + path);
    }
    return document;
}

// Fills the fields that the server's building, unit and equipment rules have in common, so `Rule`
// must have `uid`, `group`, `level` and `isPrestige`. The group column differs by sheet and ties
// together the levels of one thing.
template <class Rule>
Rule ReadLevel(const Document& row, const std::string& groupColumn) {
    Rule rule;
    rule.uid = TextIn(row, "uid");
    rule.group = OptionalTextIn(row, groupColumn);
    rule.level = NumberCell(row, "lvl");
    rule.isPrestige = FlagCell(row, "prestige");
    return rule;
}

// A row's level as the shared rules read it (`Rules`), with the cells that the game's record reads.
template <class Level>
Level ReadSharedLevel(const Document& row, const std::string& groupColumn) {
    Level level;
    level.uid = TextIn(row, "uid");
    level.group = OptionalTextIn(row, groupColumn);
    level.level = static_cast<int32_t>(NumberCell(row, "lvl"));
    level.faction = EnumCell<FactionType>(row, "faction");
    // Only the first listed requirement counts. With an empty list, or a cell that is not a list,
    // `requirement` keeps its default.
    if (const std::vector<std::string> requirements = ListCell(row, "requirements"); !requirements.empty()) {
        level.requirement = requirements.front();
    }
    return level;
}

Rules::BuildingLevel ReadBuildingLevel(const Document& row) {
    auto building = ReadSharedLevel<Rules::BuildingLevel>(row, "buildingID");
    building.isPrestige = FlagCell(row, "prestige");
    building.type = EnumCell<BuildingType>(row, "type");
    building.subType = EnumCell<BuildingSubType>(row, "subType");
    building.currency = EnumCell<CurrencyType>(row, "currency");
    building.storeTab = EnumCell<StoreTab>(row, "storeTab");
    building.maxQuantity = static_cast<int32_t>(NumberCell(row, "maxQuantity"));
    building.requirement2 = TextCell(row, "requirements2");
    building.unlockedByEvent = FlagCell(row, "unlockedByEvent");
    building.sizeX = static_cast<int32_t>(NumberCell(row, "sizex"));
    // The sheet's second dimension is called "sizey", but it fills the Z side here.
    building.sizeZ = static_cast<int32_t>(NumberCell(row, "sizey"));
    // The shared level takes the linked unit for champion platforms alone, while the server's
    // BuildingRule takes it from a building of any type.
    if (building.type == BuildingType::ChampionPlatform) {
        building.champion = OptionalTextIn(row, "linkedUnit");
    }
    building.storage = static_cast<int32_t>(NumberCell(row, "storage"));
    return building;
}

// Serves both TroopData and SpecialAttackData. `isStarship` decides the type and size, since a
// starship gets TroopType::Invalid whatever its "type" cell says.
Rules::UnitLevel ReadUnitLevel(const Document& row, const std::string& groupColumn, bool isStarship) {
    auto unit = ReadSharedLevel<Rules::UnitLevel>(row, groupColumn);
    unit.isPrestige = FlagCell(row, "prestige");
    unit.type = isStarship ? TroopType::Invalid : EnumCell<TroopType>(row, "type");
    unit.isStarship = isStarship;
    unit.size = static_cast<int32_t>(NumberCell(row, "size"));
    // A troop's size depends on its type as well as on its cell, so the type has to be set before
    // this. A starship keeps the number in the cell.
    if (!isStarship) {
        unit.size = CellReaders::TroopSizeOf(unit.type, unit.size);
    }
    unit.unlockedByEvent = FlagCell(row, "unlockedByEvent");
    unit.shardUid = OptionalTextIn(row, "upgradeShardUid");
    unit.shards = static_cast<int32_t>(NumberCell(row, "upgradeShards"));
    return unit;
}

Rules::EquipmentLevel ReadEquipmentLevel(const Document& row) {
    auto equipment = ReadSharedLevel<Rules::EquipmentLevel>(row, "equipmentID");
    equipment.size = static_cast<int32_t>(NumberCell(row, "size"));
    equipment.planets = ListCell(row, "planetIDs");
    equipment.shards = static_cast<int32_t>(NumberCell(row, "upgradeShards"));
    return equipment;
}

UnitRule ReadUnitRule(const Document& row, const std::string& groupColumn) {
    auto unit = ReadLevel<UnitRule>(row, groupColumn);
    unit.type = EnumCell<TroopType>(row, "type");
    // The faction stays as the sheet's text here, whereas ReadSharedLevel turns the same cell into
    // a FactionType.
    unit.faction = OptionalTextIn(row, "faction");
    unit.size = CellReaders::TroopSizeOf(unit.type, static_cast<int32_t>(NumberCell(row, "size")));
    unit.trainingSeconds = NumberCell(row, "trainingTime");
    unit.researchSeconds = NumberCell(row, "upgradeTime");
    unit.shardUid = OptionalTextIn(row, "upgradeShardUid");
    unit.shards = NumberCell(row, "upgradeShards");
    if (const std::vector<std::string> requirements = ListCell(row, "requirements"); !requirements.empty()) {
        unit.requirement = requirements.front();
    }
    unit.unlockedByEvent = FlagCell(row, "unlockedByEvent");
    return unit;
}

// Whether the game's record of the sheet keeps the row: a targeted offer whose dates are written but malformed is
// dropped, so that the server never names it and the offer behind it reaches the player.
bool IsUsableRow(const std::string& sheet, const Document& row) {
    return sheet != "SpecialPromo" ||
           CellReaders::OfferDatesAreUsable(TextCell(row, "startDate"), TextCell(row, "endDate"));
}

}  // namespace

// Everything that the lookups use is filled here, and an exception from any step means there is no
// book at all. Some steps depend on earlier ones: constants must be in before they are asked for,
// and `content` must be filled before it is indexed.
RuleBook::RuleBook(const std::string& contentFolder) : contentFolder(contentFolder) {
    const Document sheets = ReadContentFile(contentFolder + "/server/sheets.json");
    // Unlike the sheets, the manifest may be missing or malformed: it is parsed without
    // ReadContentFile, and `contentVersion` then simply keeps its default.
    const Document manifest =
        Document::parse(Files::Read(contentFolder + "/cdn/manifest.json").value_or(""), nullptr, false);
    if (const Document& base = MemberOf(MemberOf(manifest, "paths"), BASE_PATCH); base.contains("v")) {
        contentVersion = std::to_string(NumberIn(base, "v"));
    }
    ReadBuildings(sheets);
    for (const char* name : {"CampaignData", "CampaignMissionData", "ObjSeries", "ObjTable", "Raid", "RaidMissionPool",
                             "RewardData", "Sales", "SaleItems"}) {
        // `this->` matters: the local `sheets` is the whole parsed file and hides the member of
        // the same name, which keeps just these sheets after the constructor ends.
        this->sheets[name] = MemberOf(sheets, name);
    }
    ReadUnits(sheets);
    // Must run before the relocation prices and the headquarters limits below, because
    // ConstantText and Constant look in this map.
    for (const Document& row : MemberOf(sheets, "GameConstants")) {
        constants[TextIn(row, "uid")] = OptionalTextIn(row, "value");
    }
    // The price of a move to another planet, read from its two constants as the game reads them.
    CellReaders::RelocationPrices relocation = CellReaders::ReadRelocationPrices(
        ConstantText("crystals_per_relocation_star"), ConstantText("stars_per_relocation"));
    content.relocationStars = std::move(relocation.stars);
    content.crystalsPerRelocationStar = std::move(relocation.crystalsPerStar);
    for (const Document& row : MemberOf(sheets, "EquipmentData")) {
        auto rule = ReadLevel<EquipmentRule>(row, "equipmentID");
        rule.shards = NumberCell(row, "upgradeShards");
        rule.researchSeconds = NumberCell(row, "upgradeTime");
        rule.size = NumberCell(row, "size");
        rule.planets = ListCell(row, "planetIDs");
        if (const std::vector<std::string> requirements = ListCell(row, "requirements"); !requirements.empty()) {
            rule.requirement = requirements.front();
        }
        // The two lists serve different readers: `equipment` holds research times for the server,
        // `content.equipment` the level as the shared rules see it. A column that both need has to
        // be read in both places.
        equipment.Add(rule);
        content.equipment.push_back(ReadEquipmentLevel(row));
    }
    for (const Document& row : MemberOf(sheets, "PlanetData")) {
        if (FlagCell(row, "playerFacing")) {
            content.planets.push_back(TextIn(row, "uid"));
        }
    }
    for (const Document& row : MemberOf(sheets, "SpecialPromo")) {
        // The same test guards the raw SpecialPromo rows further down, so an offer is either in
        // both places or in neither. Filtering just one would let the server name an offer that
        // the other does not know.
        if (IsUsableRow("SpecialPromo", row)) {
            content.offers.push_back({.uid = TextIn(row, "uid"),
                                      .start = DateCell(row, "startDate", EARLIEST_DATE),
                                      .end = DateCell(row, "endDate", NEVER_ENDS),
                                      .duration = NumberCell(row, "duration")});
        }
    }
    // A constant whose text is not a number gives 0 through Constant, and so a limit of
    // headquarters level 0.
    content.turretSwapHeadquarters = static_cast<int32_t>(Constant("turret_swap_hq_unlock"));
    content.secondIdentityHeadquarters = static_cast<int32_t>(Constant("faction_flipping_unlock_level"));
    content.raidsHeadquarters = static_cast<int32_t>(Constant("raids_hq_unlock_level"));
    // Comes after the last addition to `content`; the steps below fill other members only.
    // Anything new that goes into `content` belongs above this call.
    content.Index();
    for (const Document& row : MemberOf(sheets, "CampaignMissionData")) {
        missions.Add({TextIn(row, "uid"), OptionalTextIn(row, "campaignUid"), NumberCell(row, "unlockOrder"),
                      EnumCell<MissionType>(row, "missionType"), OptionalTextIn(row, "rewards")});
    }
    for (const Document& row : MemberOf(sheets, "Profanity")) {
        profanity.Add(TextIn(row, "uid"), "en", ListCell(row, "words"));
    }
    // The store's sheets, which the handlers read cell by cell.
    for (const char* sheet :
         {"Crate", "CrateSupply", "CrateSupplyPool", "CrateSupplyScale", "Shard", "TroopData", "SpecialAttackData",
          "ShardShopSeries", "ShardShopPool", "Cost", "InAppPurchases", "RewardData", "SpecialPromo",
          "LimitedEditionItemData", "Perks", "PerkEffects", "SquadLevel", "WarBuffData",
          // and the news feed's, whose entries the server features and whose rewards it pays
          "CommandCenterEntries", "LimitedTimeRewards"}) {
        for (const Document& row : MemberOf(sheets, sheet)) {
            if (IsUsableRow(sheet, row)) {
                // Rows are keyed by uid, so of two rows with the same uid in one sheet the later
                // one replaces the earlier.
                plainSheets[sheet][TextIn(row, "uid")] = row;
            }
        }
    }
    // The conflicts' tiers and rewards, the episodes and the objectives, read the same way.
    for (const char* sheet :
         {"TournamentTierData", "TournamentRewards", "EpisodeData", "EpisodeTask", "EpisodeTaskAction",
          "EpisodeTaskScale", "EpisodePointScale", "EpisodePointSchedule", "ObjTable"}) {
        for (const Document& row : MemberOf(sheets, sheet)) {
            plainSheets[sheet][TextIn(row, "uid")] = row;
        }
    }
    for (const Document& row : MemberOf(sheets, "TournamentData")) {
        // A conflict that names no planet is left out. Its dates fall back to 0 rather than to the
        // open-ended values used for offers.
        if (!OptionalTextIn(row, "planetId").empty()) {
            conflicts.push_back({TextIn(row, "uid"), OptionalTextIn(row, "planetId"), DateCell(row, "startDate", 0),
                                 DateCell(row, "endDate", 0), NumberCell(row, "startingRating"),
                                 OptionalTextIn(row, "rewardGroupId")});
        }
    }
    for (const Document& row : MemberOf(sheets, "BattleData")) {
        // Loads the map of each battle now, so one BattleData row whose map file is missing or
        // broken stops the whole book from being built.
        opponents.push_back(
            {TextIn(row, "uid"), OptionalTextIn(row, "defenderName"), ReadMap(TextIn(row, "assetName"))});
    }
    ReadResidents(sheets);
    ReadTopLevels(sheets);
}

// Records one top level for each pair of sheet and group. The sheet is part of the key, so equal
// group names in two sheets do not mix.
void RuleBook::ReadTopLevels(const Document& sheets) {
    for (const auto& [sheet, groupColumn] :
         {std::pair("TroopData", "unitID"), std::pair("SpecialAttackData", "specialAttackID"),
          std::pair("EquipmentData", "equipmentID")}) {
        for (const Document& row : MemberOf(sheets, sheet)) {
            const auto key = std::pair(std::string(sheet), OptionalTextIn(row, groupColumn));
            const auto top = topLevels.find(key);
            const int32_t level = static_cast<int32_t>(NumberCell(row, "lvl"));
            // The level recorded so far is passed as an optional, which keeps "none yet" apart
            // from a recorded level of 0. Whether a row takes over, given its level and its
            // playerFacing flag, is for CellReaders to say.
            if (CellReaders::TakesTopLevel(top != topLevels.end() ? std::optional(top->second) : std::nullopt, level,
                                           FlagCell(row, "playerFacing"))) {
                topLevels[key] = level;
            }
        }
    }
}

// Gives 0 for a group with no recorded level, so a caller cannot tell that from a top level of 0.
int64_t RuleBook::TopLevel(const std::string& sheet, const std::string& group) const {
    const auto top = topLevels.find({sheet, group});
    return top != topLevels.end() ? top->second : 0;
}

void RuleBook::ReadResidents(const Document& sheets) {
    for (const Document& row : MemberOf(sheets, "ResidentData")) {
        residents.push_back({TextIn(row, "uid"), OptionalTextIn(row, "name"), OptionalTextIn(row, "faction"),
                             NumberCell(row, "hqLevel"), OptionalTextIn(row, "base"), OptionalTextIn(row, "squad"),
                             OptionalTextIn(row, "rank"), NumberCell(row, "medals")});
    }
    for (const Document& row : MemberOf(sheets, "ResidentSquadData")) {
        residentSquads.push_back({TextIn(row, "uid"), OptionalTextIn(row, "name"), OptionalTextIn(row, "icon"),
                                  OptionalTextIn(row, "faction"),
                                  CellReaders::FlagOf(CellIn(row, "openEnrollment")).value_or(true),
                                  NumberCell(row, "minScore"), OptionalTextIn(row, "description")});
    }
    for (const Document& row : MemberOf(sheets, "ResidentLineData")) {
        residentLines.push_back({TextIn(row, "uid"), OptionalTextIn(row, "kind"), OptionalTextIn(row, "text")});
    }
}

void RuleBook::ReadBuildings(const Document& sheets) {
    // The traps are gathered first because a building row holds just a trap's id, while the event
    // and the rearm time are in TrapData.
    std::map<std::string, Document> traps;
    for (const Document& row : MemberOf(sheets, "TrapData")) {
        traps[TextIn(row, "uid")] = row;
    }
    for (const Document& row : MemberOf(sheets, "BuildingData")) {
        auto building = ReadLevel<BuildingRule>(row, "buildingID");
        building.faction = EnumCell<FactionType>(row, "faction");
        building.type = EnumCell<BuildingType>(row, "type");
        building.currency = CurrencyKeyOf(EnumCell<CurrencyType>(row, "currency"));
        building.champion = OptionalTextIn(row, "linkedUnit");
        building.seconds = NumberCell(row, "time");
        building.swapSeconds = NumberCell(row, "crossTime");
        building.storage = NumberCell(row, "storage");
        if (const int64_t cycle = NumberCell(row, "cycleTime"); cycle != 0) {
            // Both sides are made floats before dividing, or fractions would be lost: 90 produced
            // in a cycle of 60 seconds is 1.5 a second, where whole numbers would give 1. A cycle
            // of 0 skips the division and leaves the default yield.
            building.yieldPerSecond = static_cast<float>(NumberCell(row, "produce")) / static_cast<float>(cycle);
        }
        const Document& trap = traps[OptionalTextIn(row, "trapID")];
        if (EnumCell<TrapEventType>(trap, "eventType") == TrapEventType::CreatureSpecialAttack) {
            building.creatureCarrier = CellReaders::ReadTrapEventData(TextCell(trap, "eventData"));
            building.rearmSeconds = NumberCell(trap, "rearmTime");
        }
        buildings.Add(building);
        content.buildings.push_back(ReadBuildingLevel(row));
        // `back()` is the level pushed just above, so these two lines must stay together. The flag
        // is set here since ReadBuildingLevel sees only the building's row, not its trap.
        content.buildings.back().catchesCreatures = !building.creatureCarrier.empty();
    }
}

void RuleBook::ReadUnits(const Document& sheets) {
    for (const Document& row : MemberOf(sheets, "TroopData")) {
        UnitRule troop = ReadUnitRule(row, "unitID");
        // Heroes and champions get housing of their own; other troops keep the default of
        // UnitRule. Starships are marked in the second loop by their sheet, not by their type.
        if (troop.type == TroopType::Hero) {
            troop.housing = HERO_HOUSING;
        } else if (troop.type == TroopType::Champion) {
            troop.housing = CHAMPION_HOUSING;
        }
        units.Add(troop);
        content.units.push_back(ReadUnitLevel(row, "unitID", false));
        content.units.back().preventsDonation = FlagCell(row, "preventDonation");
    }
    for (const Document& row : MemberOf(sheets, "SpecialAttackData")) {
        UnitRule starship = ReadUnitRule(row, "specialAttackID");
        starship.housing = STARSHIP_HOUSING;
        units.Add(starship);
        content.units.push_back(ReadUnitLevel(row, "specialAttackID", true));
    }
}

// Reads the file anew at each call and throws if it cannot be read or has no "map" member. The map
// is returned by value, so it does not depend on the parsed file, which is gone when this returns.
Document RuleBook::ReadMap(const std::string& name) const {
    return ReadContentFile(fmt::format("{}/cdn/battles/{}.json", contentFolder, name)).at("map");
}

Document RuleBook::StarterMap(const std::string& faction) const {
    return ReadMap("starter_" + faction);
}

Document RuleBook::FirstTimeMap(const std::string& faction) const {
    return ReadMap("fue_" + faction);
}

// Turns a JSON cell into the value type that CellReaders understands. A text cell is returned as a
// view into `row`, so the row must outlive the result. An array becomes an empty marker without
// its items, which ListCell reads instead; null and objects give an empty value.
CellReaders::CellValue CellIn(const Document& row, const std::string& column) {
    const Document& cell = MemberOf(row, column);
    switch (cell.type()) {
        case Document::value_t::boolean:
            return cell.get<bool>();
        case Document::value_t::number_integer:
        case Document::value_t::number_unsigned:
            // The parser stores non-negative whole numbers as unsigned and negative ones as
            // signed, hence the two cases. Numbers beyond 32 bits are held at the limit instead of
            // wrapping: 3000000000 becomes 2147483647.
            return static_cast<int32_t>(std::clamp<int64_t>(cell.get<int64_t>(), INT32_MIN, INT32_MAX));
        case Document::value_t::number_float:
            return static_cast<float>(cell.get<double>());
        case Document::value_t::string:
            return std::string_view(cell.get_ref<const std::string&>());
        case Document::value_t::array:
            return CellReaders::ListValue{};
        default:
            return {};
    }
}

// A cell that cannot be read as a number is 0, so callers cannot tell it from a written 0. Where
// that matters, use IntOf on CellIn and look at the optional, as ReadResidents does with FlagOf.
int64_t NumberCell(const Document& row, const std::string& column) {
    return CellReaders::IntOf(CellIn(row, column)).value_or(0);
}

float FloatCell(const Document& row, const std::string& column) {
    return CellReaders::FloatOf(CellIn(row, column)).value_or(0.0f);
}

bool FlagCell(const Document& row, const std::string& column) {
    return CellReaders::FlagOf(CellIn(row, column)).value_or(false);
}

std::string TextCell(const Document& row, const std::string& column) {
    return CellReaders::TextOf(CellIn(row, column)).value_or("");
}

FactionType SideOf(const Document& model) {
    return CellReaders::ReadEnum<FactionType>(OptionalTextIn(model, "faction"));
}

// No currency gives an empty key; any other gives its printed name in lower case, so the keys
// follow what ToString returns for the enum.
std::string CurrencyKeyOf(CurrencyType currency) {
    return currency == CurrencyType::None ? std::string() : Text::ToLower(ToString(currency));
}

std::vector<std::string> ListCell(const Document& row, const std::string& column) {
    std::vector<std::string> items;
    if (const Document& cell = MemberOf(row, column); cell.is_array()) {
        for (const Document& item : cell) {
            // An item that is not text becomes an empty string instead of being skipped, so the
            // others keep their places: ["a", 7, "b"] gives "a", "", "b".
            items.push_back(item.is_string() ? item.get<std::string>() : std::string());
        }
    }
    return items;
}

// The caller chooses what an unreadable date means, since the same gap may stand for "long ago" in
// one column and "no end" in another.
int64_t DateCell(const Document& row, const std::string& column, int64_t fallback) {
    return CellReaders::DateSecondsOf(TextCell(row, column)).value_or(fallback);
}

// The pointer leads into the book's own map, so it is valid only while the book lives. It is null
// for an unknown uid and for an unknown sheet, which RowsOf answers with no rows.
const Document* RuleBook::RowOf(const std::string& sheet, const std::string& uid) const {
    const auto& rows = RowsOf(sheet);
    const auto found = rows.find(uid);
    return found != rows.end() ? &found->second : nullptr;
}

const OrderedMap<std::string, Document>& RuleBook::RowsOf(const std::string& sheet) const {
    // Static, because the function returns a reference, and a local map would be gone by the time
    // the caller used it.
    static const OrderedMap<std::string, Document> NONE;
    const auto found = plainSheets.find(sheet);
    return found != plainSheets.end() ? found->second : NONE;
}

std::string RuleBook::ConstantText(const std::string& name) const {
    return GetOr(constants, name);
}

// Text that does not parse counts as 0, and likewise as false or 0.0 in the two functions below,
// so a misspelt value shows up as a zero and not as an error.
int64_t RuleBook::Constant(const std::string& name) const {
    return ParseInt64(ConstantText(name)).value_or(0);
}

bool RuleBook::FlagConstant(const std::string& name) const {
    return ParseBool(ConstantText(name)).value_or(false);
}

float RuleBook::FloatConstant(const std::string& name) const {
    return ParseFloat(ConstantText(name)).value_or(0.0f);
}

// For constants that hold several numbers in one text. The text is split again at each call, with
// the separator that the caller knows the constant to use.
int64_t RuleBook::ListedConstant(const std::string& name, int64_t place, char separator) const {
    return CellReaders::ListedNumberAt(ConstantText(name), separator, place);
}

}  // namespace kelvos::server
