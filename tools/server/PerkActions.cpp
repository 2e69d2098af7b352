#include <cmath>
#include <cstdlib>

#include "game/server/ServerActions.h"
#include "runtime/base/Numbers.h"
#include "server/NewsActions.h"
#include "server/PerkActions.h"
#include "server/Squads.h"

// Squad perks. Members pool reputation into the squad's perks, which unlock tier by tier and raise the squad's
// level; each member then switches unlocked perks on for himself, in as many slots as the level grants, for a
// while and with a cooldown after. Currencies that an activation costs are the client's word, as for every
// purchase; reputation is the server's own and is taken here.
namespace kelvos::server::perk_actions {

namespace {

constexpr int64_t SECONDS_PER_MINUTE = 60;
constexpr const char* PERKS = "Perks";
constexpr const char* PERK_EFFECTS = "PerkEffects";
constexpr const char* SQUAD_LEVELS = "SquadLevel";

const Document& PerkRow(const ActionCall& call, const std::string& perkId) {
    if (const Document* row = call.rules.RowOf(PERKS, perkId)) {
        return *row;
    }
    throw Refusal("the content has no perk " + perkId);
}

std::string PerkGroupOf(const Document& perk) {
    return OptionalTextIn(perk, "perkGroup");
}

Document& SquadPerks(SquadRecord& squad) {
    Document& perks = squad.extra["perks"];
    if (!perks.is_object()) {
        perks = Document::object();
    }
    for (const char* part : {"available", "inProgress"}) {
        if (!perks[part].is_object()) {
            perks[part] = Document::object();
        }
    }
    return perks;
}

int64_t SquadLevelOf(const SquadRecord& squad) {
    return squad.extra.value("level", int64_t{1});
}

// The level that so much invested reputation reaches: the highest whose threshold it meets.
int64_t LevelFor(const ActionCall& call, int64_t totalRepInvested) {
    int64_t reached = 1;
    for (const auto& [uid, row] : call.rules.RowsOf(SQUAD_LEVELS)) {
        if (NumberCell(row, "repThreshold") <= totalRepInvested) {
            reached = std::max(reached, NumberCell(row, "level"));
        }
    }
    return reached;
}

const Document* LevelRow(const ActionCall& call, int64_t level) {
    for (const auto& [uid, row] : call.rules.RowsOf(SQUAD_LEVELS)) {
        if (NumberCell(row, "level") == level) {
            return &row;
        }
    }
    return nullptr;
}

// The player's own perk records, made on first use.
Document& PlayerPerks(ActionCall& call) {
    Document& info = call.player["playerModel"]["perksInfo"];
    if (!info.is_object()) {
        info = Document::object();
    }
    Document& perks = info["perks"];
    if (!perks.is_object()) {
        perks = Document::object();
    }
    if (!perks["activatedPerks"].is_array()) {
        perks["activatedPerks"] = Document::array();
    }
    if (!perks["cooldowns"].is_object()) {
        perks["cooldowns"] = Document::object();
    }
    if (!perks["hasActivatedFirstPerk"].is_boolean()) {
        perks["hasActivatedFirstPerk"] = false;
    }
    return perks;
}

// Each effect of the given perks, in their order; a perk or an effect that the content lacks adds none.
template <class Visit>
void ForEachEffect(const RuleBook& rules, const std::vector<std::string>& perkIds, Visit visit) {
    for (const std::string& perkId : perkIds) {
        const Document* perk = rules.RowOf(PERKS, perkId);
        if (!perk) {
            continue;
        }
        for (const std::string& effectId : ListCell(*perk, "perkEffects")) {
            if (const Document* effect = rules.RowOf(PERK_EFFECTS, effectId)) {
                visit(*effect);
            }
        }
    }
}

// The type of the building that a unit's first level requires; empty when the content names none.
BuildingType RequiredBuildingTypeOf(const RuleBook& rules, const UnitRule& unit) {
    const char* sheet =
        std::string_view(unit.housing.storage) == STARSHIP_HOUSING.storage ? "SpecialAttackData" : "TroopData";
    int64_t firstLevel = unit.level;
    for (const auto& [uid, rule] : rules.units.All()) {
        if (rule.group == unit.group) {
            firstLevel = std::min(firstLevel, rule.level);
        }
    }
    const Document* row = rules.RowOf(sheet, rules.units.AtLevel(unit.group, firstLevel).uid);
    const std::vector<std::string> requirements = row ? ListCell(*row, "requirements") : std::vector<std::string>{};
    const BuildingRule* required = requirements.empty() ? nullptr : rules.buildings.TryGet(requirements.front());
    return required ? required->type : BuildingType::Invalid;
}

// A generator's extra rate over a stretch of time, in the client's unsigned seconds.
struct RateBonus {
    float rate = 0;
    uint32_t start = 0;
    uint32_t end = 0;
};

// A stretch counts for a window that it overlaps or whose end it starts at, as the client counts it.
bool CountsFor(const RateBonus& bonus, uint32_t windowStart, uint32_t windowEnd) {
    return bonus.start <= windowEnd && windowStart < bonus.end;
}

// The bonuses of the generator's currency that the player's perks give within the window, latest start first.
std::vector<RateBonus> RateBonusesOf(const RuleBook& rules, const BuildingRule& generator,
                                     const Document& activatedPerks, uint32_t windowStart, uint32_t windowEnd) {
    std::vector<RateBonus> bonuses;
    if (!activatedPerks.is_array()) {
        return bonuses;
    }
    for (const Document& record : activatedPerks) {
        const RateBonus stretch = {0, static_cast<uint32_t>(record.value("startTime", int64_t{0})),
                                   static_cast<uint32_t>(record.value("endTime", int64_t{0}))};
        if (!CountsFor(stretch, windowStart, windowEnd)) {
            continue;
        }
        ForEachEffect(rules, {record.value("perkId", std::string())}, [&](const Document& effect) {
            if (OptionalTextIn(effect, "type") == "generator" &&
                CurrencyKeyOf(EnumCell<CurrencyType>(effect, "currency")) == generator.currency) {
                bonuses.push_back({FloatCell(effect, "generationRate"), stretch.start, stretch.end});
            }
        });
    }
    // The order in which the rates are summed shows in the last bit of a float.
    std::ranges::stable_sort(bonuses, std::greater(), &RateBonus::start);
    return bonuses;
}

// The window cut wherever a bonus starts or ends, each piece with the sum of the bonuses that count for it; pieces
// without any are left out.
std::vector<RateBonus> SegmentsOf(const std::vector<RateBonus>& bonuses, uint32_t windowStart, uint32_t windowEnd) {
    std::vector<uint32_t> boundaries;
    for (const RateBonus& bonus : bonuses) {
        boundaries.push_back(bonus.start);
        boundaries.push_back(bonus.end);
    }
    std::ranges::sort(boundaries);
    std::vector<RateBonus> segments;
    for (size_t i = 1; i < boundaries.size(); ++i) {
        if (windowEnd < boundaries[i - 1] || boundaries[i] < windowStart) {
            continue;
        }
        RateBonus segment = {0, std::max(boundaries[i - 1], windowStart), std::min(boundaries[i], windowEnd)};
        for (const RateBonus& bonus : bonuses) {
            if (CountsFor(bonus, segment.start, segment.end)) {
                segment.rate += bonus.rate;
            }
        }
        if (segment.rate != 0) {
            segments.push_back(segment);
        }
    }
    return segments;
}

enum class PerkState { Active, Cooldown, Expired };

// Perk times go by the client's clock, on which it shows and applies them.
PerkState StateOf(const ActionCall& call, const Document& perks, const Document& record) {
    const int64_t now = call.time;
    const int64_t start = record.value("startTime", int64_t{0});
    const int64_t end = record.value("endTime", int64_t{0});
    if (start <= now && now < end) {
        return PerkState::Active;
    }
    const Document* perk = call.rules.RowOf(PERKS, record.value("perkId", std::string()));
    const int64_t cooldownEnd = perk ? perks["cooldowns"].value(PerkGroupOf(*perk), int64_t{0}) : 0;
    return end <= now && now < cooldownEnd ? PerkState::Cooldown : PerkState::Expired;
}

// The record of a group's perk, whichever of its tiers the player switched on; null for none.
Document* RecordOfGroup(const ActionCall& call, Document& perks, const std::string& group) {
    for (Document& record : perks["activatedPerks"]) {
        const Document* perk = call.rules.RowOf(PERKS, record.value("perkId", std::string()));
        if (perk && PerkGroupOf(*perk) == group) {
            return &record;
        }
    }
    return nullptr;
}

// Expired records go, and with them their groups' cooldowns, which have run out.
void DropExpired(const ActionCall& call, Document& perks) {
    Document kept = Document::array();
    for (const Document& record : perks["activatedPerks"]) {
        if (StateOf(call, perks, record) != PerkState::Expired) {
            kept.push_back(record);
            continue;
        }
        if (const Document* perk = call.rules.RowOf(PERKS, record.value("perkId", std::string()))) {
            perks["cooldowns"].erase(PerkGroupOf(*perk));
        }
    }
    perks["activatedPerks"] = std::move(kept);
}

Document PerkNews(const std::string& perkId, int64_t invested, int64_t level, int64_t totalRepInvested) {
    return {{"perkId", perkId}, {"perkInvestAmt", invested}, {"level", level}, {"totalRepInvested", totalRepInvested}};
}

// Before expired records go, every generator that is not being built or changed banks what it has made, as the
// client does before it drops them, so that their bonus is not lost.
void BankGenerators(ActionCall& call, const Document& perks) {
    for (Document& building : call.base.KnownBuildings()) {
        const BuildingRule& rule = call.base.RuleOf(building);
        if (rule.type != BuildingType::Resource || call.schedule.HasJob(TextIn(building, "key"))) {
            continue;
        }
        const int64_t made = GeneratorYield(call.rules, rule, MemberOf(perks, "activatedPerks"),
                                            building.value("lastCollectTime", int64_t{0}), call.time);
        building["lastCollectTime"] = call.time;
        building["currentStorage"] = std::min(rule.storage, building.value("currentStorage", int64_t{0}) + made);
    }
}

}  // namespace

void Invest(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    SquadRecord squad = call.world.ExistingSquad(member.squadId);
    const std::string perkId = TextIn(call.args, "perkId");
    const Document& perk = PerkRow(call, perkId);
    // The client sends the amount as text.
    const int64_t amount = ParseInt64(OptionalTextIn(call.args, "repToInvest")).value_or(0);
    if (amount <= 0) {
        throw Refusal("repToInvest is not a positive number");
    }
    // Tiers are only ever unlocked, so a game that offers a tier which the squad holds already has not heard yet
    // that a mate has unlocked it meanwhile: that refusal comes first.
    Document& perks = SquadPerks(squad);
    const std::string group = PerkGroupOf(perk);
    const std::string unlocked = perks["available"].value(group, std::string());
    const int64_t unlockedTier = unlocked.empty() ? 0 : NumberCell(PerkRow(call, unlocked), "perkTier");
    if (NumberCell(perk, "perkTier") <= unlockedTier) {
        throw Refusal("the squad has unlocked that tier of the perk already",
                      ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    if (NumberCell(perk, "perkTier") != unlockedTier + 1) {
        throw Refusal("the perk's tiers are unlocked one after another",
                      ServerConstants::STATUS_CODE_CANNOT_UPGRADE_PERK_NONSEQUENTIALLY);
    }
    const int64_t level = SquadLevelOf(squad);
    if (!LevelRow(call, level) || level < NumberCell(perk, "squadLevelUnlock")) {
        throw Refusal("the squad's level is too low for the perk");
    }
    if (call.base.Amount("reputation") < amount) {
        throw Refusal("the player does not have that much reputation");
    }

    call.base.AddAmount("reputation", -amount);
    SquadMembership investor = member;
    investor.extra["reputationInvested"] = investor.extra.value("reputationInvested", int64_t{0}) + amount;
    call.world.SaveMember(investor);
    const int64_t invested = perks["inProgress"].value(perkId, int64_t{0}) + amount;
    const int64_t total = squad.extra.value("totalRepInvested", int64_t{0}) + amount;
    const int64_t newLevel = std::max(level, LevelFor(call, total));
    squad.extra["totalRepInvested"] = total;
    squad.extra["level"] = newLevel;
    const bool unlocks = invested >= NumberCell(perk, "repCost");
    if (unlocks) {
        perks["available"][group] = perkId;
        perks["inProgress"].erase(perkId);
    } else {
        perks["inProgress"][perkId] = invested;
    }
    call.world.SaveSquad(squad);

    const int64_t time = call.serverTime;
    squads::Post(call.world, squad.id, "perkInvest", call.playerId, time,
                 PerkNews(perkId, unlocks ? NumberCell(perk, "repCost") : invested, newLevel, total));
    if (unlocks) {
        squads::Post(call.world, squad.id, NumberCell(perk, "perkTier") == 1 ? "perkUnlocked" : "perkUpgraded",
                     call.playerId, time, PerkNews(perkId, NumberCell(perk, "repCost"), newLevel, total));
    }
    if (newLevel > level) {
        // Sent by the member whose reputation raised it, as the feed shows only news with a sender.
        squads::Post(call.world, squad.id, "squadLevelUp", call.playerId, time,
                     {{"level", newLevel}, {"totalRepInvested", total}});
        for (const SquadMembership& each : call.world.MembersOf(squad.id)) {
            news_actions::PostEventMessageTo(call, each.playerId,
                                             news_actions::SquadLevelMessage(time, squad, newLevel));
        }
    }
    call.result = {
        {"perkStatus", perks}, {"guildLevel", newLevel}, {"totalRepInvested", total}, {"newRepInvested", amount}};
}

void Activate(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    SquadRecord squad = call.world.ExistingSquad(member.squadId);
    const std::string perkId = TextIn(call.args, "perkId");
    const Document& perk = PerkRow(call, perkId);
    const std::string group = PerkGroupOf(perk);
    if (const std::string unlocked = SquadPerks(squad)["available"].value(group, std::string()); unlocked != perkId) {
        // A mate may have unlocked the next tier since the player's game last heard of the squad.
        if (!unlocked.empty() && NumberCell(PerkRow(call, unlocked), "perkTier") > NumberCell(perk, "perkTier")) {
            throw Refusal("the squad has unlocked a higher tier of the perk",
                          ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
        }
        throw Refusal("the squad has not unlocked that perk");
    }
    Document& perks = PlayerPerks(call);
    BankGenerators(call, perks);
    DropExpired(call, perks);
    if (RecordOfGroup(call, perks, group)) {
        throw Refusal("the perk is active or cooling down");
    }
    const Document* levelRow = LevelRow(call, SquadLevelOf(squad));
    int64_t active = 0;
    for (const Document& record : perks["activatedPerks"]) {
        active += StateOf(call, perks, record) == PerkState::Active ? 1 : 0;
    }
    if (!levelRow || active >= NumberCell(*levelRow, "slots")) {
        throw Refusal("the squad's level grants no free slot");
    }
    const int64_t start = call.time;
    const int64_t end = start + NumberCell(perk, "activeDuration") * SECONDS_PER_MINUTE;
    perks["activatedPerks"].push_back({{"perkId", perkId}, {"startTime", start}, {"endTime", end}});
    perks["cooldowns"][group] = end + NumberCell(perk, "cooldownDuration") * SECONDS_PER_MINUTE;
    perks["hasActivatedFirstPerk"] = true;
    call.result = perks;
}

void Cancel(ActionCall& call) {
    const std::string perkId = TextIn(call.args, "perkId");
    const Document& perk = PerkRow(call, perkId);
    Document& perks = PlayerPerks(call);
    Document* record = RecordOfGroup(call, perks, PerkGroupOf(perk));
    if (!record || record->value("perkId", std::string()) != perkId ||
        StateOf(call, perks, *record) != PerkState::Active) {
        throw Refusal("the perk is not active");
    }
    (*record)["endTime"] = call.time;
    perks["cooldowns"][PerkGroupOf(perk)] = call.time + NumberCell(perk, "cooldownDuration") * SECONDS_PER_MINUTE;
    call.result = perks;
}

void SkipCooldown(ActionCall& call) {
    const std::string perkId = TextIn(call.args, "perkId");
    const Document& perk = PerkRow(call, perkId);
    Document& perks = PlayerPerks(call);
    Document* record = RecordOfGroup(call, perks, PerkGroupOf(perk));
    if (!record || StateOf(call, perks, *record) != PerkState::Cooldown) {
        throw Refusal("the perk is not cooling down");
    }
    // The crystals are the client's word; the group is ready at once. The ended record stays until the next
    // activation, which banks what the generators made under it before it goes, as the client does.
    perks["cooldowns"].erase(PerkGroupOf(perk));
    call.result = perks;
}

std::vector<std::string> ActivePerkIds(const ActionCall& call) {
    const Document& perks = MemberOf(MemberOf(MemberOf(call.player, "playerModel"), "perksInfo"), "perks");
    std::vector<std::string> active;
    for (const Document& record : MemberOf(perks, "activatedPerks")) {
        if (record.value("startTime", int64_t{0}) <= call.time && call.time < record.value("endTime", int64_t{0})) {
            active.push_back(record.value("perkId", std::string()));
        }
    }
    return active;
}

// The client sums the discounts of the active perks' effects on the navigation center.
int64_t RelocationDiscount(const ActionCall& call) {
    int64_t discount = 0;
    ForEachEffect(call.rules, ActivePerkIds(call), [&](const Document& effect) {
        if (OptionalTextIn(effect, "type") == "relocation" &&
            EnumCell<BuildingType>(effect, "building") == BuildingType::NavigationCenter) {
            discount += NumberCell(effect, "relocationDiscount");
        }
    });
    return discount;
}

int64_t TroopRequestDiscount(const ActionCall& call) {
    int64_t discount = 0;
    ForEachEffect(call.rules, ActivePerkIds(call), [&](const Document& effect) {
        if (OptionalTextIn(effect, "type") == "troopRequestTime" &&
            EnumCell<BuildingType>(effect, "building") == BuildingType::Squad) {
            discount += NumberCell(effect, "troopRequestTimeDiscount");
        }
    });
    return discount;
}

// As the client times a unit: the perks' fractions are summed and taken off in single precision, and the seconds
// rounded down. A perk counts for the units whose first level requires a building of the type that it names.
int64_t TrainingSeconds(const RuleBook& rules, const UnitRule& unit, const std::vector<std::string>& perkIds) {
    if (perkIds.empty()) {
        return unit.trainingSeconds;
    }
    const BuildingType trainerType = RequiredBuildingTypeOf(rules, unit);
    float reduction = 0;
    ForEachEffect(rules, perkIds, [&](const Document& effect) {
        if (trainerType != BuildingType::Invalid && OptionalTextIn(effect, "type") == "contractTime" &&
            EnumCell<BuildingType>(effect, "building") == trainerType) {
            reduction += FloatCell(effect, "contractTimeReduction");
        }
    });
    return static_cast<int64_t>(std::floor(static_cast<float>(unit.trainingSeconds) * (1.0f - reduction)));
}

// As the client sums a generator's output: the seconds of each piece of the window that perks raise are rounded
// down on their own, and the plain seconds as one block at the base rate, wherever they lie.
int64_t GeneratorYield(const RuleBook& rules, const BuildingRule& generator, const Document& activatedPerks,
                       int64_t startTime, int64_t endTime) {
    const auto start = static_cast<uint32_t>(startTime);
    const auto end = static_cast<uint32_t>(endTime);
    auto secondsLeft = static_cast<int32_t>(end - start);
    if (secondsLeft <= 0) {
        return 0;
    }
    const float rate = generator.yieldPerSecond;
    int64_t made = 0;
    for (const RateBonus& segment :
         SegmentsOf(RateBonusesOf(rules, generator, activatedPerks, start, end), start, end)) {
        const int32_t seconds = std::min(static_cast<int32_t>(segment.end - segment.start), secondsLeft);
        made += FloorToInt(static_cast<float>(seconds) * (rate * (segment.rate + 1.0f)));
        secondsLeft -= seconds;
    }
    made += FloorToInt(rate * static_cast<float>(secondsLeft));
    return std::min<int64_t>(made, std::numeric_limits<int32_t>::max());
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_PERKS_INVEST, Invest},
        {ServerAction::PLAYER_PERKS_ACTIVATE, Activate},
        {ServerAction::PLAYER_PERKS_CANCEL, Cancel},
        {ServerAction::PLAYER_PERKS_SKIP_COOLDOWN, SkipCooldown},
    };
    return ROWS;
}

}  // namespace kelvos::server::perk_actions
