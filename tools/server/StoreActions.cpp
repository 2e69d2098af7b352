#include <random>

#include "game/economy/shared/BuildingRules.h"
#include "game/economy/shared/OfferRules.h"
#include "game/server/ServerActions.h"
#include "game/staticdata/cells/ConstantCells.h"
#include "game/staticdata/cells/SaleBonus.h"
#include "runtime/base/Containers.h"
#include "runtime/base/Crypto.h"
#include "runtime/base/DateTime.h"
#include "runtime/base/Numbers.h"
#include "runtime/base/Text.h"
#include "server/BaseActions.h"
#include "server/NewsActions.h"
#include "server/RuleBook.h"
#include "server/SharedRules.h"
#include "server/Squads.h"
#include "server/StoreActions.h"
#include "server/Wire.h"
#include "server/World.h"

namespace kelvos::server {

namespace {

constexpr int64_t DAILY_CRATE_INTERVAL = 24 * 60 * 60;

const Document& RowIn(const RuleBook& rules, const std::string& sheet, const std::string& uid) {
    if (const Document* row = rules.RowOf(sheet, uid)) {
        return *row;
    }
    throw Refusal("the content has no " + uid);
}

// The same draws for the same crate, whenever it is opened: FNV-1a of its owner and its uid.
uint64_t DrawSeedOf(const std::string& playerId, const std::string& crateUid) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : playerId + "/" + crateUid) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

Document& PrizesOf(ActionCall& call) {
    Document& prizes = call.base.model["prizes"];
    for (const char* kind : {"troop", "specialAttack", "resources"}) {
        if (!prizes[kind].is_object()) {
            prizes[kind] = Document::object();
        }
    }
    Document& crates = prizes["crates"];
    if (!crates["available"].is_object()) {
        crates["available"] = Document::object();
    }
    if (!crates.contains("nextDailyCrateTime")) {
        crates["nextDailyCrateTime"] = call.serverTime + DAILY_CRATE_INTERVAL;
    }
    return prizes;
}

Document& CratesOf(ActionCall& call) {
    return PrizesOf(call)["crates"]["available"];
}

std::string ShardUnitSheet(const Document& shard) {
    return OptionalTextIn(shard, "targetType") == "specialAttack" ? "SpecialAttackData" : "TroopData";
}

// The levels that hold the shard's unit: a starship's are apart from those of troops and heroes.
std::string ShardUnitLevels(const Document& shard) {
    return ShardUnitSheet(shard) == "TroopData" ? TROOP_HOUSING.levels : STARSHIP_HOUSING.levels;
}

int64_t ShardLevelOf(ActionCall& call, const Document& shard) {
    // Here a unit that is missing from the levels is locked; a unit that shards unlock starts missing.
    const Document& levels = MemberOf(MemberOf(call.base.model, "upgrades"), ShardUnitLevels(shard));
    const std::string group = OptionalTextIn(shard, "targetGroupId");
    return levels.contains(group) ? NumberIn(levels, group) : 0;
}

// The shards that the levels above `from` of the shard's unit still take, up to the highest that players can reach.
int64_t ShardsStillUsable(ActionCall& call, const Document& shard, int64_t from) {
    const std::string group = OptionalTextIn(shard, "targetGroupId");
    const int64_t top = call.rules.TopLevel(ShardUnitSheet(shard), group);
    int64_t needed = 0;
    for (const auto& [uid, row] : call.rules.RowsOf(ShardUnitSheet(shard))) {
        const bool ofGroup = OptionalTextIn(row, "unitID") == group || OptionalTextIn(row, "specialAttackID") == group;
        if (ofGroup && NumberCell(row, "lvl") > from && NumberCell(row, "lvl") <= top) {
            needed += NumberCell(row, "upgradeShards");
        }
    }
    return needed;
}

// As the client does it: the total is capped, and a locked unit is unlocked once its first level is paid.
void GrantUnitShards(ActionCall& call, const std::string& shardUid, int64_t count) {
    const Document& shard = RowIn(call.rules, "Shard", shardUid);
    const std::string group = OptionalTextIn(shard, "targetGroupId");
    Document& shards = call.base.model["shards"];
    const int64_t level = ShardLevelOf(call, shard);
    int64_t total = std::min(shards.value(shardUid, int64_t{0}) + count, ShardsStillUsable(call, shard, level));
    if (level == 0) {
        const int64_t unlockPrice = ShardsStillUsable(call, shard, 0) - ShardsStillUsable(call, shard, 1);
        if (total >= unlockPrice) {
            call.base.model["upgrades"][ShardUnitLevels(shard)][group] = 1;
            total -= unlockPrice;
        }
    }
    shards[shardUid] = total;
}

// As the client does it: the total is capped at what the equipment's levels above its own, up to the highest that
// players can reach, still take, and a locked equipment is unlocked once the shards pay its first level and the base
// has the building that the level needs.
void GrantEquipmentShards(ActionCall& call, const std::string& equipmentId, int64_t count) {
    const Document& levels = MemberOf(MemberOf(call.base.model, "upgrades"), "equipment");
    const bool unlocked = levels.contains(equipmentId);
    const int64_t level = unlocked ? NumberIn(levels, equipmentId) : 0;
    const int64_t top = call.rules.TopLevel("EquipmentData", equipmentId);
    const EquipmentRule* first = nullptr;
    int64_t needed = 0;
    for (const auto& [uid, rule] : call.rules.equipment.All()) {
        if (rule.group == equipmentId) {
            first = !first || rule.level < first->level ? &rule : first;
            needed += rule.level > level && rule.level <= top ? rule.shards : 0;
        }
    }
    // Shards of an equipment that the content lacks are not the player's.
    if (!first) {
        return;
    }
    Document& shards = call.base.model["shards"];
    int64_t total = std::min(shards.value(equipmentId, int64_t{0}) + count, needed);
    if (!unlocked && total >= first->shards &&
        Rules::MeetsRequirement(call.rules.content, HoldingsOf(call), first->requirement)) {
        call.base.model["upgrades"]["equipment"][equipmentId] = first->level;
        total -= first->shards;
    }
    shards[equipmentId] = total;
}

int64_t ScaledAmount(ActionCall& call, const Document& supply, int64_t hq) {
    const Document* scale = call.rules.RowOf("CrateSupplyScale", OptionalTextIn(supply, "scalingUid"));
    if (!scale) {
        return 0;
    }
    const std::string column = hq >= 3 && hq <= 11 ? "HQ" + std::to_string(hq) : "HQ2";
    return NumberCell(*scale, column);
}

void AddPrize(Document& prizes, const std::string& kind, const std::string& key, int64_t amount) {
    prizes[kind][key] = prizes[kind].value(key, int64_t{0}) + amount;
}

std::string GroupOf(ActionCall& call, const std::string& unitUid) {
    return call.rules.units.Get(unitUid).group;
}

using AmountReader = std::optional<CellReaders::AmountEntry> (*)(std::string_view);

// A reward's column of "uid:amount" entries, each read as the game reads it where it does what the caller does: with
// CellReaders::ReadKeyedAmount where it fills the prize inventory, with ReadRewardAmount where it grants at once. An
// entry that the reader refuses gives nothing.
std::vector<std::pair<std::string, int64_t>> RewardEntries(const Document& reward, const std::string& column,
                                                           AmountReader read) {
    std::vector<std::pair<std::string, int64_t>> entries;
    for (const std::string& text : ListCell(reward, column)) {
        if (const std::optional<CellReaders::AmountEntry> entry = read(text)) {
            entries.emplace_back(entry->name, entry->amount);
        }
    }
    return entries;
}

// What the client keeps of a reward in the prize inventory, for the player to take out later: its currencies, and
// its units by their group. The server must hold the same, or it refuses the transfers.
void AddPrizesOf(ActionCall& call, const Document& reward) {
    Document& prizes = PrizesOf(call);
    for (const auto& [currency, amount] : RewardEntries(reward, "currencyRewards", CellReaders::ReadKeyedAmount)) {
        AddPrize(prizes, "resources", currency, amount);
    }
    for (const char* column : {"troopRewards", "heroRewards", "specAttackRewards"}) {
        const char* kind = std::string_view(column) == "specAttackRewards" ? "specialAttack" : "troop";
        for (const auto& [uid, amount] : RewardEntries(reward, column, CellReaders::ReadKeyedAmount)) {
            if (const UnitRule* unit = call.rules.units.TryGet(uid)) {
                AddPrize(prizes, kind, unit->group, amount);
            }
        }
    }
}

// The currencies of a reward that the client puts into the storages: crystals without a limit, the others as far as
// the storages take them.
// A sale's multiplier above 1 raises each amount, rounded down, as the game grants it.
void StoreRewardCurrencies(ActionCall& call, const Document& reward, double saleMultiplier = 1.0) {
    for (auto [currency, amount] : RewardEntries(reward, "currencyRewards", CellReaders::ReadRewardAmount)) {
        if (saleMultiplier > 1.0) {
            amount = CellReaders::AmountOnSale(static_cast<int32_t>(amount), saleMultiplier);
        }
        const int64_t before = call.base.Amount(currency);
        if (currency == "crystals") {
            call.base.AddAmount(currency, amount);
        } else {
            call.base.Store(currency, amount);
        }
        call.grantedUnheard[currency] += call.base.Amount(currency) - before;
    }
}

// The multiplier that a sale puts on a product's crystals, as the store's card promised it when the player bought:
// of the first sale that ran then, the first of its items in the content's order that names the product; 1 without
// one.
double SaleMultiplierFor(const ActionCall& call, const std::string& productId, int64_t boughtAt) {
    for (const Document& sale : MemberOf(call.rules.sheets, "Sales")) {
        // As the game's record of a sale reads them, a missing or malformed date is the epoch.
        if (boughtAt < DateCell(sale, "startDate", 0) || boughtAt >= DateCell(sale, "endDate", 0)) {
            continue;
        }
        const std::vector<std::string> items = ListCell(sale, "saleItems");
        for (const Document& item : MemberOf(call.rules.sheets, "SaleItems")) {
            if (Contains(items, OptionalTextIn(item, "uid")) && OptionalTextIn(item, "productId") == productId) {
                // Single precision, as the game reads the column.
                return static_cast<double>(CellReaders::FloatOf(CellIn(item, "bonusMultiplier")).value_or(1.0f));
            }
        }
        return 1.0;
    }
    return 1.0;
}

// As the client decides for each reward of an offer: one with crystals goes to the storages at once, as does one
// without currencies that changes the base; any other waits in the prize inventory.
bool IsGrantedAtOnce(const Document& reward) {
    const auto entries = RewardEntries(reward, "currencyRewards", CellReaders::ReadRewardAmount);
    if (!entries.empty()) {
        return std::ranges::any_of(entries,
                                   [](const auto& entry) { return entry.first == "crystals" && entry.second > 0; });
    }
    return !TextCell(reward, "kobits").empty() ||
           std::ranges::any_of(
               std::initializer_list<const char*>{"buildingInstantRewards", "buildingInstantUpgrades",
                                                  "heroResearchInstantUpgrades", "troopResearchInstantUpgrades",
                                                  "specAttackResearchInstantUpgrades"},
               [&](const char* column) { return !ListCell(reward, column).empty(); });
}

// The kinds that a reward unlocks, at the level that it names, as the game sets them whether the rest of the reward
// goes to the base or waits among the prizes.
void GrantUnlocks(ActionCall& call, const Document& reward) {
    Document& upgrades = call.base.model["upgrades"];
    for (const std::string& uid : ListCell(reward, "buildingUnlocks")) {
        if (const BuildingRule* building = call.rules.buildings.TryGet(uid)) {
            upgrades["building"][building->group] = building->level;
        }
    }
    for (const char* column : {"troopUnlocks", "heroUnlocks", "specAttackUnlocks"}) {
        for (const std::string& uid : ListCell(reward, column)) {
            if (const UnitRule* unit = call.rules.units.TryGet(uid)) {
                upgrades[unit->housing.levels][unit->group] = unit->level;
            }
        }
    }
}

// What the game gives the base at once from a reward that no prize inventory can hold: equipment fragments, workers
// and research levels, whichever way the rest of the reward goes. The buildings that it places wait for the game to
// tell where they stand; those that it raises are left to the game.
void GrantWhatNoPrizeHolds(ActionCall& call, const Document& reward) {
    base_actions::NoteRewardedBuildings(call, reward);
    for (const auto& [equipmentId, count] : RewardEntries(reward, "shardRewards", CellReaders::ReadRewardAmount)) {
        GrantEquipmentShards(call, equipmentId, count);
    }
    if (const std::optional<int64_t> workers = ParseInt64(OptionalTextIn(reward, "kobits"))) {
        call.base.AddAmount("kobits", *workers);
    }
    for (const char* column :
         {"troopResearchInstantUpgrades", "heroResearchInstantUpgrades", "specAttackResearchInstantUpgrades"}) {
        for (const auto& [uid, level] : RewardEntries(reward, column, CellReaders::ReadRewardAmount)) {
            const UnitRule* unit = call.rules.units.TryGet(uid);
            // Only a level that the unit has, as the game finds it in its catalog.
            if (unit && std::ranges::any_of(call.rules.units.All(), [&](const auto& entry) {
                    return entry.second.group == unit->group && entry.second.level == level;
                })) {
                call.base.model["upgrades"][unit->housing.levels][unit->group] = level;
            }
        }
    }
}

// What the game gives the base at once from a reward besides its currencies: its unlocks, units into the army and
// what no prize inventory holds.
void GrantRewardAtOnce(ActionCall& call, const Document& reward) {
    GrantUnlocks(call, reward);
    for (const char* column : {"troopRewards", "heroRewards", "specAttackRewards"}) {
        for (const auto& [uid, count] : RewardEntries(reward, column, CellReaders::ReadRewardAmount)) {
            const UnitRule* unit = call.rules.units.TryGet(uid);
            for (int64_t added = 0; unit && added < count; ++added) {
                call.base.AddUnit(*unit);
            }
        }
    }
    GrantWhatNoPrizeHolds(call, reward);
}

// A reward that goes the prize inventory's way, as the game grants it: its unlocks, its currencies and units among
// the prizes, and the rest at once.
void GrantRewardToPrizes(ActionCall& call, const Document& reward) {
    GrantUnlocks(call, reward);
    AddPrizesOf(call, reward);
    GrantWhatNoPrizeHolds(call, reward);
}

// An offer's rewards as the game grants each: at once to the base, or among the prizes. The currencies that go to
// the storages come with the client's amounts when the purchase carries them; reputation, which no purchase
// carries, is stored here all the same.
void GrantOfferRewards(ActionCall& call, const Document& offer, bool storeCurrencies) {
    for (const std::string& rewardUid : ListCell(offer, "rewards")) {
        const Document* reward = call.rules.RowOf("RewardData", rewardUid);
        if (!reward) {
            continue;
        }
        if (!IsGrantedAtOnce(*reward)) {
            GrantRewardToPrizes(call, *reward);
            continue;
        }
        if (storeCurrencies) {
            StoreRewardCurrencies(call, *reward);
        } else {
            for (const auto& [currency, amount] :
                 RewardEntries(*reward, "currencyRewards", CellReaders::ReadRewardAmount)) {
                if (currency == "reputation") {
                    call.base.Store(currency, amount);
                }
            }
        }
        GrantRewardAtOnce(call, *reward);
    }
}

// What the client grants from the same supply. Currencies are the client's word, as for every purchase.
void GrantSupply(ActionCall& call, const Document& supply, int64_t hq) {
    const std::string reward = OptionalTextIn(supply, "rewardUid");
    Document& prizes = PrizesOf(call);
    switch (EnumCell<SupplyType>(supply, "rewardType")) {
        case SupplyType::Troop:
        case SupplyType::Hero:
            AddPrize(prizes, "troop", GroupOf(call, reward), NumberCell(supply, "amount"));
            break;
        case SupplyType::SpecialAttack:
            AddPrize(prizes, "specialAttack", GroupOf(call, reward), NumberCell(supply, "amount"));
            break;
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            GrantUnitShards(call, reward, ScaledAmount(call, supply, hq));
            break;
        case SupplyType::Shard:
            GrantEquipmentShards(call, reward, ScaledAmount(call, supply, hq));
            break;
        case SupplyType::Currency:
            // Kept at the opening, as the client adds them when it hears of it, not once its collection screen
            // closes.
            call.grantedAfterAmounts.emplace_back(reward, ScaledAmount(call, supply, hq));
            break;
        case SupplyType::Invalid:
            break;
    }
}

bool SupplyQualifies(ActionCall& call, const Document& supply, int64_t hq) {
    const FactionType faction = EnumCell<FactionType>(supply, "faction");
    const std::vector<std::string> planets = ListCell(supply, "planet");
    const std::string planet = call.base.model["map"].value("planet", std::string("planet1"));
    const int64_t minHq = NumberCell(supply, "minHQ");
    const int64_t maxHq = NumberCell(supply, "maxHQ");
    return (faction == FactionType::Invalid || faction == SideOf(call.base.model)) &&
           (planets.empty() || Contains(planets, planet)) && (minHq <= 0 || minHq <= hq) && (maxHq <= 0 || maxHq >= hq);
}

bool HasArmory(ActionCall& call) {
    return std::ranges::any_of(call.base.KnownBuildings(), [&](const Document& building) {
        return call.base.RuleOf(building).type == BuildingType::Armory;
    });
}

// One draw from each pool, as many times as the crate names it, among the supplies that the player may get.
Document DrawSupplies(ActionCall& call, const Document& crate, const std::string& crateUid, int64_t hq) {
    std::mt19937_64 generator(DrawSeedOf(call.playerId, crateUid));
    Document drawn = Document::array();
    for (std::string poolUid : ListCell(crate, "supplyPoolUid")) {
        const Document& pool = RowIn(call.rules, "CrateSupplyPool", poolUid);
        if (FlagCell(pool, "reqArmory") && !HasArmory(call)) {
            poolUid = OptionalTextIn(pool, "fallbackPoolUid");
            if (poolUid.empty()) {
                continue;
            }
        }
        std::vector<const Document*> entries;
        for (const auto& [uid, supply] : call.rules.RowsOf("CrateSupply")) {
            if (Contains(ListCell(supply, "crateSupplyPoolUid"), poolUid) && SupplyQualifies(call, supply, hq)) {
                entries.insert(entries.end(), std::max<int64_t>(NumberCell(supply, "poolInstances"), 1), &supply);
            }
        }
        if (entries.empty()) {
            continue;
        }
        const Document& supply = *entries[std::uniform_int_distribution<size_t>(0, entries.size() - 1)(generator)];
        drawn.push_back({{"supplyId", TextIn(supply, "uid")}, {"supplyPoolId", poolUid}});
    }
    return drawn;
}

// A crate of the player's inventory. Its supplies are drawn when it is opened.
Document& AddCrate(ActionCall& call, const std::string& crateId, const std::string& context) {
    const Document& crate = RowIn(call.rules, "Crate", crateId);
    Document& prizes = PrizesOf(call);
    const int64_t number = prizes.value("crateCount", int64_t{0}) + 1;
    prizes["crateCount"] = number;
    const std::string uid = fmt::format("{}_{}", crateId, number);
    constexpr int64_t SECONDS_PER_MINUTE = 60;
    const int64_t lifetime = NumberCell(crate, "expirationTime") * SECONDS_PER_MINUTE;
    Document& added = prizes["crates"]["available"][uid] = {
        {"uid", uid},
        {"crateId", crateId},
        {"context", context},
        {"planet", call.base.model["map"].value("planet", std::string("planet1"))},
        {"hqLevel", call.base.HeadquartersLevel()},
        {"received", call.serverTime},
        {"expires", lifetime > 0 ? call.serverTime + lifetime : 0},
    };
    return added;
}

// Draws and grants the crate's supplies; the crate leaves the inventory, being spent.
Document OpenCrate(ActionCall& call, const std::string& uid) {
    Document& available = CratesOf(call);
    if (!available.contains(uid)) {
        throw Refusal("there is no crate " + uid);
    }
    Document crate = available[uid];
    if (CrateHasExpired(call, crate)) {
        available.erase(uid);
        throw Refusal("the crate " + uid + " has expired");
    }
    const int64_t hq = NumberIn(crate, "hqLevel");
    crate["resolvedSupplies"] = DrawSupplies(call, RowIn(call.rules, "Crate", TextIn(crate, "crateId")), uid, hq);
    for (const Document& drawn : crate["resolvedSupplies"]) {
        GrantSupply(call, RowIn(call.rules, "CrateSupply", TextIn(drawn, "supplyId")), hq);
    }
    available.erase(uid);
    return crate;
}

void DropExpiredCrates(ActionCall& call) {
    Document& available = CratesOf(call);
    for (auto it = available.begin(); it != available.end();) {
        it = CrateHasExpired(call, *it) ? available.erase(it) : std::next(it);
    }
}

// The crate of the weekday on which it falls due, as the client names it beforehand.
std::string DailyCrateOf(const RuleBook& rules, int64_t due) {
    return CellReaders::ReadDailyCrateWeek(rules.ConstantText("crate_day_of_the_week_reward"))
        .CrateOn(DateTime::FromUnixSeconds(due).DayOfWeek());
}

constexpr int64_t SHARD_SHOP_PERIOD = 24 * 60 * 60;
constexpr int32_t SHARD_SLOTS = 5;
constexpr const char* RECEIPT_VENDOR = "googleV3";
// A client hands in each receipt that it is given at once, and the store hands in again only a purchase whose
// answer it did not hear: a player keeps the orders of his last few receipts, however many he asks for.
constexpr size_t MOST_OUTSTANDING_RECEIPTS = 32;
constexpr size_t MOST_CREDITED_RECEIPTS = 128;

void KeepLast(Document& orders, const std::string& orderId, size_t most) {
    orders.push_back(orderId);
    if (orders.size() > most) {
        orders.erase(orders.begin(), orders.end() - static_cast<std::ptrdiff_t>(most));
    }
}

// Between the row's dates, each missing or malformed one taken as its sheet's record takes it.
bool IsLive(const Document& row, int64_t now, int64_t noStart, int64_t noEnd) {
    return DateCell(row, "startDate", noStart) <= now && now < DateCell(row, "endDate", noEnd);
}

// The store lists a limited-edition item to its end second included, and sells it as long.
bool IsOnSale(const Document& item, int64_t now) {
    return DateCell(item, "startDate", 0) <= now && now <= DateCell(item, "endDate", NEVER_ENDS);
}

std::string FactionOf(ActionCall& call) {
    return call.base.model.value("faction", std::string());
}

// The first series that is live, and its slots' pools in order, empty cells left out.
const Document* ActiveSeries(ActionCall& call) {
    for (const auto& [uid, series] : call.rules.RowsOf("ShardShopSeries")) {
        if (IsLive(series, call.time, EARLIEST_DATE, EARLIEST_DATE)) {
            return &series;
        }
    }
    return nullptr;
}

std::vector<std::string> PoolsOf(const Document& series) {
    std::vector<std::string> pools;
    for (int32_t slot = 0; slot < SHARD_SLOTS; ++slot) {
        if (std::string pool = OptionalTextIn(series, fmt::format("pool_{}", slot)); !pool.empty()) {
            pools.push_back(std::move(pool));
        }
    }
    return pools;
}

// The period's offers are drawn once per player and period, and its purchases count from nothing. The period is the
// one that the game showed when the player acted. Commands that the game stamped in a period's last seconds may come
// after others stamped in the next, so the shop keeps each period that a command can still name, with its purchases,
// and a period comes back as it was left.
Document& ShardShopOf(ActionCall& call) {
    Document& shops = call.base.model["shardShops"];
    if (!shops.is_object()) {
        shops = Document::object();
    }
    // As an older server kept the one period that it knew.
    if (const Document& kept = MemberOf(call.base.model, "shardShop"); kept.is_object()) {
        shops[fmt::format("{}/{}", kept.value("period", int64_t{0}), kept.value("series", std::string()))] = kept;
        call.base.model.erase("shardShop");
    }
    const Document* series = ActiveSeries(call);
    const int64_t period = call.time / SHARD_SHOP_PERIOD;
    const std::string seriesId = series ? TextIn(*series, "uid") : std::string();
    int64_t newest = period;
    for (const auto& [key, kept] : shops.items()) {
        newest = std::max(newest, kept.value("period", int64_t{0}));
    }
    for (auto kept = shops.begin(); kept != shops.end();) {
        kept = kept->value("period", int64_t{0}) < newest - 1 ? shops.erase(kept) : std::next(kept);
    }
    Document& shop = shops[fmt::format("{}/{}", period, seriesId)];
    if (shop.is_object()) {
        return shop;
    }
    shop = {
        {"period", period}, {"series", seriesId}, {"offers", Document::object()}, {"purchases", Document::object()}};
    if (!series) {
        return shop;
    }
    std::mt19937_64 generator(DrawSeedOf(call.playerId, fmt::format("shards/{}", period)));
    const std::vector<std::string> pools = PoolsOf(*series);
    for (size_t slot = 0; slot < pools.size(); ++slot) {
        const Document& pool = RowIn(call.rules, "ShardShopPool", pools[slot]);
        const std::string supplyPool = OptionalTextIn(pool, FactionOf(call) + "CrateSupplyPool");
        std::vector<std::string> supplies;
        for (const auto& [uid, supply] : call.rules.RowsOf("CrateSupply")) {
            if (Contains(ListCell(supply, "crateSupplyPoolUid"), supplyPool) &&
                SupplyQualifies(call, supply, call.base.HeadquartersLevel())) {
                supplies.push_back(uid);
            }
        }
        if (!supplies.empty()) {
            const std::string slotId = fmt::format("pool_{}", slot);
            shop["offers"][slotId] = supplies[std::uniform_int_distribution<size_t>(0, supplies.size() - 1)(generator)];
            shop["purchases"][slotId] = Document::object();
        }
    }
    return shop;
}

Document ShardOffering(ActionCall& call) {
    const Document& shop = ShardShopOf(call);
    const int64_t expiration = (shop.value("period", int64_t{0}) + 1) * SHARD_SHOP_PERIOD;
    Document period = {{"seriesId", std::to_string(shop.value("period", int64_t{0}))},
                       {"offerExpiration", expiration},
                       {"offsetMinutes", 0}};
    for (const auto& [slotId, bought] : shop["purchases"].items()) {
        period[slotId] = bought;
    }
    Document answer = {{"shardShopData", period}};
    if (!shop.value("series", std::string()).empty()) {
        answer["activeSeriesId"] = shop["series"];
        answer["shardOffers"] = shop["offers"];
    }
    return answer;
}

std::string ReceiptSignature(const std::string& key, const std::string& signedData) {
    return Text::ToBase64(Crypto::HmacSha256(key, signedData));
}

const Document* ProductNamed(const RuleBook& rules, const std::string& productId) {
    for (const auto& [uid, product] : rules.RowsOf("InAppPurchases")) {
        if (OptionalTextIn(product, "productId") == productId && OptionalTextIn(product, "type") == "a") {
            return &product;
        }
    }
    return nullptr;
}

// Whether the player has had the offer: bought it, or let it run out.
bool IsOfferHad(ActionCall& call, const std::string& uid) {
    const Document& had = MemberOf(call.base.model, "targetedOffers");
    return std::ranges::any_of(std::array{"bought", "expired"}, [&](const char* list) {
        const Document& offers = MemberOf(had, list);
        return offers.is_array() && Contains(offers, Document(uid));
    });
}

// The device's country, as the game named it at the login, which judges an offer's country by it; a game that named
// none counts for the part of its locale after its language, "US" of "en-US" or "en_US", and "US" without one.
std::string CountryOf(const Document& notes) {
    if (std::string country = OptionalTextIn(notes, server_notes::COUNTRY); !country.empty()) {
        return country;
    }
    const std::string locale = OptionalTextIn(notes, server_notes::LOCALE);
    const size_t separator = locale.find_first_of("-_");
    return separator == std::string::npos ? "US" : locale.substr(separator + 1);
}

bool ListsCode(const std::string& value, const std::string& code) {
    return Contains(Text::Split(value, '|'), code);
}

// One condition of an offer's audience, judged as the game judges it: the country by the device's, the language by the
// game's, as the login names them.
bool MeetsAudienceCondition(ActionCall& call, const std::string& condition) {
    // The one platform that this server's players play on.
    constexpr const char* PLATFORM_CODE = "a";
    const std::vector<std::string> parts = Text::Split(condition, ':');
    if (parts.size() < 2) {
        return true;
    }
    const std::string& type = parts[0];
    const std::string& value = parts[1];
    const std::string locale = OptionalTextIn(MemberOf(call.player, SERVER_NOTES), server_notes::LOCALE);
    const std::optional<SquadMembership> membership = call.world.MembershipOf(call.playerId);
    const std::optional<SquadRecord> squad = membership ? call.world.Squad(membership->squadId) : std::nullopt;
    if (type == "playerInSquadWar") {
        const bool inWar = membership && membership->extra.value("warParty", int64_t{0}) == 1;
        return squad && (Text::ToLower(value) == "true") == inWar;
    }
    if (type == "squadWarParticipation") {
        const std::optional<uint32_t> hours = ParseUInt(value);
        const int64_t since = call.serverTime - NumberIn(call.base.model, "lastWarParticipationTime");
        return hours && since >= static_cast<int64_t>(*hours * 3600u);
    }
    if (type == "squadMembers" || type == "squadActiveMembers") {
        const std::vector<std::string> bounds = Text::Split(value, '|');
        const std::optional<int64_t> minimum = bounds.size() == 2 ? ParseInt64(bounds[0]) : std::nullopt;
        const std::optional<int64_t> maximum = bounds.size() == 2 ? ParseInt64(bounds[1]) : std::nullopt;
        if (!minimum || !maximum) {
            return false;
        }
        if (!squad) {
            return *maximum == 0;
        }
        const Document counted = squads::SquadDocument(call.world, *squad, call.serverTime, false);
        const std::string field = type == "squadMembers" ? "memberCount" : "activeMemberCount";
        const int64_t count = ParseInt64(OptionalTextIn(counted, field)).value_or(0);
        return *minimum <= count && count <= *maximum;
    }
    if (type == "hasCountry" || type == "lacksCountry") {
        return ListsCode(value, CountryOf(MemberOf(call.player, SERVER_NOTES))) == (type == "hasCountry");
    }
    if (type == "hasLanguage" || type == "lacksLanguage") {
        return ListsCode(value, locale) == (type == "hasLanguage");
    }
    if (type == "thirdParty") {
        return false;
    }
    if (type == "platform") {
        return ListsCode(value, PLATFORM_CODE);
    }
    // A kind of condition that the game does not know holds.
    return true;
}

// Whether the player is of the offer's audience. An offer that the game would turn down is never named, or it would
// be named again and again and no later offer would reach the player.
bool IsOfAudience(ActionCall& call, const Document& offer) {
    return std::ranges::all_of(ListCell(offer, "audienceConditions"),
                               [&](const std::string& condition) { return MeetsAudienceCondition(call, condition); });
}

// The offer that the player may have now: the first live one that he has not had and whose audience he is of, live
// also at `alsoAt` where that is given.
const Document* AvailableOffer(ActionCall& call, int64_t at, std::optional<int64_t> alsoAt = std::nullopt) {
    const std::optional<Rules::OpenOffer> open = OpenOfferOf(call);
    for (const auto& [uid, offer] : call.rules.RowsOf("SpecialPromo")) {
        const Rules::TargetedOffer* dated = call.rules.content.Offer(uid);
        if (dated && Rules::IsOfferLive(*dated, open, at) && (!alsoAt || Rules::IsOfferLive(*dated, open, *alsoAt)) &&
            !IsOfferHad(call, uid) && IsOfAudience(call, offer)) {
            return &offer;
        }
    }
    return nullptr;
}

// The offer that the store names: live by the server's clock and by the time at which the player asked, by his game's
// clock, which runs behind it. The game judges the offer named by its own clock and turns down one that has not begun
// or has ended by it, and then holds no offer.
const Document* NamedOffer(ActionCall& call) {
    return AvailableOffer(call, call.serverTime, call.time);
}

// When the first offer that the player has not had begins, ahead of his game's clock; 0 when none lies ahead.
int64_t NextOfferStart(ActionCall& call) {
    int64_t next = 0;
    const int64_t after = std::min(call.time, call.serverTime);
    for (const auto& [uid, offer] : call.rules.RowsOf("SpecialPromo")) {
        const Rules::TargetedOffer* dated = call.rules.content.Offer(uid);
        if (dated && dated->start > after && Rules::IsOfferLive(*dated, std::nullopt, dated->start) &&
            !IsOfferHad(call, uid) && IsOfAudience(call, offer) && (next == 0 || dated->start < next)) {
            next = dated->start;
        }
    }
    return next;
}

// Whether the offer is the one that the player has open, with time left at the time at which he acted.
bool OpenAndRunning(ActionCall& call, const std::string& offerUid) {
    const Rules::TargetedOffer* offer = call.rules.content.Offer(offerUid);
    return offer && Rules::OfferRuns(*offer, OpenOfferOf(call), call.time);
}

void MarkOfferHad(ActionCall& call, const char* list, const std::string& offerUid) {
    Document& had = call.base.model["targetedOffers"][list];
    if (!had.is_array()) {
        had = Document::array();
    }
    had.push_back(offerUid);
    call.base.model.erase("openOffer");
}

Document OfferSummary(ActionCall& call) {
    Document summary = Document::object();
    const Document& open = MemberOf(call.base.model, "openOffer");
    // A triggered offer stays the player's until it is bought or its time is up. One that ran out is over, as a bought
    // one is: the client, which still holds it, would take it for the same offer again and never ask it anew.
    if (open.is_object()) {
        const std::string openUid = OptionalTextIn(open, "offerUid");
        if (OpenAndRunning(call, openUid)) {
            summary["availableOffer"] = openUid;
            return summary;
        }
        MarkOfferHad(call, "expired", openUid);
    }
    if (const Document* offer = NamedOffer(call)) {
        summary["availableOffer"] = TextIn(*offer, "uid");
    } else if (const int64_t next = NextOfferStart(call); next != 0) {
        summary["nextOfferAvailableAt"] = next;
    }
    return summary;
}

// A crate that an offer or an item brings, opened at once.
std::optional<Document> CrateOfRewards(ActionCall& call, const std::vector<std::string>& rewards,
                                       const std::string& context) {
    for (const std::string& rewardUid : rewards) {
        const Document* reward = call.rules.RowOf("RewardData", rewardUid);
        if (const std::string crateId = reward ? OptionalTextIn(*reward, "crateReward") : ""; !crateId.empty()) {
            const std::string uid = TextIn(AddCrate(call, crateId, context), "uid");
            return OpenCrate(call, uid);
        }
    }
    return std::nullopt;
}

void MarkOfferBought(ActionCall& call, const std::string& offerUid) {
    MarkOfferHad(call, "bought", offerUid);
}

// The game sells the offer that it shows, from its trigger until its time is up.
bool IsShownNow(ActionCall& call, const std::string& offerUid) {
    return OpenAndRunning(call, offerUid);
}

}  // namespace

namespace store_actions {

// The next daily crate always lies ahead: one that is due is given first.
Document CrateInventory(ActionCall& call) {
    Document& crates = PrizesOf(call)["crates"];
    DropExpiredCrates(call);
    if (const int64_t due = NumberIn(crates, "nextDailyCrateTime"); due <= call.serverTime) {
        if (const std::string daily = DailyCrateOf(call.rules, due);
            !daily.empty() && call.rules.RowOf("Crate", daily)) {
            const std::string uid = TextIn(AddCrate(call, daily, "daily"), "uid");
            news_actions::PostEventMessage(call.base.model, {{"postingDate", call.serverTime},
                                                             {"eventType", "DailyCrateReward"},
                                                             {"crateId", daily},
                                                             {"uid", uid}});
        }
        crates["nextDailyCrateTime"] = call.serverTime + DAILY_CRATE_INTERVAL;
    }
    return crates;
}

void CheckDailyCrate(ActionCall& call) {
    call.result = {{"crates", CrateInventory(call)}};
}

// The crystals are the client's word; the first crate of a player is free.
void BuyCrate(ActionCall& call) {
    const std::string crateId = TextIn(call.args, "crateId");
    if (!FlagCell(RowIn(call.rules, "Crate", crateId), "purchasable")) {
        throw Refusal(crateId + " is not for sale");
    }
    call.base.model["armoryInfo"]["firstCratePurchased"] = true;
    const std::string uid = TextIn(AddCrate(call, crateId, "store"), "uid");
    call.result = OpenCrate(call, uid);
}

void OpenInventoryCrate(ActionCall& call) {
    Document crate = OpenCrate(call, TextIn(call.args, "crateUid"));
    call.result = Document::array();
    for (const Document& drawn : crate["resolvedSupplies"]) {
        call.result.push_back(drawn["supplyId"]);
    }
}

Document AddInventoryCrate(ActionCall& call, const std::string& crateId, const std::string& context) {
    return AddCrate(call, crateId, context);
}

Document OpenNewCrate(ActionCall& call, const std::string& crateId, const std::string& context) {
    const std::string uid = TextIn(AddCrate(call, crateId, context), "uid");
    return OpenCrate(call, uid);
}

// The supplies were granted when the crate was opened; this only closes its collection.
void AwardCrate(ActionCall& call) {
    CratesOf(call).erase(TextIn(call.args, "crateUid"));
    call.result = CrateInventory(call);
}

// A prize moves into the army or the storages, where it stands as the client shows it.
void TransferPrize(ActionCall& call) {
    const std::string uid = TextIn(call.args, "uid");
    const int64_t count = NumberIn(call.args, "count");
    Document& prizes = PrizesOf(call);
    for (const char* kind : {"troop", "specialAttack", "resources"}) {
        if (prizes[kind].contains(uid)) {
            const int64_t left = NumberIn(prizes[kind], uid);
            if (count < 1 || count > left) {
                throw Refusal(fmt::format("there are only {} of {} to take", left, uid));
            }
            prizes[kind][uid] = left - count;
            if (std::string(kind) == "resources") {
                // The other currencies come with the client's amounts after the transfer; its reputation does not.
                if (uid == "reputation") {
                    call.base.AddAmount(uid, count);
                }
                return;
            }
            const auto unit = std::ranges::find_if(call.rules.units.All(),
                                                   [&](const auto& entry) { return entry.second.group == uid; });
            // The game moves a sample only into room that the army has for it.
            for (int64_t sample = 0; unit != call.rules.units.All().end() && sample < count; ++sample) {
                if (!call.base.HasRoomFor(unit->second)) {
                    throw Refusal("the army has no room for " + uid);
                }
                call.base.AddSample(unit->second);
            }
            return;
        }
    }
    throw Refusal("there is no prize " + uid);
}

void GetShardOffers(ActionCall& call) {
    call.result = ShardOffering(call);
}

// The price is the client's word, as for every purchase; the server counts what is left in the period.
void BuyShards(ActionCall& call) {
    const std::string slotId = TextIn(call.args, "poolSlotId");
    const int64_t count = NumberIn(call.args, "count");
    Document& shop = ShardShopOf(call);
    if (!shop["offers"].contains(slotId) || count < 1) {
        throw Refusal("the shard shop has no " + slotId);
    }
    const size_t slot = static_cast<size_t>(ParseInt64(slotId.substr(slotId.find('_') + 1)).value_or(0));
    const std::vector<std::string> pools = PoolsOf(RowIn(call.rules, "ShardShopSeries", TextIn(shop, "series")));
    int64_t sold = 0;
    for (const auto& [supply, bought] : shop["purchases"][slotId].items()) {
        sold += bought.get<int64_t>();
    }
    const int64_t schedule = std::ssize(ListCell(RowIn(call.rules, "ShardShopPool", pools.at(slot)), "costs"));
    if (sold + count > schedule) {
        throw Refusal(fmt::format("only {} shards of {} are left", schedule - sold, slotId));
    }
    const std::string supplyUid = TextIn(shop["offers"], slotId);
    Document& bought = shop["purchases"][slotId];
    bought[supplyUid] = bought.value(supplyUid, int64_t{0}) + count;
    const Document& supply = RowIn(call.rules, "CrateSupply", supplyUid);
    const std::string reward = OptionalTextIn(supply, "rewardUid");
    if (EnumCell<SupplyType>(supply, "rewardType") == SupplyType::Shard) {
        GrantEquipmentShards(call, reward, count);
    } else {
        GrantUnitShards(call, reward, count);
    }
    call.result = ShardOffering(call);
}

// The local store's receipt: what was bought, under an order id of the server's, signed with its key.
void SignReceipt(ActionCall& call) {
    if (call.receiptKey.empty()) {
        throw Refusal("this server has no key for receipts");
    }
    const std::string productId = TextIn(call.args, "productId");
    if (!ProductNamed(call.rules, productId)) {
        throw Refusal("the store has no " + productId);
    }
    const std::string orderId = Crypto::NewGuid();
    // When the player bought, by which a sale is looked up at the receipt's verification, however late that comes.
    const std::string signedData =
        Document{{"orderId", orderId}, {"productId", productId}, {"purchaseTime", call.time}}.dump();
    KeepLast(call.player[SERVER_NOTES][server_notes::ISSUED_RECEIPTS], orderId, MOST_OUTSTANDING_RECEIPTS);
    call.result = {{"signedData", signedData}, {"signature", ReceiptSignature(call.receiptKey, signedData)}};
}

// A receipt counts once, for the player that it was issued to, and only as the server signed it.
void VerifyReceipt(ActionCall& call) {
    const auto refuse = [](const std::string& why) {
        throw Refusal(why, ServerConstants::STATUS_CODE_RECEIPT_REFUSED);
    };
    if (call.receiptKey.empty() || OptionalTextIn(call.args, "vendorKey") != RECEIPT_VENDOR) {
        refuse("the receipt is of no store that this server knows");
    }
    const Document receipt = ParseOutsideJson(OptionalTextIn(call.args, "receipt"));
    const std::string signedData = receipt.is_object() ? OptionalTextIn(receipt, "signedData") : "";
    const std::string signature = receipt.is_object() ? OptionalTextIn(receipt, "signature") : "";
    if (signedData.empty() || !Crypto::SecretsEqual(signature, ReceiptSignature(call.receiptKey, signedData))) {
        refuse("the receipt's signature does not hold");
    }
    const Document data = ParseOutsideJson(signedData);
    const std::string orderId = data.is_object() ? OptionalTextIn(data, "orderId") : "";
    const Document* product = ProductNamed(call.rules, data.is_object() ? OptionalTextIn(data, "productId") : "");
    if (orderId.empty() || !product) {
        refuse("the receipt names no purchase of this store");
    }
    const bool isCrystalPack = OptionalTextIn(*product, "currencyType") == "hard";
    // When the player bought, as the server signed it; a receipt that names no time was bought when it is handed in.
    const int64_t boughtAt = data.contains("purchaseTime") ? NumberIn(data, "purchaseTime") : call.time;
    const double saleMultiplier =
        isCrystalPack ? SaleMultiplierFor(call, TextIn(*product, "productId"), boughtAt) : 1.0;
    call.result = {{"iap", {{"uid", TextIn(*product, "uid")}, {"price", "0"}}},
                   {"isPromo", false},
                   {"sale", {{"bonusMultiplier", saleMultiplier}}}};
    Document& notes = call.player[SERVER_NOTES];
    // The store hands a purchase in again at each start until the client consumes it, which it does once the grant
    // is made; a purchase whose answer the client never heard comes back so. The grant is already here, in the
    // player's saved amounts, so it is acknowledged without being given twice.
    if (const Document& credited = MemberOf(notes, server_notes::CREDITED_RECEIPTS);
        credited.is_array() && Contains(credited, Document(orderId))) {
        call.status = ServerConstants::RECEIPT_STATUS_INITIATED;
        return;
    }
    Document& issued = notes[server_notes::ISSUED_RECEIPTS];
    const auto outstanding = issued.is_array() ? std::ranges::find(issued, Document(orderId)) : issued.end();
    if (!issued.is_array() || outstanding == issued.end()) {
        refuse("the receipt is another player's");
    }
    issued.erase(outstanding);
    KeepLast(notes[server_notes::CREDITED_RECEIPTS], orderId, MOST_CREDITED_RECEIPTS);

    // The client grants on the answer, and reports only some of it with later commands; so the server grants the
    // same itself, and the purchase outlasts a reload or a quit that comes first.
    const Document& reserved = MemberOf(notes, server_notes::RESERVED_OFFER);
    if (reserved.is_object() && OptionalTextIn(reserved, "productId") == OptionalTextIn(data, "productId")) {
        // An offer that was reserved for this product is what the purchase buys.
        const std::string offerUid = TextIn(reserved, "offerUid");
        call.result["targetedOffer"] = offerUid;
        if (const Document* offer = call.rules.RowOf("SpecialPromo", offerUid)) {
            if (std::optional<Document> crate = CrateOfRewards(call, ListCell(*offer, "rewards"), "offer")) {
                call.result["crateData"] = *crate;
            }
            GrantOfferRewards(call, *offer, true);
        }
        MarkOfferBought(call, offerUid);
        notes.erase(server_notes::RESERVED_OFFER);
        return;
    }
    const Document* reward = call.rules.RowOf(
        "RewardData", OptionalTextIn(*product, FactionOf(call) == "rovuz" ? "reward_rovuz" : "reward_empire"));
    if (!reward) {
        return;
    }
    if (isCrystalPack) {
        StoreRewardCurrencies(call, *reward, saleMultiplier);
        GrantRewardAtOnce(call, *reward);
    } else {
        GrantRewardToPrizes(call, *reward);
    }
}

void AddRewardPrizes(ActionCall& call, const std::string& rewardUid) {
    if (const Document* reward = call.rules.RowOf("RewardData", rewardUid)) {
        AddPrizesOf(call, *reward);
    }
}

void GetOffers(ActionCall& call) {
    call.result = OfferSummary(call);
}

// The game triggers only the offer that the store names, which it finds live by its own clock, at which it stamps the
// trigger: the one open while its time runs, or else one that the player has not had. The store names the first by
// the server's clock, which is ahead of the game's: where an offer listed before it ends in between, the game triggers
// it stamped while that one ran.
void TriggerOffer(ActionCall& call) {
    const std::string offerUid = TextIn(call.args, "offerUid");
    const Rules::TargetedOffer* offer = call.rules.content.Offer(offerUid);
    if (!offer) {
        throw Refusal("there is no offer " + offerUid);
    }
    const Document& open = MemberOf(call.base.model, "openOffer");
    const std::string openUid = open.is_object() ? OptionalTextIn(open, "offerUid") : std::string();
    if (openUid != offerUid) {
        const auto isNamed = [&](int64_t at) {
            const Document* next = AvailableOffer(call, at);
            return next && TextIn(*next, "uid") == offerUid;
        };
        const Document* named = NamedOffer(call);
        const bool storeNamesIt = named && TextIn(*named, "uid") == offerUid;
        if (OpenAndRunning(call, openUid) || (!storeNamesIt && !isNamed(call.time) && !isNamed(call.serverTime))) {
            throw Refusal(offerUid + " is not on offer");
        }
        Require(Rules::IsOfferLive(*offer, OpenOfferOf(call), call.time), "the trigger of " + offerUid);
        call.base.model["openOffer"] = {{"offerUid", offerUid}, {"triggerDate", call.serverTime}};
    }
    call.result = call.base.model["openOffer"];
}

// The game reserves the offer that it shows, when that offer is sold by a product, for the product that the offer
// links; a bought offer is shown no more, so it is not bought twice.
void ReserveOffer(ActionCall& call) {
    const std::string offerUid = TextIn(call.args, "offerUid");
    const std::string productId = TextIn(call.args, "offerProductId");
    const Document& offer = RowIn(call.rules, "SpecialPromo", offerUid);
    if (!IsShownNow(call, offerUid)) {
        throw Refusal(offerUid + " is not on offer now");
    }
    const std::vector<std::string> packs = ListCell(offer, "linkedPack");
    if (std::ranges::none_of(packs, [&](const std::string& pack) {
            const Document* product = call.rules.RowOf("InAppPurchases", pack);
            return product && OptionalTextIn(*product, "productId") == productId;
        })) {
        throw Refusal(offerUid + " is not sold by " + productId);
    }
    call.player[SERVER_NOTES][server_notes::RESERVED_OFFER] = {{"offerUid", offerUid}, {"productId", productId}};
}

// The price is the client's word; the offer's rewards that the server keeps are granted here. Only the offer that
// the player was shown is sold, until its time is up, as the game offers it no longer after that.
void BuyOffer(ActionCall& call) {
    const std::string offerUid = TextIn(call.args, "offerUid");
    const Document& offer = RowIn(call.rules, "SpecialPromo", offerUid);
    if (ListCell(offer, "cost").empty()) {
        throw Refusal(offerUid + " is sold for money only");
    }
    if (!IsShownNow(call, offerUid)) {
        throw Refusal(offerUid + " is not on offer now");
    }
    std::optional<Document> crate = CrateOfRewards(call, ListCell(offer, "rewards"), "offer");
    GrantOfferRewards(call, offer, false);
    MarkOfferBought(call, offerUid);
    call.result = {{"targetedOffer", offerUid}, {"targetedOfferResult", OfferSummary(call)}};
    if (crate) {
        call.result["crateData"] = *crate;
    }
}

void BuyLimitedEditionItem(ActionCall& call) {
    const std::string itemUid = TextIn(call.args, "leUid");
    const Document& item = RowIn(call.rules, "LimitedEditionItemData", itemUid);
    if (!IsOnSale(item, call.time) || EnumCell<FactionType>(item, "faction") != SideOf(call.base.model)) {
        throw Refusal(itemUid + " is not for sale now");
    }
    const std::string uid = TextIn(AddCrate(call, TextIn(item, "crateId"), "store"), "uid");
    call.result = OpenCrate(call, uid);
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        // The game asks for the daily crate as it comes due, at home and in a mission's loading too, before the server
        // has heard that he left home: the crates that it answers with show no work, and it hands nothing over.
        {ServerAction::PLAYER_CRATE_CHECK_DAILY, CheckDailyCrate, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_STORE_CRATE_BUY, BuyCrate},
        {ServerAction::PLAYER_CRATE_OPEN, OpenInventoryCrate},
        {ServerAction::PLAYER_CRATE_AWARD, AwardCrate},
        {ServerAction::PLAYER_INVENTORY_TRANSFER, TransferPrize},
        // The game asks for the next offers as the period turns over, wherever the player is, in a mission's loading
        // too, before the server has heard that he left home: the question hands nothing over.
        {ServerAction::PLAYER_STORE_SHARD_OFFERS_GET, GetShardOffers, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_STORE_SHARD_OFFERS_BUY, BuyShards},
        {ServerAction::PLAYER_MONEY_RECEIPT_SIGN, SignReceipt},
        {ServerAction::PLAYER_MONEY_RECEIPT_VERIFY, VerifyReceipt},
        // The game asks for its targeted offer as a cooldown or the wait for the next one ends, wherever the player
        // is, a scouted war base and a mission's loading among the places, and triggers the offer that the answer
        // names: whom an offer is for reads no work, and neither hands anything over.
        {ServerAction::PLAYER_STORE_OFFERS_GET, GetOffers, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_STORE_OFFERS_TRIGGER, TriggerOffer, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_STORE_OFFERS_RESERVE, ReserveOffer},
        {ServerAction::PLAYER_STORE_OFFERS_BUY, BuyOffer},
        {ServerAction::PLAYER_STORE_CRATE_BUY_LE, BuyLimitedEditionItem},
        {ServerAction::PLAYER_STORE_TOURNAMENT_BUY, nullptr, ActionRow::OPERATOR_ONLY},
    };
    return ROWS;
}

}  // namespace store_actions

}  // namespace kelvos::server
