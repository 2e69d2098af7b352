#include "server/BattleActions.h"

#include "game/economy/shared/AttackRules.h"
#include "game/economy/shared/RelocationRules.h"
#include "game/player/BattleLogRules.h"
#include "game/server/ServerActions.h"
#include "server/EventActions.h"
#include "server/MissionActions.h"
#include "server/PerkActions.h"
#include "server/Residents.h"
#include "server/SharedRules.h"

namespace kelvos::server::battle_actions {

static_assert(FREE_RELOCATION == Rules::FREE_RELOCATION, "the saved base and the rules read one mark");

namespace {

// The note that the player's game is away from home in a battle.
// The note of a battle other than an attack on a player's base, under way: when it began, and the units that went in.

// What an opponent is worth, for each level of its headquarters.
constexpr int64_t MEDALS_TO_WIN_PER_LEVEL = 6;
constexpr int64_t MEDALS_TO_LOSE = 5;

// The share of a generator's or a storage's capacity that an attacker can carry off.
constexpr int64_t LOOT_PERCENT = 20;

int64_t HeadquartersLevelOf(const Document& map, const RuleBook& rules) {
    Document model = {{"map", map}};
    return SavedBase(model, rules).HeadquartersLevel();
}

// Another player, human or resident, whose base can be attacked.
struct Opponent {
    std::string playerId;
    Document player;
    int64_t level = 0;
};

// The players of the other faction whose bases are at most a level ahead of the player's, each in its turn, and
// those of his own faction when there are none. Never his squad's, nor one under a shield, nor one whose game is
// running, who would send his own amounts over what the attack takes, nor one whom another player attacks.
Opponent ChooseOpponent(ActionCall& call) {
    const std::string faction = TextIn(call.base.model, "faction");
    const std::optional<SquadMembership> squad = call.world.MembershipOf(call.playerId);
    std::vector<Opponent> ofTheOtherFaction;
    std::vector<Opponent> ofTheSameFaction;
    for (const std::string& playerId : call.world.PlayerIds()) {
        if (playerId == call.playerId) {
            continue;
        }
        if (const std::optional<SquadMembership> theirs = call.world.MembershipOf(playerId);
            squad && theirs && theirs->squadId == squad->squadId) {
            continue;
        }
        Document player = call.world.Player(playerId);
        if (IsProtected(player, call.serverTime) || IsInTheGame(player, call.rules, call.serverTime) ||
            mission_actions::IsAttackedByAnother(call, player)) {
            continue;
        }
        const int64_t level = HeadquartersLevelOf(MemberOf(player["playerModel"], "map"), call.rules);
        if (level <= call.base.HeadquartersLevel() + 1) {
            auto& fitting = player["playerModel"]["faction"] == faction ? ofTheSameFaction : ofTheOtherFaction;
            fitting.push_back({playerId, std::move(player), level});
        }
    }
    std::vector<Opponent>& fitting = ofTheOtherFaction.empty() ? ofTheSameFaction : ofTheOtherFaction;
    if (fitting.empty()) {
        throw Refusal("there is no opponent", ServerConstants::STATUS_CODE_PVP_TARGET_NOT_FOUND);
    }
    Document& notes = call.player[SERVER_NOTES];
    const auto searches = notes.value(server_notes::SEARCHES, size_t{0});
    notes[server_notes::SEARCHES] = searches + 1;
    return std::move(fitting[searches % fitting.size()]);
}

// Null for a building that is never looted.
Document LootOf(const BuildingRule& building, const RuleBook& rules) {
    Document loot;
    if (building.type == BuildingType::HQ) {
        for (const std::string currency : LOOT_CURRENCIES) {
            loot[currency] = rules.Constant("hq_lootable_" + currency);
        }
    } else if (!building.currency.empty()) {
        loot[building.currency] = building.storage * LOOT_PERCENT / 100;
    }
    return loot;
}

const Document& ChampionsHousedIn(const Document& model) {
    const Document& inventory = MemberOf(model, "inventory");
    return MemberOf(MemberOf(MemberOf(inventory, "subStorage"), CHAMPION_HOUSING.storage), "storage");
}

// What the opponent's base can be robbed of, and what defends it beside its buildings, as its owner holds them now:
// the champions who stand (one who fell waits for repair), the squad's troops in his squad building, his armory's
// equipment, what his creature traps hold, and the work under way, which keeps its buildings out of the fight.
void AddLootAndDefenders(Document& target, const Document& model, const RuleBook& rules, int64_t time) {
    target["champions"] = Document::object();
    for (const Document& building : target["map"]["buildings"]) {
        const std::string key = TextIn(building, "key");
        const BuildingRule* known = rules.buildings.TryGet(OptionalTextIn(building, "uid"));
        if (!known) {
            continue;
        }
        const BuildingRule& rule = *known;
        if (const Document loot = LootOf(rule, rules); !loot.is_null()) {
            target["resources"][key] = loot;
        }
        if (rule.type == BuildingType::ChampionPlatform) {
            if (const Document& amount = MemberOf(MemberOf(ChampionsHousedIn(model), rule.champion), "amount");
                amount.is_number_integer() && amount.get<int64_t>() > 0) {
                target["champions"][rule.champion] = amount;
            }
        }
    }
    const Document& donated = MemberOf(model, "donatedTroops");
    target["guildTroops"] = donated.is_object() ? donated : Document::object();
    const Document& equipment = MemberOf(MemberOf(model, "activeArmory"), "equipment");
    target["equipment"] = equipment.is_array() ? equipment : Document::array();
    const Document& traps = MemberOf(model, "creatureTrapData");
    target["creatureTrapData"] = traps.is_array() ? traps : Document::array();
    target["contracts"] = Document::array();
    for (const Document& contract : MemberOf(model, "contracts")) {
        if (const Document& end = MemberOf(contract, "endTime"); end.is_number_integer() && end.get<int64_t>() > time) {
            target["contracts"].push_back(contract);
        }
    }
}

Document TotalLootOf(const Document& target) {
    Document total;
    for (const char* currency : LOOT_CURRENCIES) {
        int64_t sum = 0;
        for (const Document& loot : MemberOf(target, "resources")) {
            sum += loot.value(currency, int64_t{0});
        }
        total[currency] = sum;
    }
    return total;
}

// The opponent that the last search found, with what the battle against it has cost so far.
Document& HeldTarget(ActionCall& call) {
    Document& target = call.player[SERVER_NOTES][server_notes::TARGET];
    if (!target.is_object()) {
        throw Refusal("no opponent was searched for");
    }
    return target;
}

Document MakeParticipant(World& world, const std::string& playerId, const Document& name, const Document& faction,
                         const Document& ratings) {
    std::string squadId;
    std::string squadName;
    if (const std::optional<SquadMembership> member = world.MembershipOf(playerId)) {
        squadId = member->squadId;
        // Form-escaped, as the log's reader takes it.
        squadName = Text::UrlEscape(world.ExistingSquad(squadId).name);
    }
    return {
        {"playerId", playerId},    {"name", name},
        {"faction", faction},      {"guildId", squadId},
        {"guildName", squadName},  {"attackRating", NumberIn(ratings, "attackRating")},
        {"attackRatingDelta", 0},  {"defenseRating", NumberIn(ratings, "defenseRating")},
        {"defenseRatingDelta", 0},
    };
}

// What the defender's rating takes of the attacker's gain, which is never more than the defender has; a lost
// attack gives him what the attacker loses.
int64_t DefenceRatingDelta(int64_t attackersGain, int64_t defenseRating) {
    return attackersGain > 0 ? -std::min(attackersGain, std::max<int64_t>(defenseRating, 0)) : -attackersGain;
}

bool IsDefenceAgainst(const Document& entry, const std::string& defenderId, const std::string& attackerId) {
    return MemberOf(MemberOf(entry, "attacker"), "playerId") == attackerId &&
           MemberOf(MemberOf(entry, "defender"), "playerId") == defenderId;
}

// A revenge answers every attack of that attacker so far; his next one can be avenged again.
void MarkAvenged(Document& log, const std::string& defenderId, const std::string& attackerId) {
    for (Document& entry : log) {
        if (IsDefenceAgainst(entry, defenderId, attackerId)) {
            entry["revenged"] = true;
        }
    }
}

// Champions and creatures come home from a battle unless they fell.
// The squad's troops that went into battle leave the squad building, the first givers' first; the client counts
// them out of it as they land, and asks for more once it has room.
void SpendDonatedTroops(Document& model, const Document& spent) {
    Document& donated = model["donatedTroops"];
    if (!spent.is_object() || !donated.is_object()) {
        return;
    }
    for (const auto& [uid, count] : spent.items()) {
        int64_t left = count.is_number_integer() ? count.get<int64_t>() : 0;
        Document& senders = donated[uid];
        for (auto sender = senders.begin(); sender != senders.end() && left > 0;) {
            const int64_t given = sender->is_number_integer() ? sender->get<int64_t>() : 0;
            const int64_t taken = std::min(given, left);
            left -= taken;
            if (taken == given) {
                sender = senders.erase(sender);
            } else {
                *sender = given - taken;
                ++sender;
            }
        }
        if (senders.empty()) {
            donated.erase(uid);
        }
    }
}

// The defender's traps that went off stay spent until he rearms them, as his client leaves them at the battle's end.
// The report names the traps of the defended base, and what names none of his is left alone.
void SpendTraps(SavedBase& base, const Document& unarmed) {
    if (!unarmed.is_array()) {
        return;
    }
    for (Document& building : base.KnownBuildings()) {
        if (base.RuleOf(building).type == BuildingType::Trap &&
            std::ranges::find(unarmed, building["key"]) != unarmed.end()) {
            building["currentStorage"] = 0;
        }
    }
}

// What one side lost, as the battle's report counts it: a champion who fell waits for repair, and a creature that fell
// leaves the first trap that held one of its kind empty, as the client takes them; the squad's troops that the side
// spent leave its squad building.
void SettleLosses(SavedBase& base, const Document& report, BattleSide side) {
    const bool isAttacker = side == BattleSide::Attacker;
    const Document& spent = MemberOf(report, isAttacker ? "attackerGuildTroopsSpent" : "defenderGuildTroopsSpent");
    const Document& killed = MemberOf(report, isAttacker ? "attackingUnitsKilled" : "defendingUnitsKilled");
    SpendDonatedTroops(base.model, spent);
    if (!killed.is_object()) {
        return;
    }
    for (const auto& [uid, count] : killed.items()) {
        const UnitRule* unit = base.rules.units.TryGet(uid);
        if (unit && unit->type == TroopType::Champion) {
            base.SetChampionAlive(uid, false);
        }
        Document& traps = base.model["creatureTrapData"];
        const auto trap = std::ranges::find_if(traps, [&](const Document& held) { return held["championUid"] == uid; });
        if (trap == traps.end()) {
            continue;
        }
        (*trap)["ready"] = false;
        for (Document& building : base.Buildings()) {
            if (building["key"] == (*trap)["buildingId"]) {
                building["currentStorage"] = 0;
            }
        }
    }
}

// Of a count that a peer reports, no more than the opponent was offered.
int64_t HeldTo(const Document& reported, const Document& offered) {
    const int64_t count = reported.is_number_integer() ? reported.get<int64_t>() : 0;
    return std::clamp<int64_t>(count, 0, offered.is_number_integer() ? offered.get<int64_t>() : 0);
}

// The defender's losses as the attacker's report gives them, held to what the search offered of his base: only the
// champions who stood, the creatures that his traps held and the squad's troops in his squad building then. What
// he has received, repaired or rearmed since is not the attacker's to take.
Document DefenderLossesOffered(const Document& report, const Document& target) {
    Document losses = Document::object();
    Document killed = Document::object();
    for (const auto& [uid, count] : MemberOf(report, "defendingUnitsKilled").items()) {
        int64_t offered = HeldTo(count, MemberOf(MemberOf(target, "champions"), uid));
        for (const Document& trap : MemberOf(target, "creatureTrapData")) {
            offered += MemberOf(trap, "championUid") == uid ? 1 : 0;
        }
        if (const int64_t held = HeldTo(count, Document(offered)); held > 0) {
            killed[uid] = held;
        }
    }
    losses["defendingUnitsKilled"] = killed;
    Document spent = Document::object();
    for (const auto& [uid, count] : MemberOf(report, "defenderGuildTroopsSpent").items()) {
        int64_t offered = 0;
        for (const Document& given : MemberOf(MemberOf(target, "guildTroops"), uid)) {
            offered += given.is_number_integer() ? given.get<int64_t>() : 0;
        }
        if (const int64_t held = HeldTo(count, Document(offered)); held > 0) {
            spent[uid] = held;
        }
    }
    losses["defenderGuildTroopsSpent"] = spent;
    return losses;
}

// The damage that the defender finds his buildings in at his next login, to be mended there: the last battle's, as
// that met his base whole. In percent; what names none of his buildings is left out.
void KeepDamage(SavedBase& base, const Document& damage) {
    Document kept = Document::object();
    for (const Document& building : base.Buildings()) {
        const std::string key = TextIn(building, "key");
        if (const Document& percent = MemberOf(damage, key); percent.is_number_integer()) {
            kept[key] = std::clamp<int64_t>(percent.get<int64_t>(), 0, 100);
        }
    }
    base.model["DamagedBuildings"] = kept;
}

// A building whose work is under way sits out the fight.
bool HasWorkUnderWay(const Document& model, const std::string& key, int64_t time) {
    return std::ranges::any_of(MemberOf(model, "contracts"), [&](const Document& contract) {
        const Document& end = MemberOf(contract, "endTime");
        return MemberOf(contract, "buildingId") == key && end.is_number_integer() && end.get<int64_t>() > time;
    });
}

// Takes what the battle carried off the defender's base, and answers it by currency: of what each building offered,
// the share of the damage that it took, out of the generator that made it, which first banks what it has made until
// now, or out of his storages for a storage or the headquarters, never more than either holds.
Document TakeLoot(SavedBase& base, const Document& target, const Document& damage, int64_t time) {
    const Document& perks = MemberOf(MemberOf(MemberOf(base.model, "perksInfo"), "perks"), "activatedPerks");
    std::map<std::string, int64_t> fromStorages;
    Document taken = Document::object();
    for (const char* currency : LOOT_CURRENCIES) {
        taken[currency] = 0;
    }
    for (Document& building : base.KnownBuildings()) {
        const Document& offered = MemberOf(MemberOf(target, "resources"), TextIn(building, "key"));
        const Document& percent = MemberOf(damage, TextIn(building, "key"));
        if (!offered.is_object() || !percent.is_number_integer()) {
            continue;
        }
        const BuildingRule& rule = base.RuleOf(building);
        if (HasWorkUnderWay(base.model, TextIn(building, "key"), time)) {
            continue;
        }
        for (const char* currency : LOOT_CURRENCIES) {
            const int64_t share =
                std::clamp<int64_t>(percent.get<int64_t>(), 0, 100) * offered.value(currency, int64_t{0}) / 100;
            if (share <= 0) {
                continue;
            }
            if (rule.type != BuildingType::Resource) {
                fromStorages[currency] += share;
                continue;
            }
            const int64_t made = perk_actions::GeneratorYield(base.rules, rule, perks,
                                                              building.value("lastCollectTime", int64_t{0}), time);
            const int64_t held = std::min(rule.storage, building.value("currentStorage", int64_t{0}) + made);
            const int64_t lost = std::min(held, share);
            building["lastCollectTime"] = time;
            building["currentStorage"] = held - lost;
            taken[currency] = taken[currency].get<int64_t>() + lost;
        }
    }
    for (const auto& [currency, share] : fromStorages) {
        const int64_t lost = std::clamp<int64_t>(share, 0, std::max<int64_t>(base.Amount(currency), 0));
        base.AddAmount(currency, -lost);
        taken[currency] = taken[currency].get<int64_t>() + lost;
    }
    return taken;
}

// A player who was attacked is settled as his own client would have settled him, had it played the battle, as far
// as the search offered his base. Answers what the battle took from him.
Document SettleDefender(ActionCall& call, const Document& target) {
    const std::string defenderId = TextIn(target, "playerId");
    if (!call.world.HasPlayer(defenderId)) {
        return {{"credits", 0}, {"materials", 0}, {"contraband", 0}};
    }
    Document defender = call.world.Player(defenderId);
    SavedBase base(defender["playerModel"], call.rules);
    // The search offered a champion whose repair, or a creature whose capture, had ended as there: the work is the
    // owner's before the fall, or it would bring the fallen back at the owner's next start. What is his goes by the
    // server's clock, not by the attacker's.
    WorkSchedule schedule(base, call.serverTime);
    schedule.DeliverDefendersDue();
    schedule.Save();
    SettleLosses(base, DefenderLossesOffered(call.args, target), BattleSide::Defender);
    // A resident never rearms, and so keeps his traps armed.
    if (!call.world.IsResident(defenderId)) {
        SpendTraps(base, MemberOf(call.args, "unarmedTraps"));
    }
    const Document& damage = MemberOf(call.args, "damagedBuildings");
    KeepDamage(base, damage);
    std::map<std::string, int64_t> stored;
    for (const char* currency : LOOT_CURRENCIES) {
        stored[currency] = base.Amount(currency);
    }
    const Document looted = TakeLoot(base, target, damage, call.serverTime);
    // What came out of his storages, for the amounts that his game may still send from before it.
    Document taken = {{"reportedAt", call.serverTime}};
    for (const auto& [currency, before] : stored) {
        taken[currency] = before - base.Amount(currency);
    }
    if (!call.world.IsResident(defenderId)) {
        Document& unseen = defender[SERVER_NOTES][server_notes::DEFENCE_UNSEEN];
        for (const auto& [currency, before] : stored) {
            const int64_t earlier = unseen.is_object() ? unseen.value(currency, int64_t{0}) : 0;
            unseen[currency] = earlier - taken[currency].get<int64_t>();
        }
        defender[SERVER_NOTES][server_notes::TAKEN_UNSEEN].push_back(std::move(taken));
    }
    call.world.SavePlayer(defenderId, defender);
    return looted;
}

// The defender's log says what he lost, the attacker's what he carried home.
Document MakeBattleEntry(ActionCall& call, const Document& target, const Document& looted) {
    const int64_t stars = StarsIn(call.args);
    // Read without writing: a member that the record lacks (a player who never set a name) stays absent in it.
    const Document& player = call.player;
    Document attacker = MakeParticipant(call.world, call.playerId, OptionalTextIn(player, "name"),
                                        MemberOf(call.base.model, "faction"), MemberOf(player, "scalars"));
    Document defender =
        MakeParticipant(call.world, target.at("playerId"), target.at("name"), target.at("faction"), target);
    const int64_t medalsToWin = NumberIn(target.at("potentialPoints"), "potentialScoreWin");
    const int64_t medals =
        stars > 0 ? medalsToWin * stars / MOST_STARS : -std::min(MEDALS_TO_LOSE, NumberIn(attacker, "attackRating"));
    attacker["attackRatingDelta"] = medals;
    // The defender may have lost medals to another attack since the search.
    const std::string defenderId = TextIn(target, "playerId");
    const Document defenderNow = call.world.HasPlayer(defenderId) ? call.world.Player(defenderId)["scalars"] : target;
    defender["defenseRatingDelta"] = DefenceRatingDelta(medals, NumberIn(defenderNow, "defenseRating"));

    Document earned;
    for (const char* currency : LOOT_CURRENCIES) {
        const Document& reported = MemberOf(call.args, "loot");
        earned[currency] = reported.contains(currency) ? NumberIn(reported, currency) : 0;
    }
    return {
        {"battleId", target.at("battleId")},
        {"attacker", attacker},
        {"defender", defender},
        {"attackDate", call.serverTime},
        {"planetId", call.base.model["map"]["planet"]},
        {"stars", stars},
        {"baseDamagePercent", NumberIn(call.args, "baseDamagePercent")},
        {"potentialMedalGain", medalsToWin},
        {"looted", looted},
        {"earned", earned},
        {"maxLootable", TotalLootOf(target)},
        {"troopsExpended", MemberOf(target, "troopsExpended")},
        {"attackerGuildTroopsExpended", SquadTroopsSpent(call.args, call.rules)},
        {"manifestVersion", CONTENT_MANIFEST_VERSION},
        {"cmsVersion", NameIn(call.args, "cmsVersion")},
        {"battleVersion", NameIn(call.args, "battleVersion")},
    };
}

// What the battle took from the base, as the game reckons it at the end: of what each building offered, the share
// of the damage that it took, rounded down. Loot that found no room in the attacker's storages is taken all the same.
Document LootTaken(const Document& target, const Document& damage) {
    Document taken = Document::object();
    for (const char* currency : LOOT_CURRENCIES) {
        int64_t sum = 0;
        for (const auto& [key, offered] : MemberOf(target, "resources").items()) {
            if (const Document& percent = MemberOf(damage, key); percent.is_number_integer() && offered.is_object()) {
                sum += std::clamp<int64_t>(percent.get<int64_t>(), 0, 100) * offered.value(currency, int64_t{0}) / 100;
            }
        }
        taken[currency] = sum;
    }
    return taken;
}

void AddToStanding(ActionCall& call, const Document& entry) {
    Document& scalars = call.player["scalars"];
    const int64_t stars = StarsIn(entry);
    const char* tally = stars > 0 ? "attacksWon" : "attacksLost";
    scalars[tally] = NumberIn(scalars, tally) + 1;
    scalars["attackRating"] = NumberIn(scalars, "attackRating") + NumberIn(entry.at("attacker"), "attackRatingDelta");

    AddRelocationStars(call, stars);
    AddToLog(call.base.model["battleLogs"], entry);
}

// Each side keeps a copy of the record while his own log lists the battle, or a share of his in a squad's feed: an
// attacker who fights often drops it from his log long before the defender does, and with it his copy.
void SaveReplayForBoth(World& world, const Document& entry, const Document& replayData) {
    const Document replay = {{"battleLog", entry}, {"replayData", replayData}};
    const std::string battleId = TextIn(entry, "battleId");
    world.SaveReplay(TextIn(entry.at("attacker"), "playerId"), battleId, replay);
    if (const std::string defenderId = TextIn(entry.at("defender"), "playerId"); world.HasPlayer(defenderId)) {
        world.SaveReplay(defenderId, battleId, replay);
    }
}

// The defender hears of the battle at his next login, and his rating takes the attacker's gain.
void AddToDefendersStanding(World& world, const Document& entry) {
    const std::string defenderId = TextIn(entry.at("defender"), "playerId");
    if (!world.HasPlayer(defenderId)) {
        return;
    }
    Document defender = world.Player(defenderId);
    Document& scalars = defender["scalars"];
    const char* tally = StarsIn(entry) > 0 ? "defensesLost" : "defensesWon";
    scalars[tally] = NumberIn(scalars, tally) + 1;
    const int64_t ratingBefore = NumberIn(scalars, "defenseRating");
    scalars["defenseRating"] =
        std::max<int64_t>(0, ratingBefore + NumberIn(entry.at("defender"), "defenseRatingDelta"));
    // What the battle changed of his holdings is noted for his running game already (SettleDefender).
    if (MemberOf(MemberOf(defender, SERVER_NOTES), server_notes::DEFENCE_UNSEEN).is_object()) {
        Document& delta = defender[SERVER_NOTES][server_notes::DEFENCE_UNSEEN];
        delta["scalars.defenseRating"] =
            delta.value("scalars.defenseRating", int64_t{0}) + scalars["defenseRating"].get<int64_t>() - ratingBefore;
    }
    AddToLog(defender["playerModel"]["battleLogs"], entry);
    world.SavePlayer(defenderId, defender);
}

// A scouting that ended at home, or in a battle.
void ForgetScouting(Document& player) {
    if (player.contains(SERVER_NOTES) && player[SERVER_NOTES].is_object()) {
        player[SERVER_NOTES].erase(server_notes::LEFT_HOME_TO_SCOUT);
    }
}

}  // namespace

int64_t StarsIn(const Document& report) {
    return std::clamp<int64_t>(NumberIn(report, "stars"), 0, MOST_STARS);
}

bool IsProtected(const Document& player, int64_t time) {
    return MemberOf(player, "playerModel").value("protectedUntil", int64_t{0}) > time;
}

// Up to what the move needs, as the client counts them; a move that is free already takes none.
void AddToLog(Document& log, const Document& entry) {
    log.push_back(entry);
    if (log.size() > BattleLogRules::LENGTH) {
        log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(BattleLogRules::LENGTH));
    }
}

Document SquadTroopsSpent(const Document& report, const RuleBook& rules) {
    Document spent = Document::object();
    const Document& reported = MemberOf(report, "attackerGuildTroopsSpent");
    if (!reported.is_object()) {
        return spent;
    }
    for (const auto& [uid, count] : reported.items()) {
        if (count.is_number_integer() && count.get<int64_t>() > 0 && rules.units.TryGet(uid)) {
            spent[uid] = count;
        }
    }
    return spent;
}

const Document& BattleRecordIn(const ActionCall& call) {
    // A battle's record takes some ten to twenty kilobytes.
    constexpr size_t LARGEST_BATTLE_RECORD = 128 * 1024;
    const Document& record = MemberOf(call.args, "replayData");
    if (!record.is_null() && record.dump().size() > LARGEST_BATTLE_RECORD) {
        throw Refusal("the battle's record is too large");
    }
    return record;
}

void AddRelocationStars(ActionCall& call, int64_t stars) {
    Document& model = call.base.model;
    if (const int64_t earned = NumberIn(model, "relocationStarCount"); stars > 0 && earned != FREE_RELOCATION) {
        const int64_t needed = Rules::RelocationStarsNeeded(call.rules.content, HoldingsOf(call));
        model["relocationStarCount"] = std::min(earned + stars, needed);
    }
}

void BeginBattle(ActionCall& call) {
    // Only the first beginning hands over: the game is away from the search on, through the attack's start and each
    // further search, and what came due since waits for the battle's end. At each the game looks at its queues, and
    // one whose due unit finds no room stands still until the player is home. A scouting before it that brought no
    // attack ended at home, where the game went on handing over.
    if (!IsInBattle(call.player)) {
        ForgetScouting(call.player);
        call.schedule.DeliverDue();
        call.player[SERVER_NOTES][server_notes::IN_BATTLE] = true;
    }
    call.schedule.FreezeQueuesWithoutRoom();
}

void BeginBattleAfterScouting(ActionCall& call) {
    const Document& scouted = MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::LEFT_HOME_TO_SCOUT);
    if (IsInBattle(call.player) || !scouted.is_number_integer()) {
        BeginBattle(call);
        return;
    }
    // What was due as the player left home was handed over then; the game looks at its queues as of that moment.
    const int64_t leftHomeAt = scouted.get<int64_t>();
    ForgetScouting(call.player);
    call.player[SERVER_NOTES][server_notes::IN_BATTLE] = true;
    call.schedule.FreezeQueuesWithoutRoomAt(leftHomeAt);
}

bool IsInBattle(const Document& player) {
    return MemberOf(MemberOf(player, SERVER_NOTES), server_notes::IN_BATTLE) == true;
}

void LeaveHomeToScout(ActionCall& call) {
    if (!IsInBattle(call.player)) {
        call.player[SERVER_NOTES][server_notes::LEFT_HOME_TO_SCOUT] = call.time;
    }
}

bool HandsOverAround(const ActionRow& row, ActionCall& call) {
    if (IsInBattle(call.player) || row.Has(ActionRow::AWAY_FROM_HOME)) {
        return false;
    }
    if (MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::LEFT_HOME_TO_SCOUT).is_number_integer()) {
        if (row.Has(ActionRow::SENT_ANYWHERE)) {
            return false;
        }
        // Only a game at home sends this: a scouting that brought no attack is over.
        ForgetScouting(call.player);
    }
    return true;
}

void LeaveBattle(ActionCall& call) {
    if (Document& notes = call.player[SERVER_NOTES]; notes.is_object()) {
        notes.erase(server_notes::IN_BATTLE);
    }
}

// The game counts a troop that lives through an attack as not used, when the content says so, unless the player ended
// the battle himself: of each troop, the deaths that its battle's own supply and the squad's troops of its kind do not
// make up for are used, and the rest of what was spent comes back. Heroes and champions are used whatever befalls them.
void RefundSurvivors(ActionCall& call, const Document& spent) {
    if (!call.rules.FlagConstant("refund_survivors") || MemberOf(call.args, "isUserEnded") == true ||
        !spent.is_object()) {
        return;
    }
    const auto countIn = [&](const char* name, const std::string& uid) {
        const Document& count = MemberOf(MemberOf(call.args, name), uid);
        return count.is_number_integer() ? std::max<int64_t>(count.get<int64_t>(), 0) : 0;
    };
    // The game counts the survivors of each kind, whoever sent them in: the troops that the drop ships put down make
    // up for deaths as the squad's do.
    const std::map<std::string, int64_t> dropped = mission_actions::DroppedTroops(call);
    for (const auto& [uid, count] : spent.items()) {
        const UnitRule* unit = call.rules.units.TryGet(uid);
        if (!unit || !count.is_number_integer() || std::string_view(unit->housing.storage) != TROOP_HOUSING.storage ||
            unit->type == TroopType::Hero || unit->type == TroopType::Champion) {
            continue;
        }
        const int64_t used =
            std::max<int64_t>(countIn("attackingUnitsKilled", uid) - countIn("attackerGuildTroopsSpent", uid) -
                                  countIn("seededTroopsDeployed", uid) - GetOr(dropped, uid),
                              0);
        // The same units come back, of the level that went in.
        if (const int64_t back = count.get<int64_t>() - used; back > 0) {
            call.base.AddUnits(*unit, back);
        }
    }
}

const Document& UnitsInOtherBattle(ActionCall& call) {
    return MemberOf(MemberOf(call.player[SERVER_NOTES], server_notes::OTHER_BATTLE), "unitsDeployed");
}

void SettleUnits(ActionCall& call, BattleSide side) {
    SettleLosses(call.base, call.args, side);
    if (side == BattleSide::Defender) {
        SpendTraps(call.base, MemberOf(call.args, "unarmedTraps"));
    }
    call.player[SERVER_NOTES].erase(server_notes::UNITS_ARE_OUT);
    call.schedule.UnfreezeQueues();
    // Home again, the game hands over what came due meanwhile, or holds it back for room from now on.
    LeaveBattle(call);
    call.schedule.DeliverDueAfterBattle();
}

// A revenge is no search, and costs nothing, as the client has it.
void OfferTarget(ActionCall& call, Opponent opponent, bool isRevenge) {
    // On a copy of the opponent, which is not kept: his work is handed over at his own calls. His base stands as the
    // server's clock has it, whatever the searcher's game counts, and as his own game shows it.
    SavedBase opponentBase(opponent.player["playerModel"], call.rules);
    WorkSchedule(opponentBase, call.serverTime).DeliverSeenBySearchDue();
    const Document& scalars = opponent.player["scalars"];
    const int64_t price =
        isRevenge ? 0 : call.rules.ListedConstant("pvp_search_cost_by_hq_level", call.base.HeadquartersLevel(), ' ');

    Document target = {
        {"battleId", SaveFolder::NewId()},
        {"playerId", opponent.playerId},
        {"name", opponent.player["name"]},
        {"faction", opponent.player["playerModel"]["faction"]},
        {"level", opponent.level},
        {"attackRating", NumberIn(scalars, "attackRating")},
        {"defenseRating", NumberIn(scalars, "defenseRating")},
        {"potentialPoints",
         {{"potentialScoreWin", opponent.level * MEDALS_TO_WIN_PER_LEVEL}, {"potentialScoreLose", MEDALS_TO_LOSE}}},
        {"map", opponent.player["playerModel"]["map"]},
        {"creditsCharged", price},
    };
    target["map"]["planet"] = call.base.model["map"]["planet"];
    AddLootAndDefenders(target, opponent.player["playerModel"], call.rules, call.serverTime);
    // The game's objectives stand still from the moment that the first opponent is found until the player is home
    // again: the battle counts toward them by the time of that search, however long the player looks at the bases.
    const Document& searched =
        MemberOf(MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::TARGET), "startTime");
    target["startTime"] = IsInBattle(call.player) && searched.is_number_integer() ? searched.get<int64_t>() : call.time;
    BeginBattle(call);
    call.base.AddAmount("credits", -price);
    // The game gives up the player's own protection as soon as it has an opponent before it, whether or not he
    // attacks, and enters him in his planet's conflict as it searches.
    call.base.model.erase("protectedUntil");
    event_actions::EnterConflict(call);

    call.result = target;
    // The buildings as the player is shown them, so that those that fall are known by their kind.
    Document buildingUids = Document::object();
    for (const Document& building : MemberOf(target["map"], "buildings")) {
        buildingUids[TextIn(building, "key")] = TextIn(building, "uid");
    }
    target.erase("map");
    target["buildingUids"] = buildingUids;
    if (isRevenge) {
        target["isRevenge"] = true;
    }
    call.player[SERVER_NOTES][server_notes::TARGET] = target;
}

// As the game searches only with units to attack with; a revenge it seeks with or without them.
void FindTarget(ActionCall& call) {
    Require(Rules::HasUnitsToAttack(HoldingsAsHeLeavesHome(call), false, false), "a search for an opponent");
    OfferTarget(call, ChooseOpponent(call), false);
}

// Only one who attacked the player since his last revenge on him, and who is still there.
void FindRevengeTarget(ActionCall& call) {
    const std::string opponentId = TextIn(call.args, "opponentId");
    const bool hasAttacked = std::ranges::any_of(call.base.model["battleLogs"], [&](const Document& entry) {
        return IsDefenceAgainst(entry, call.playerId, opponentId) && MemberOf(entry, "revenged") != true;
    });
    if (!hasAttacked || opponentId == call.playerId || !call.world.HasPlayer(opponentId)) {
        throw Refusal("that player has not attacked this one since his revenge",
                      ServerConstants::STATUS_CODE_PVP_TARGET_NOT_FOUND);
    }
    Document player = call.world.Player(opponentId);
    if (IsProtected(player, call.serverTime)) {
        throw Refusal("that player is under a shield", ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_PROTECTION);
    }
    if (IsInTheGame(player, call.rules, call.serverTime)) {
        throw Refusal("that player is in the game", ServerConstants::STATUS_CODE_PVP_TARGET_IS_ONLINE);
    }
    if (mission_actions::IsAttackedByAnother(call, player)) {
        throw Refusal("another player attacks that base", ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK);
    }
    const int64_t level = HeadquartersLevelOf(MemberOf(player["playerModel"], "map"), call.rules);
    OfferTarget(call, {opponentId, std::move(player), level}, true);
}

void ReleaseTarget(ActionCall& call) {
    LeaveBattle(call);
}

void StartAttack(ActionCall& call) {
    if (HeldTarget(call)["playerId"] != TextIn(call.args, "targetId")) {
        throw Refusal("that is not the opponent that was found");
    }
    BeginBattle(call);
    mission_actions::MarkUnderAttack(call, TextIn(call.args, "targetId"), mission_actions::AttackMark::Begin);
    HeldTarget(call)["attackBegun"] = true;
    // The battle may be fought for a mission of battles against players, which its end then wins.
    if (const MissionRule* mission = call.rules.missions.TryGet(OptionalTextIn(call.args, "missionUid"));
        mission && mission->type == MissionType::Pvp && MemberOf(call.base.model, "missions").contains(mission->uid)) {
        call.player[SERVER_NOTES][server_notes::TARGET]["missionUid"] = mission->uid;
    }
}

void SpendUnits(ActionCall& call) {
    Document& notes = call.player[SERVER_NOTES];
    const bool isAttack = MemberOf(MemberOf(notes, server_notes::TARGET), "battleId") == TextIn(call.args, "battleId");
    for (const Document& record : MemberOf(call.args, "units")) {
        // The squad's troops go out as a record without a uid.
        const std::string uid = OptionalTextIn(record, "uid");
        if (uid.empty()) {
            continue;
        }
        if (const UnitRule& unit = call.rules.units.Get(uid);
            unit.type != TroopType::Champion && unit.type != TroopType::Creature) {
            call.schedule.SpendUnit(unit);
            notes[server_notes::UNITS_ARE_OUT] = true;
        }
        if (isAttack) {
            Document& expended = notes[server_notes::TARGET]["troopsExpended"][uid];
            expended = expended.is_null() ? 1 : expended.get<int64_t>() + 1;
        } else if (notes.contains(server_notes::OTHER_BATTLE)) {
            Document& expended = notes[server_notes::OTHER_BATTLE]["unitsDeployed"][uid];
            expended = expended.is_null() ? 1 : expended.get<int64_t>() + 1;
        }
    }
}

void CompleteAttack(ActionCall& call) {
    const Document& record = BattleRecordIn(call);
    const Document target = HeldTarget(call);
    const std::string battleId = TextIn(target, "battleId");
    if (battleId != TextIn(call.args, "battleId")) {
        throw Refusal("that is not the battle that was begun");
    }
    call.player[SERVER_NOTES].erase(server_notes::TARGET);
    mission_actions::MarkUnderAttack(call, TextIn(target, "playerId"),
                                     MemberOf(target, "attackBegun") == true ? mission_actions::AttackMark::EndBegun
                                                                             : mission_actions::AttackMark::EndOffered);
    const Document looted = SettleDefender(call, target);
    call.result = MakeBattleEntry(call, target, looted);
    event_actions::ScorePvpBattle(call, call.result);
    mission_actions::BattleCount counted = {.startTime = target.value("startTime", call.time),
                                            .unitsDeployed = MemberOf(target, "troopsExpended"),
                                            .lootTaken = LootTaken(target, MemberOf(call.args, "damagedBuildings"))};
    for (const auto& [key, uid] : MemberOf(target, "buildingUids").items()) {
        counted.buildingUids[key] = uid.get<std::string>();
    }
    mission_actions::CountBattle(call, counted);
    AddToStanding(call, call.result);
    if (MemberOf(target, "isRevenge") == true) {
        MarkAvenged(call.base.model["battleLogs"], call.playerId, TextIn(target, "playerId"));
    }
    AddToDefendersStanding(call.world, call.result);
    RefundSurvivors(call, MemberOf(target, "troopsExpended"));
    SettleUnits(call, BattleSide::Attacker);
    SaveReplayForBoth(call.world, call.result, record);
    if (const MissionRule* mission = call.rules.missions.TryGet(OptionalTextIn(target, "missionUid"))) {
        mission_actions::KeepMissionStars(call, *mission, StarsIn(call.args));
    }
}

// A defender finds his own copy of the record, or, of a battle recorded before defenders kept one, his attacker's.
// A battle that a member shared in the player's squad is watched from the sharer's copy, which the sharer keeps while
// the share is in the feed (World::KeepReplays); no other is given out.
void GetReplay(ActionCall& call) {
    const std::string battleId = TextIn(call.args, "battleId");
    call.result = call.world.Replay(call.playerId, battleId);
    for (const Document& entry : call.base.model["battleLogs"]) {
        if (call.result.is_null() && MemberOf(entry, "battleId") == battleId &&
            MemberOf(entry["defender"], "playerId") == call.playerId) {
            call.result = call.world.Replay(TextIn(entry["attacker"], "playerId"), battleId);
        }
    }
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(call.playerId);
        call.result.is_null() && member) {
        for (const SquadMessage& share : call.world.SharesOf(battleId)) {
            if (call.result.is_null() && share.squadId == member->squadId &&
                (share.recipientId.empty() || share.recipientId == call.playerId)) {
                call.result = call.world.Replay(share.senderId, battleId);
            }
        }
    }
    if (call.result.is_null()) {
        throw Refusal("there is no such replay", ServerConstants::REPLAY_DATA_NOT_FOUND);
    }
}

Document RecordUnplayedBattle(World& world, const RuleBook& rules, const std::string& attackerId,
                              const std::string& defenderId, int64_t stars, int64_t time, const Document& replayData) {
    Document attacking = world.Player(attackerId);
    // A copy that is read by name, where a stored record may lack anything: a missing member reads null.
    Document defending = world.Player(defenderId);
    const int64_t level = HeadquartersLevelOf(defending["playerModel"]["map"], rules);
    const int64_t medalsToWin = level * MEDALS_TO_WIN_PER_LEVEL;
    Document& scalars = attacking["scalars"];
    const int64_t medals =
        stars > 0 ? medalsToWin * stars / MOST_STARS : -std::min(MEDALS_TO_LOSE, NumberIn(scalars, "attackRating"));

    Document attacker =
        MakeParticipant(world, attackerId, attacking["name"], attacking["playerModel"]["faction"], scalars);
    Document defender = MakeParticipant(world, defenderId, defending["name"], defending["playerModel"]["faction"],
                                        defending["scalars"]);
    attacker["attackRatingDelta"] = medals;
    defender["defenseRatingDelta"] = DefenceRatingDelta(medals, NumberIn(defending["scalars"], "defenseRating"));
    const Document nothing = {{"credits", 0}, {"materials", 0}, {"contraband", 0}};
    Document entry = {
        {"battleId", SaveFolder::NewId()},
        {"attacker", attacker},
        {"defender", defender},
        {"attackDate", time},
        {"planetId", defending["playerModel"]["map"]["planet"]},
        {"stars", std::clamp<int64_t>(stars, 0, MOST_STARS)},
        {"baseDamagePercent", std::clamp<int64_t>(stars * 30 + 10, 0, 100)},
        {"potentialMedalGain", medalsToWin},
        {"looted", nothing},
        {"earned", nothing},
        {"maxLootable", nothing},
        {"troopsExpended", Document::object()},
        {"manifestVersion", CONTENT_MANIFEST_VERSION},
        {"cmsVersion", ""},
        {"battleVersion", ""},
    };

    // Without its versions an entry is taken as made for the content that the client has, and so its record
    // as one that it can replay; an entry of a battle without a record says that it has none.
    if (!replayData.is_null()) {
        entry.erase("cmsVersion");
        entry.erase("battleVersion");
    }

    const char* tally = stars > 0 ? "attacksWon" : "attacksLost";
    scalars[tally] = NumberIn(scalars, tally) + 1;
    scalars["attackRating"] = NumberIn(scalars, "attackRating") + medals;
    AddToLog(attacking["playerModel"]["battleLogs"], entry);
    world.SavePlayer(attackerId, attacking);
    AddToDefendersStanding(world, entry);
    if (!replayData.is_null()) {
        SaveReplayForBoth(world, entry, replayData);
    }

    // Nobody played the battle, so the damage that its score gives falls on every building alike.
    Document defended = world.Player(defenderId);
    SavedBase base(defended["playerModel"], rules);
    Document damage = Document::object();
    for (const Document& building : base.Buildings()) {
        damage[TextIn(building, "key")] = entry["baseDamagePercent"];
    }
    KeepDamage(base, damage);
    world.SavePlayer(defenderId, defended);
    return entry;
}

void BeginOtherBattle(ActionCall& call) {
    call.player[SERVER_NOTES][server_notes::OTHER_BATTLE] = {{"startTime", call.time},
                                                             {"unitsDeployed", Document::object()}};
}

Document CountOtherBattle(ActionCall& call, BattleSide side) {
    const Document battle = MemberOf(call.player[SERVER_NOTES], server_notes::OTHER_BATTLE);
    call.player[SERVER_NOTES].erase(server_notes::OTHER_BATTLE);
    if (!battle.is_object()) {
        return Document::object();
    }
    // An objective that allows it counts what the report names as the game counts it: the units that went in, the
    // buildings that fell, of the player's own base in a defence, and the loot, which the report gives as it went
    // into the player's storages.
    const bool defended = side == BattleSide::Defender;
    mission_actions::BattleCount counted = {.startTime = battle.value("startTime", call.time),
                                            .againstPlayer = false,
                                            .defended = defended,
                                            .unitsDeployed = MemberOf(battle, "unitsDeployed")};
    static const Document NONE = Document::object();
    const Document& loot = MemberOf(call.args, "loot");
    for (const auto& [currency, amount] : (loot.is_object() ? loot : NONE).items()) {
        if (amount.is_number_integer()) {
            counted.lootTaken[currency] = amount;
        }
    }
    if (defended) {
        for (const Document& building : call.base.Buildings()) {
            counted.buildingUids[TextIn(building, "key")] = TextIn(building, "uid");
        }
    } else {
        for (const auto& [key, uid] : MemberOf(call.args, "buildingUids").items()) {
            if (uid.is_string()) {
                counted.buildingUids[key] = uid.get<std::string>();
            }
        }
    }
    mission_actions::CountBattle(call, counted);
    return counted.unitsDeployed.is_object() ? counted.unitsDeployed : Document::object();
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_PVP_GET_NEXT_TARGET, FindTarget, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_PVP_GET_REVENGE_TARGET, FindRevengeTarget, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_PVP_RELEASE_TARGET, ReleaseTarget, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_PVP_BATTLE_START, StartAttack, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_DEPLOYABLE_SPEND, SpendUnits, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_PVP_BATTLE_COMPLETE, CompleteAttack, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_BATTLE_REPLAY_GET, GetReplay},
    };
    return ROWS;
}

}  // namespace kelvos::server::battle_actions
