/*
 * Sends commands that break the game's rules and checks that they are answered with 701 and leave
 * the saved model as it was, then sends close twins that must succeed. Cases are rows of a table:
 * a new player signs up, a preparation step edits the saved model or runs commands, and then the
 * command under test goes out. The helpers write states straight into the model, so a row need not
 * play its way to them. The last test follows the builders through a champion's repair.
 */
#include "game/server/ServerActions.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// What the game checks before it sends a command, the server checks too: a command that no honest game sends is
// refused as bad input and keeps nothing, where it reached other players, the record or gave without bound.
class RefusedCommands : public ServerFixture {
protected:
    RefusedCommands() { SignUp(); }

    // Of the starter base: a headquarters of the second level, two workers, a barracks "bld_7", a starport, storages
    // "bld_5" and "bld_6", generators "bld_3" and "bld_4", repeater turrets "bld_9" and "bld_10", walls "bld_11" to
    // "bld_21" and rocks from "bld_22".
    void SetUid(const std::string& key, const std::string& uid) {
        // The uid names kind and level together, so writing another one over it changes a
        // building's level without a job or a worker. A key that no building has changes nothing
        // and gives no sign of it.
        EditModel([&](JsonDocument& model) {
            for (JsonDocument& building : model["map"]["buildings"]) {
                if (building["key"] == key) {
                    building["uid"] = uid;
                }
            }
        });
    }

    // Puts the building straight into the saved model, so the rules that a construct command is
    // held to do not apply.
    void AddBuilding(const std::string& key, const std::string& uid, int x) {
        EditModel([&](JsonDocument& model) {
            model["map"]["buildings"].push_back({{"key", key}, {"uid", uid}, {"x", x}, {"z", 16}});
        });
    }

    // As text, so that two states can be compared whole. Only playerModel is covered, not what
    // else the player's document holds.
    std::string SavedModel() {
        std::string text;
        server->WithWorld([&](World& world) { text = world.Player(player.playerId)["playerModel"].dump(); });
        return text;
    }

    // The group is the unit's name without its level: "empireRifleman" at 2 makes empireRifleman2
    // count as researched.
    void SetResearched(const std::string& group, int level) {
        EditModel([&](JsonDocument& model) { model["upgrades"]["troop"][group] = level; });
    }

    // Both workers at work: upgrades of the two generators.
    void KeepWorkersBusy() {
        // The workers stay busy only while the clock stands short of the jobs' ends. The jobs
        // occupy bld_3 and bld_4, so a row that uses this has to act on another building.
        Do(ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_3"}});
        Do(ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_4"}});
    }

    void Buy(const std::string& uid, int count) {
        Do(ServerAction::PLAYER_STORE_BUY, {{"uid", uid}, {"count", count}});
    }

    // One row of a table. The loops sign up a new player, run before, and then send action with
    // args; what names the row in a failure.
    struct Command {
        const char* what;
        // Called without a check, and an empty std::function would throw, so rows with nothing to
        // prepare pass a lambda that does nothing.
        std::function<void()> before;
        std::string action;
        JsonDocument args;
    };
};

// Both tables build their walls at this one spot, so a refusal comes from the uid or the workers
// and not from the place.
nlohmann::json Wall(const std::string& uid) {
    return {{"buildingUid", uid}, {"position", {{"x", 15}, {"z", 15}}}};
}

// The rows stay close to what is allowed, so that the named rule is the one broken. The base has
// two workers and room for five, so four more would make six; a second protection pack after 3600
// seconds is too early, while the next test takes it after 21600.
TEST_F(RefusedCommands, WhatNoHonestGameSendsIsRefusedAndKeepsNothing) {
    const auto none = [] {};
    // A first-level lab like this one takes empireRifleman2 in the next test, so the refusals
    // below are due to the level asked for and not to a missing lab.
    const auto withLab = [this] { AddBuilding("lab", "empireOffenseLab1", 10); };
    const auto withTrap = [this] { AddBuilding("trap", "empireCreatureTrap1", 14); };
    const Command refused[] = {
        {"a protection pack past the content's",
         none,
         ServerAction::PLAYER_STORE_BUY,
         {{"uid", "protection"}, {"count", 4}}},
        {"a protection pack while it cools down",
         [this] { Buy("protection", 1), now += 3600; },
         ServerAction::PLAYER_STORE_BUY,
         {{"uid", "protection"}, {"count", 1}}},
        {"workers in negative numbers", none, ServerAction::PLAYER_STORE_BUY, {{"uid", "kobits"}, {"count", -1}}},
        {"workers past the huts' room of five",
         none,
         ServerAction::PLAYER_STORE_BUY,
         {{"uid", "kobits"}, {"count", 4}}},
        {"a wall built at its fifth level", none, ServerAction::PLAYER_BUILDING_CONSTRUCT, Wall("empireWall5")},
        {"an upgrade whose level needs the third headquarters",
         none,
         ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "bld_5"}}},
        {"the same at once", none, ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, {{"instanceId", "bld_5"}}},
        {"all walls to a level that needs the third headquarters",
         [this] {
             // These are the eleven walls. From level two their next level is the third, which the
             // second-level headquarters does not allow.
             for (int key = 11; key <= 21; ++key) {
                 SetUid("bld_" + std::to_string(key), "empireWall2");
             }
         },
         ServerAction::PLAYER_BUILDING_UPGRADE_ALL,
         {{"buildingUid", "empireWall2"}}},
        {"a champion platform's level that needs the fifth headquarters",
         [this] {
             SetUid("bld_1", "empireHQ4");
             AddBuilding("platform", "empireChampionPlatform1", 10);
         },
         ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "platform"}}},
        {"a turret swapped for another kind at a higher level",
         none,
         ServerAction::PLAYER_BUILDING_SWAP,
         {{"buildingId", "bld_9"}, {"buildingUid", "empireLanceTurret5"}}},
        {"a turret swapped for a kind that needs the fourth headquarters",
         none,
         ServerAction::PLAYER_BUILDING_SWAP,
         {{"buildingId", "bld_9"}, {"buildingUid", "empireLanceTurret1"}}},
        {"a turret swapped for the other side's kind",
         none,
         ServerAction::PLAYER_BUILDING_SWAP,
         {{"buildingId", "bld_9"}, {"buildingUid", "rovuzMortarTurret1"}}},
        {"a level that is not researched",
         none,
         ServerAction::PLAYER_DEPLOYABLE_TRAIN,
         {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman2"}, {"quantity", 1}}},
        {"a unit that needs the second barracks",
         none,
         ServerAction::PLAYER_DEPLOYABLE_TRAIN,
         {{"constructor", "bld_7"}, {"unitTypeId", "empireHeavy1"}, {"quantity", 1}}},
        {"a unit that only its shards unlock",
         none,
         ServerAction::PLAYER_DEPLOYABLE_TRAIN,
         {{"constructor", "bld_7"}, {"unitTypeId", "empireRanger1"}, {"quantity", 1}}},
        {"a research that skips a level",
         withLab,
         ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START,
         {{"buildingId", "lab"}, {"troopUid", "empireRifleman3"}}},
        {"a research that needs the second lab",
         [&] {
             // With level two researched, empireRifleman3 no longer skips a level, and the lab's
             // own level is what is left to refuse it.
             withLab();
             SetResearched("empireRifleman", 2);
         },
         ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START,
         {{"buildingId", "lab"}, {"troopUid", "empireRifleman3"}}},
        {"the other side's creature captured",
         withTrap,
         ServerAction::PLAYER_BUILDING_CAPTURE,
         {{"instanceId", "trap"}, {"creatureTroopUid", "rovuzRavager1"}}},
        {"a troop captured as a creature",
         withTrap,
         ServerAction::PLAYER_BUILDING_CAPTURE,
         {{"instanceId", "trap"}, {"creatureTroopUid", "empireRifleman1"}}},
        {"a targeted offer triggered again once bought",
         [this] {
             // A new player may trigger this offer, as the next test shows; it is the history made
             // here that bars it.
             Do(ServerAction::PLAYER_STORE_OFFERS_TRIGGER, {{"offerUid", "offerCrateDeal"}});
             Do("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}});
         },
         ServerAction::PLAYER_STORE_OFFERS_TRIGGER,
         {{"offerUid", "offerCrateDeal"}}},
        {"a targeted offer that the store does not name",
         none,
         ServerAction::PLAYER_STORE_OFFERS_TRIGGER,
         {{"offerUid", "offerPackDeal"}}},
        {"a building job with no worker free",
         [this] { KeepWorkersBusy(); },
         ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "bld_7"}}},
        {"a construction with no worker free", [this] { KeepWorkersBusy(); }, ServerAction::PLAYER_BUILDING_CONSTRUCT,
         Wall("empireWall1")},
        {"a clearing with no worker free",
         [this] { KeepWorkersBusy(); },
         ServerAction::PLAYER_BUILDING_CLEAR,
         {{"instanceId", "bld_22"}}},
        {"a swap with no worker free",
         [this] { KeepWorkersBusy(); },
         ServerAction::PLAYER_BUILDING_SWAP,
         {{"buildingId", "bld_9"}, {"buildingUid", "empireMortarTurret1"}}},
        {"a prize moved into a full army",
         [this] {
             // 500 riflemen are far beyond the 22 that the starter starport holds, so there is no
             // room for even one more.
             EditModel([](JsonDocument& model) {
                 model["prizes"]["troop"]["empireRifleman"] = 1;
                 model["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 500},
                                                                                            {"capacity", -1}};
             });
         },
         ServerAction::PLAYER_INVENTORY_TRANSFER,
         {{"uid", "empireRifleman"}, {"count", 1}}},
    };
    for (const Command& command : refused) {
        SCOPED_TRACE(command.what);
        // A new player for each row, so that no purchase, job or edit of an earlier row reaches
        // the next.
        SignUp();
        command.before();
        // Taken after before has run, as the preparation changes the model itself.
        const std::string before = SavedModel();
        // 701 answers different kinds of refusal and does not say which rule was hit, so a new row
        // is best paired with a twin in the next test that succeeds.
        EXPECT_EQ(StatusOf(command.action, command.args), 701);
        EXPECT_EQ(SavedModel(), before);
    }
    // The crate of an objective that nothing has counted toward.
    const JsonDocument objective = LogIn()["playerObjectives"]["planet1"]["progress"][0];
    // The id comes from the player's own login, so the refusal cannot be put down to an unknown
    // objective.
    EXPECT_EQ(
        StatusOf(ServerAction::PLAYER_OBJECTIVE_CLAIM, {{"planetId", "planet1"}, {"objectiveId", objective["uid"]}}),
        701);
}

// Their honest twins are taken.
TEST_F(RefusedCommands, WhatTheGameOffersIsTaken) {
    const auto none = [] {};
    // Several rows sit just inside the limits above: three packs where four are refused, and two
    // workers plus two bought plus one more make the five that the huts hold.
    const Command taken[] = {
        {"the longest protection pack", none, ServerAction::PLAYER_STORE_BUY, {{"uid", "protection"}, {"count", 3}}},
        {"a pack once its cooldown is over",
         [this] { Buy("protection", 1), now += 6 * 3600; },
         ServerAction::PLAYER_STORE_BUY,
         {{"uid", "protection"}, {"count", 1}}},
        {"the huts' last worker",
         [this] { Buy("kobits", 2); },
         ServerAction::PLAYER_STORE_BUY,
         {{"uid", "kobits"}, {"count", 1}}},
        {"a wall", [this] { Do(ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_3"}}); },
         ServerAction::PLAYER_BUILDING_CONSTRUCT, Wall("empireWall1")},
        {"an upgrade that the headquarters allows",
         none,
         ServerAction::PLAYER_BUILDING_UPGRADE,
         {{"instanceId", "bld_7"}}},
        {"the same at once with no worker free",
         [this] { KeepWorkersBusy(); },
         ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE,
         {{"instanceId", "bld_7"}}},
        {"a turret swapped for an unlocked kind at its level",
         none,
         ServerAction::PLAYER_BUILDING_SWAP,
         {{"buildingId", "bld_9"}, {"buildingUid", "empireMortarTurret1"}}},
        {"the level researched, at the lab that it needs",
         [this] {
             AddBuilding("lab", "empireOffenseLab1", 10);
             SetResearched("empireRifleman", 2);
         },
         ServerAction::PLAYER_DEPLOYABLE_TRAIN,
         {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman2"}, {"quantity", 1}}},
        {"a unit that its shards unlocked",
         [this] { SetResearched("empireRanger", 1); },
         ServerAction::PLAYER_DEPLOYABLE_TRAIN,
         {{"constructor", "bld_7"}, {"unitTypeId", "empireRanger1"}, {"quantity", 1}}},
        {"the next level at a lab that allows it",
         [this] { AddBuilding("lab", "empireOffenseLab1", 10); },
         ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START,
         {{"buildingId", "lab"}, {"troopUid", "empireRifleman2"}}},
        {"the side's creature",
         [this] { AddBuilding("trap", "empireCreatureTrap1", 14); },
         ServerAction::PLAYER_BUILDING_CAPTURE,
         {{"instanceId", "trap"}, {"creatureTroopUid", "empireRavager1"}}},
        {"the offer that the store names",
         none,
         ServerAction::PLAYER_STORE_OFFERS_TRIGGER,
         {{"offerUid", "offerCrateDeal"}}},
        {"a prize moved into room",
         [this] { EditModel([](JsonDocument& model) { model["prizes"]["troop"]["empireRifleman"] = 1; }); },
         ServerAction::PLAYER_INVENTORY_TRANSFER,
         {{"uid", "empireRifleman"}, {"count", 1}}},
    };
    for (const Command& command : taken) {
        SCOPED_TRACE(command.what);
        SignUp();
        command.before();
        // Only the status is compared here, not what the command changed. A failure prints the
        // last log line, where the server notes a refusal.
        EXPECT_EQ(StatusOf(command.action, command.args), 0) << logLines.back();
    }
}

// A prestige champion's repair takes a builder, as any champion's does, with the prestige worker free beside them: it
// keeps a builder busy while it runs, so that with every builder at work the game's offer to finish a job frees one.
TEST_F(RefusedCommands, APrestigeChampionIsRepairedByABuilder) {
    // The sheets are changed before StartServer, so that the server started next works with the
    // champion as a prestige one.
    UseSheets([](JsonDocument& sheets) {
        for (JsonDocument& row : sheets.at("TroopData")) {
            if (row.at("uid") == "empireSentinel1") {
                row["prestige"] = true;
            }
        }
    });
    StartServer();
    SignUp();
    AddBuilding("platform", "empireChampionPlatform1", 10);
    // This prestige worker stays free throughout: if the repair could use him, the refusal below
    // would not come.
    EditModel([](JsonDocument& model) {
        model["inventory"]["storage"]["kobits_prestige"] = {{"amount", 1}, {"capacity", 1}};
    });
    Do(ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_3"}});
    const JsonDocument repair = {{"constructor", "platform"}, {"unitTypeId", "empireSentinel1"}, {"quantity", 1}};
    Do(ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_4"}});
    EXPECT_EQ(StatusOf(ServerAction::PLAYER_DEPLOYABLE_TRAIN, repair), 701);
    // Ends the job at bld_4 at once, so one builder is free and the same repair, unchanged, is
    // accepted.
    Do(ServerAction::PLAYER_BUILDING_BUYOUT, {{"instanceId", "bld_4"}});
    EXPECT_EQ(StatusOf(ServerAction::PLAYER_DEPLOYABLE_TRAIN, repair), 0) << logLines.back();
    // The repair keeps the builder busy that the buy-out freed.
    EXPECT_EQ(StatusOf(ServerAction::PLAYER_BUILDING_UPGRADE, {{"instanceId", "bld_1"}}), 701);
    // The status alone would not show the cause, as 701 also stands for other refusals; the log
    // names the missing worker.
    EXPECT_NE(logLines.back().find("worker"), std::string::npos) << "last: " << logLines.back();
}

}  // namespace
}  // namespace kelvos::server
