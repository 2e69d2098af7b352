#include "server/SessionActions.h"

#include "game/economy/shared/IdentityRules.h"
#include "game/economy/shared/NameRules.h"
#include "game/economy/shared/RelocationRules.h"
#include "game/server/ServerActions.h"
#include "runtime/base/Containers.h"
#include "runtime/base/Text.h"
#include "server/BattleActions.h"
#include "server/EventActions.h"
#include "server/MissionActions.h"
#include "server/RuleBook.h"
#include "server/SavedBase.h"
#include "server/SharedRules.h"
#include "server/SquadActions.h"
#include "server/StoreActions.h"
#include "server/Wire.h"
#include "server/World.h"

namespace kelvos::server {

namespace {

Document MakeStarterInventory(const RuleBook& rules) {
    constexpr int64_t NO_LIMIT = -1;
    const auto item = [&](const std::string& name, int64_t capacity) {
        return Document{{"amount", rules.Constant(fmt::format("new_player_{}_amount", name))}, {"capacity", capacity}};
    };
    Document inventory = {{"capacity", NO_LIMIT}};
    for (const std::string name : {"credits", "materials", "contraband", "reputation", "kobits"}) {
        inventory["storage"][name] = item(name, rules.Constant(fmt::format("new_player_{}_capacity", name)));
    }
    inventory["storage"]["crystals"] = item("crystals", NO_LIMIT);
    inventory["storage"]["xp"] = item("xp", NO_LIMIT);
    // Any room for a prestige worker would make this a prestige player.
    inventory["storage"]["kobits_prestige"] = item("kobits_prestige", 0);
    for (const Housing& housing : ALL_HOUSINGS) {
        inventory["subStorage"][housing.storage] = {{"capacity", 0}, {"storage", Document::object()}};
    }
    return inventory;
}

void UnlockFirstMission(const RuleBook& rules, Document& model, const std::string& faction) {
    if (const MissionRule* first = rules.missions.TryGet(rules.ConstantText("new_player_initial_mission_" + faction))) {
        mission_actions::UnlockMission(model, *first);
    }
}

// A player is new until the first-time story has saved a point to resume from; before that a restart begins the
// story again.
bool IsFirstTimePlayer(const Document& player) {
    const Document& model = player["playerModel"];
    return model.value("isFueInProgress", false) && OptionalTextIn(model, "currentQuest").empty();
}

// The story's triggers are kept as the client sent them, and handed back by their uids alone.
Document TriggerUids(const Document& player) {
    Document uids = Document::array();
    for (const Document& trigger : MemberOf(player, "triggers")) {
        if (trigger.is_object() && trigger.contains("uid") && trigger["uid"].is_string()) {
            uids.push_back(trigger["uid"]);
        }
    }
    return uids;
}

// Gives each building the uid of its twin of the side, by the rule that the game converts its base by; what has none,
// such as a rock, stays.
void ConvertBase(SavedBase& base, const RuleBook& rules, const std::string& faction) {
    const FactionType side = CellReaders::ReadEnum<FactionType>(faction);
    for (Document& building : base.Buildings()) {
        const Rules::BuildingLevel* kind = rules.content.Building(TextIn(building, "uid"));
        if (const Rules::BuildingLevel* twin = kind ? Rules::TwinOf(rules.content, *kind, side) : nullptr) {
            building["uid"] = twin->uid;
        }
    }
}

}  // namespace

Document session_actions::MakeNewPlayer(const RuleBook& rules, const std::string& playerId, const std::string& faction,
                                        int64_t time) {
    // Without a side the player starts in the first-time story, in the small base that it builds on, made of the
    // buildings of the content's default side until the story's choice converts them.
    const bool firstTime = faction.empty();
    const std::string buildings = firstTime ? rules.ConstantText("new_player_faction") : faction;
    Document model = {
        {"faction", faction},
        {"map", firstTime ? rules.FirstTimeMap(buildings) : rules.StarterMap(faction)},
        {"inventory", MakeStarterInventory(rules)},
        {"contracts", Document::array()},
        {"frozenBuildings", Document::array()},
        {"upgrades", Document::object()},
        {"battleLogs", Document::array()},
        {"DamagedBuildings", nullptr},
        {"unlockedPlanets", Document::array()},
        {"relocationStarCount", 0},
        {"campaigns", Document::object()},
        {"missions", Document::object()},
        {"intros", Document::array()},
        {"activeArmory", {{"equipment", Document::array()}, {"capacity", 0}}},
        {"armoryInfo", {{"firstCratePurchased", false}}},
        {"shards", Document::object()},
        {"creatureTrapData", Document::array()},
        {"isFueInProgress", firstTime},
    };
    SavedBase base(model, rules);
    // The story's first lesson is to collect: its generators have been at work for a while, and its storage has room.
    constexpr int64_t FIRST_TIME_HEAD_START = 60 * 60;
    for (Document& building : base.Buildings()) {
        if (base.RuleOf(building).type == BuildingType::Resource) {
            building["lastCollectTime"] = firstTime ? time - FIRST_TIME_HEAD_START : time;
        }
    }
    base.UpdateCapacities();
    if (firstTime) {
        for (const char* currency : {"credits", "materials"}) {
            Document& item = model["inventory"]["storage"][currency];
            item["amount"] = std::min(NumberIn(item, "amount"), NumberIn(item, "capacity") / 2);
        }
    }
    if (!firstTime) {
        UnlockFirstMission(rules, model, faction);
    }

    // The faction flip asks for a confirmation while "ffsc" is "0", and "ff" turns "1" at the first flip.
    Document player = {
        {"created", std::to_string(time)},
        {"clientPrefs", nullptr},
        {"sharedPrefs", {{"ff", "0"}, {"ffsc", "0"}}},
        {"liveness", {{"lastLoginTime", 0}, {"installDate", time}}},
        {"playerModel", model},
        {SERVER_NOTES, Document::object()},
    };
    if (!firstTime) {
        constexpr size_t NAME_DIGITS = 4;
        player["name"] = "Commander " + Text::ToUpper(playerId.substr(0, NAME_DIGITS));
    }
    for (const char* scalar :
         {"attackRating", "defenseRating", "attacksWon", "attacksLost", "defensesWon", "defensesLost"}) {
        player["scalars"][scalar] = 0;
    }
    return player;
}

namespace session_actions {

void Login(ActionCall& call) {
    Document& liveness = call.player["liveness"];
    const int64_t previous = NumberIn(liveness, "lastLoginTime");
    if (previous != 0) {
        call.player["sharedPrefs"]["llt"] = std::to_string(previous);
    }
    // The login's time is the session that every later batch names, so it ends the session before it also when both
    // come within one second: it is then a second after the one before, where both devices' batches stayed valid and
    // each wrote its amounts over the other's.
    liveness["lastLoginTime"] = std::max(call.serverTime, previous + 1);
    // For the audiences of offers: the language that the game is played in, and the device's country, by which the
    // game judges an offer's country.
    call.player[SERVER_NOTES][server_notes::LOCALE] = NameIn(call.args, "locale");
    call.player[SERVER_NOTES][server_notes::COUNTRY] = NameIn(call.args, "country");
    // Work that ended while the game was closed has been handed over as the login began, or at the request for the
    // endpoints before it, so the login's model shows none of it under way: the answer names it, as the game's
    // contracts that ended while it was away, for what the game does at their end, such as a new headquarters'
    // celebration.
    for (Document& job : call.schedule.TakeFinishedJobs()) {
        call.player[SERVER_NOTES][server_notes::FINISHED_CONTRACTS].push_back(std::move(job));
    }
    // The login's model shows what others took, and the game's amounts carry it from now on.
    call.player[SERVER_NOTES].erase(server_notes::TAKEN_UNSEEN);
    call.player[SERVER_NOTES].erase(server_notes::DEFENCE_UNSEEN);
    squad_actions::AddLoginFields(call);
    // The game starts afresh, without the marks of its looks before a battle.
    call.schedule.ForgetTheRoomTaken();
    battle_actions::LeaveBattle(call);
    // A battle that was broken off has freed room without thawing the queues.
    if (call.player[SERVER_NOTES].value(server_notes::UNITS_ARE_OUT, false)) {
        call.player[SERVER_NOTES].erase(server_notes::UNITS_ARE_OUT);
        call.schedule.UnfreezeQueues();
        call.schedule.DeliverDue();
        call.schedule.Save();
        mission_actions::CountTrainedUnits(call);
    }
    mission_actions::PrepareLogin(call);
    event_actions::PrepareEpisode(call);
    GetPlayer(call);
    // The squad's messages up to this one have told what the login holds, the troops given to the player among it,
    // so the game takes those that a poll brings again as history, by their ids and not by the second of the login.
    call.result["liveness"]["lastNotificationId"] = std::to_string(call.world.NewestMessageId());
}

void GetPlayer(ActionCall& call) {
    call.base.UpdateCapacities();
    store_actions::CrateInventory(call);
    call.result = call.player;
    call.result.erase(SERVER_NOTES);
    call.result["firstTimePlayer"] = IsFirstTimePlayer(call.player);
    call.result["triggers"] = TriggerUids(call.player);
}

void GetInventory(ActionCall& call) {
    call.base.UpdateCapacities();
    call.result = {{"inventory", call.base.model["inventory"]}};
}

void GetContent(ActionCall& call) {
    call.result = {
        {"secureCdnRoots", Document::array({call.origin + CONTENT_PATH})},
        {"manifest", "manifest.json"},
        {"manifestVersion", CONTENT_MANIFEST_VERSION},
        {"environment", "local"},
        {"patches", Document::array({"patches/base.json"})},
    };
}

// A text as the answers write it, without its quotes: a control character takes six bytes there.
size_t WrittenSize(const Document& text) {
    return text.dump().size() - 2;
}

// The client's own values are short texts and short lists, and every batch of the player reads them all, and every
// answer that carries the player writes them out.
size_t SizeOfPreferences(const Document& preferences) {
    size_t size = 0;
    for (const auto& [key, value] : preferences.items()) {
        size += WrittenSize(key) + (value.is_string() ? WrittenSize(value) : 0);
    }
    return size;
}

void SetPreferences(ActionCall& call) {
    constexpr size_t LONGEST_PREFERENCE = 16 << 10;
    constexpr size_t LARGEST_PREFERENCES = 64 << 10;
    const Document& changes = MemberOf(call.args, "sharedPrefs");
    if (!changes.is_object()) {
        throw Refusal("no preferences are given");
    }
    Document& preferences = call.player["sharedPrefs"];
    const size_t sizeBefore = SizeOfPreferences(preferences);
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            preferences.erase(key);
        } else if (WrittenSize(key) + WrittenSize(TextIn(changes, key)) > LONGEST_PREFERENCE) {
            throw Refusal("a preference is too long");
        } else {
            preferences[key] = value;
        }
    }
    // A player whose preferences are over the bound already may still make them smaller.
    if (const size_t size = SizeOfPreferences(preferences); size > LARGEST_PREFERENCES && size > sizeBefore) {
        throw Refusal("the preferences are too large together");
    }
}

void SetName(ActionCall& call) {
    // As the call sign screen cleans and judges it (`Rules::IsCallSignAllowed`).
    const std::string name = Rules::CleanName(TextIn(call.args, "playerName"));
    Require(Rules::IsCallSignAllowed(call.rules.profanity, name, call.rules.Constant("user_name_min_characters"),
                                     call.rules.Constant("user_name_max_characters")),
            "the name " + name);
    call.player["name"] = name;
}

// The client converts its base and empties its unit storages as it sends this, without waiting for the answer. The
// game offers the choice in the first-time story, and takes it as the shared rule allows.
void SetFaction(ActionCall& call) {
    const std::string faction = TextIn(call.args, "faction");
    // As the game sends it, in lower case.
    const FactionType side =
        Text::ToLower(faction) == faction ? CellReaders::ReadEnum<FactionType>(faction) : FactionType::Invalid;
    Require(Rules::CanChooseSide(HoldingsOf(call), side), "the side " + faction);
    Document& model = call.base.model;
    model["faction"] = faction;
    ConvertBase(call.base, call.rules, faction);
    for (const Housing& housing : ALL_HOUSINGS) {
        model["inventory"]["subStorage"][housing.storage]["storage"] = Document::object();
    }
    // As the game opens it once the side is chosen: the side's first mission, unless it is open already.
    UnlockFirstMission(call.rules, model, faction);
}

// The story's triggers are kept as the game wrote them, a few small objects, within a bound of their own.
void SetQuest(ActionCall& call) {
    constexpr size_t MOST_TRIGGER_BYTES = 16 << 10;
    const Document& given = MemberOf(call.args, "triggers");
    if (given.dump().size() > MOST_TRIGGER_BYTES) {
        throw Refusal("the quest's triggers are too large");
    }
    call.base.model["currentQuest"] = NameIn(call.args, "FueUid");
    Document& triggers = call.player["triggers"] = Document::array();
    for (const Document& trigger : given) {
        triggers.push_back(trigger);
    }
}

void CompleteTutorial(ActionCall& call) {
    call.base.model["isFueInProgress"] = false;
}

// The client reads a population only from a text.
void GetPlanetStats(ActionCall& call) {
    std::map<std::string, int64_t> populations;
    for (const std::string& playerId : call.world.PlayerIds()) {
        ++populations[OptionalTextIn(call.world.Player(playerId)["playerModel"]["map"], "planet")];
    }
    for (const Document& planet : MemberOf(call.args, "planets")) {
        if (planet.is_string()) {
            call.result[planet.get<std::string>()] = std::to_string(GetOr(populations, planet.get<std::string>()));
        }
    }
}

// A device that agreed to notifications, kept by its type, so that the login tells a fresh install of the game that
// the player agreed. The token is empty where the platform gave none.
// A player plays on a device or two; each kind of device keeps the one token that its notification service gave.
void RegisterDevice(ActionCall& call) {
    constexpr size_t MOST_DEVICE_TYPES = 4;
    constexpr size_t LONGEST_DEVICE_TOKEN = 4096;
    const std::string type = NameIn(call.args, "deviceType");
    if (type.empty()) {
        throw Refusal("a device has a type");
    }
    const std::string token = NameIn(call.args, "deviceToken", LONGEST_DEVICE_TOKEN);
    Document& devices = call.base.model["deviceInfo"];
    if (devices.is_object() && !devices.contains(type) && devices.size() >= MOST_DEVICE_TYPES) {
        throw Refusal("the player has registered devices of too many types");
    }
    devices[type] = {{"deviceToken", token}};
}

void DeregisterDevice(ActionCall& call) {
    if (Document& devices = call.base.model["deviceInfo"]; devices.is_object()) {
        devices.erase(OptionalTextIn(call.args, "deviceType"));
    }
}

void Relocate(ActionCall& call) {
    const Document planet = TextIn(call.args, "planet");
    // The rule reads the crystals saved before the move: the amounts that the request carries, which the game counted
    // once it had paid, are taken over after the handler.
    Require(Rules::CanRelocate(call.rules.content, HoldingsOf(call), planet.get<std::string>(),
                               MemberOf(call.args, "payWithHardCurrency") == true),
            "a move to " + planet.get<std::string>());
    call.base.model["map"]["planet"] = planet;
    call.base.model["relocationStarCount"] = 0;
    // The equipment that the new planet does not take goes off, as the game turns it off when the move is confirmed.
    EraseItems(call.base.model["activeArmory"]["equipment"], [&](const Document& uid) {
        const EquipmentRule* equipment = call.rules.equipment.TryGet(uid.get<std::string>());
        return !equipment || !Contains(equipment->planets, planet.get<std::string>());
    });
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_LOGIN, Login, ActionRow::BEFORE_LOGIN | ActionRow::NEVER_KEPT | ActionRow::LOGIN},
        {ServerAction::PLAYER_GET, GetPlayer},
        {ServerAction::PLAYER_GET_SYNC_CONTENT, GetInventory},
        {ServerAction::PLAYER_CONTENT_GET, GetContent},
        // The game stores a preference wherever the player is, as a story played in a battle's loading edits one, or
        // as the squad's fetch that news brings shows its level seen: it reads no work, and hands nothing over.
        {ServerAction::PLAYER_PREFERENCES_SET, SetPreferences, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_NAME_SET, SetName},
        {ServerAction::PLAYER_FACTION_SET, SetFaction},
        {ServerAction::PLAYER_FUE_SET_QUEST, SetQuest},
        {ServerAction::PLAYER_FUE_COMPLETE, CompleteTutorial},
        {ServerAction::PLAYER_PLANET_STATS, GetPlanetStats},
        {ServerAction::PLAYER_PLANET_RELOCATE, Relocate},
        {ServerAction::PLAYER_DEVICE_DEREGISTER, DeregisterDevice},
        {ServerAction::PLAYER_DEVICE_REGISTER, RegisterDevice},
    };
    return ROWS;
}

}  // namespace session_actions

}  // namespace kelvos::server
