#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/damage/ProjectileController.h"
#include "game/combat/targeting/Target.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "runtime/base/DateTime.h"
#include "server/ServerNotes.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

constexpr const char* BARRACKS = "bld_7";
constexpr const char* FLEET = "empireFleetCommand2";
constexpr const char* RIFLEMAN = "empireRifleman1";
constexpr const char* STRAFER = "empireStrafer1";
constexpr const char* DROPSHIP = "empireDropship1";

// The objectives as the game shows them, each with its count, target and state.
std::map<std::string, std::string> ShownObjectives() {
    std::map<std::string, std::string> shown;
    for (const auto& [planet, group] : Service::CurrentPlayer->Objectives) {
        for (const ObjectiveProgress* objective : group->ProgressObjects) {
            shown[Concat(planet, " ", group->GroupId, " ", objective->ObjectiveUid)] =
                Concat(objective->Count, "/", objective->Target, " ", ToString(objective->State));
        }
    }
    return shown;
}

std::string Shown(const std::string& objectiveUid) {
    for (const auto& [key, shown] : ShownObjectives()) {
        if (key.ends_with(" " + objectiveUid)) {
            return shown;
        }
    }
    return "(none)";
}

// The attacker's troops on the board.
int32_t Attackers() {
    int32_t count = 0;
    for (SmartEntity* troop : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        count += troop->TeamComp->TeamType == TeamType::Attacker ? 1 : 0;
    }
    return count;
}

// A base of the level at which objectives are handed out, with a fleet command and its storages full.
void StartingBase(nlohmann::json& player) {
    for (nlohmann::json& building : player["map"]["buildings"]) {
        const std::map<std::string, std::string> raised = {{"empireHQ2", "empireHQ5"},
                                                           {"empireCreditStorage2", "empireCreditStorage5"},
                                                           {"empireBarracks1", "empireBarracks3"}};
        if (const auto to = raised.find(building["uid"]); to != raised.end()) {
            building["uid"] = to->second;
        }
    }
    PlayerEdits::AddBuilding(player, FLEET, 12, 8);
    PlayerEdits::SetCurrency(player, "credits", 10000000);
}

// That base, and another player of the other side near enough to be attacked.
void StartWithObjectives(GameHarness& game, const std::function<void(nlohmann::json&)>& more = {}) {
    game.StartWith([&](nlohmann::json& player) {
        StartingBase(player);
        if (more) {
            more(player);
        }
    });
    game.OtherPlayer().SignUp("rovuz");
}

// Trains units one after another as the building has room, and waits until all have come out.
void Train(GameHarness& game, const std::string& uid, const std::string& building, int32_t count) {
    for (int32_t trained = 0; trained < count;) {
        SmartEntity* trainer = game.Entity(building);
        if (auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid)) {
            if (ContractUtils::HasCapacityForTroop(trainer, troop->Size()) &&
                Service::ISupportController->StartTroopTrainContract(troop, trainer)) {
                ++trained;
                continue;
            }
        } else if (auto* starship = Service::StaticDataController->Get<SpecialAttackTypeVO>(uid);
                   ContractUtils::HasCapacityForTroop(trainer, starship->Size()) &&
                   Service::ISupportController->StartStarshipMobilization(starship, trainer)) {
            ++trained;
            continue;
        }
        game.Advance(5s);
    }
    game.WaitUntil([&] { return !Service::ISupportController->FindCurrentContract(building); }, "the units", 300s);
    game.SyncWithServer();
}

// Trains a rifleman and finishes him at once, with no frame between, and waits for the server's answers.
void TrainARiflemanAtOnce(GameHarness& game) {
    ASSERT_TRUE(Service::ISupportController->StartTroopTrainContract(
        Service::StaticDataController->Get<TroopTypeVO>(RIFLEMAN), game.Entity(BARRACKS)));
    Service::ISupportController->BuyoutAllTroopTrainContracts(game.Entity(BARRACKS));
    game.SyncWithServer();
}

// Searches for an opponent and lands the troops at the edge of his base.
void LandTroops(GameHarness& game, const std::string& troop, int32_t count) {
    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>(90s);
    game.Advance(2s);
    game.Tap(Concat("CheckboxTroop (", troop, ")"));
    for (int32_t unit = 0; unit < count; ++unit) {
        game.TapCell(static_cast<float>(unit % 8 - 4), -21);
    }
}

// Waits for the battle's end, and goes home from it.
void ComeHome(GameHarness& game) {
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
    game.Advance(1s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    game.SyncWithServer();
}

void Attack(GameHarness& game, const std::string& troop, int32_t count) {
    LandTroops(game, troop, count);
    ComeHome(game);
}

// On the second day, whose round asks for troops landed: a rifleman begins a battle, and so long after, the player
// calls his drop ship.
void CallADropShip(GameHarness& game, GameHarness::Duration after) {
    game.options.serverAheadSeconds = 24 * 3600;
    StartWithObjectives(game, [](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "specialAttack", DROPSHIP, 1);
        PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 1);
    });
    LandTroops(game, RIFLEMAN, 1);
    game.WaitForState<BattlePlayState>(10s);
    game.Advance(after);
    game.Tap(Concat("CheckboxTroop (", DROPSHIP, ")"));
    game.TapCell(0, -21);
}

// What the game shows of the objectives, which a restart must show alike.
void ExpectAlikeAfterARestart(GameHarness& game) {
    const std::map<std::string, std::string> before = ShownObjectives();
    game.Restart();
    EXPECT_EQ(ShownObjectives(), before);
}

// The round of the first day asks for starships, buildings destroyed and credits looted; the game counts each as it
// goes, the loot as taken from the base though the full storages keep only some of it, and the next start shows what
// it had counted, nothing lost and nothing counted twice.
TEST(ObjectiveProgress, StarshipsBuildingsAndLootCountedByTheGameAreKeptAfterARestart) {
    GameHarness game;
    StartWithObjectives(game);
    Train(game, STRAFER, FLEET, 2);
    Train(game, RIFLEMAN, BARRACKS, 20);
    EXPECT_EQ(Shown("empireObjStarships"), "2/4 Active");
    Attack(game, RIFLEMAN, 20);
    const std::map<std::string, std::string> before = ShownObjectives();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_NE(Shown("empireObjDestroy"), "0/18 Active") << "the battle destroyed nothing";
    EXPECT_NE(Shown("empireObjLoot"), "0/6000 Active") << "the battle looted nothing";

    game.Restart();
    EXPECT_EQ(ShownObjectives(), before);
}

// A shot fired just before the player ends the battle would land after its end. The battle's report, from which the
// server counts, has the building it was aimed at standing; so does the game, which counts nothing for it, and a
// restart shows the objectives as the game showed them.
TEST(ObjectiveProgress, AShotLandingAfterTheBattlesEndDestroysNothingAndCountsForNothing) {
    GameHarness game;
    StartWithObjectives(game);
    Train(game, RIFLEMAN, BARRACKS, 1);
    LandTroops(game, RIFLEMAN, 1);
    game.WaitForState<BattlePlayState>(10s);
    Ref<SmartEntity> aimedAt;
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (building->BuildingComp->BuildingType->Type() == BuildingType::HQ) {
            aimedAt = building;
        }
    }
    ASSERT_TRUE(aimedAt);
    const ShotSource source{.Payload = HealthFragment(nullptr, HealthType::Damaging, 1000000),
                            .Team = TeamType::Attacker,
                            .ProjectileType = Service::StaticDataController->Get<ProjectileTypeVO>("rovuzHeavyBolt")};
    Service::ProjectileController->SpawnProjectileForTarget(source, 3000, aimedAt->TransformComp->X,
                                                            aimedAt->TransformComp->Z - 6,
                                                            *Target::CreateTargetForTurret(aimedAt), false);
    const std::string countedBefore = Shown("empireObjDestroy");
    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");
    ASSERT_FALSE(Service::CombatController->BattleInProgress) << "the battle did not end before the shot landed";
    ASSERT_TRUE(aimedAt->HealthComp);
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 120s);
    game.Advance(4s);
    EXPECT_TRUE(aimedAt->HealthComp) << "the building fell after the battle's end";
    EXPECT_EQ(Shown("empireObjDestroy"), countedBefore);
    ComeHome(game);
    ExpectAlikeAfterARestart(game);
}

// A drop ship called shortly before the player ends the battle would unload its troops in the pause after the end,
// when the battle's report, from which the server counts, has been written without them. They land nowhere, and so
// count for no objective, and a restart shows the objectives as the game showed them.
TEST(ObjectiveProgress, ADropShipDueAfterTheBattlesEndUnloadsNothingAndCountsForNothing) {
    GameHarness game;
    CallADropShip(game, 3s);
    // Its troops come down some four seconds after the call; the pause after the end lasts two.
    game.Advance(2500ms);
    ASSERT_EQ(Attackers(), 1) << "the drop ship unloaded before the battle's end";
    const std::string countedBefore = Shown("empireObjDeploy");
    ASSERT_EQ(countedBefore, "1/30 Active");
    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");
    ASSERT_FALSE(Service::CombatController->BattleInProgress) << "the battle did not end before the drop";
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 120s);
    EXPECT_EQ(Attackers(), 1) << "the drop ship unloaded after the battle's end";
    EXPECT_EQ(Shown("empireObjDeploy"), countedBefore);
    ComeHome(game);
    ExpectAlikeAfterARestart(game);
}

// A drop ship called in the battle puts down its troops, which the game counts as troops landed; so does the server,
// from the battle's record, and a restart shows the objectives as the game showed them.
TEST(ObjectiveProgress, TroopsThatADropShipPutsDownCountAsLandedAndAreKeptAfterARestart) {
    GameHarness game;
    CallADropShip(game, 0s);
    game.WaitUntil([] { return Attackers() == 7; }, "the drop ship's six troops", 10s);
    EXPECT_EQ(Shown("empireObjDeploy"), "7/30 Active");
    ComeHome(game);
    ExpectAlikeAfterARestart(game);
}

// The next day's round asks for infantry trained and troops landed: the trained infantry completes its objective,
// and all stay as the game showed them after a restart.
TEST(ObjectiveProgress, InfantryTrainedAndTroopsLandedAreKeptAfterARestart) {
    GameHarness game;
    game.options.serverAheadSeconds = 24 * 3600;
    StartWithObjectives(game);
    Train(game, RIFLEMAN, BARRACKS, 16);
    EXPECT_EQ(Shown("empireObjTrain"), "15/15 Complete");
    Attack(game, RIFLEMAN, 12);
    EXPECT_EQ(Shown("empireObjDeploy"), "12/30 Active");
    Train(game, STRAFER, FLEET, 1);
    const std::map<std::string, std::string> before = ShownObjectives();
    ASSERT_EQ(before.size(), 3u);

    game.Restart();
    EXPECT_EQ(ShownObjectives(), before);
}

// On a content copy whose first day's round asks for troops received from squad mates: those that a squad mate gives
// count by their room as the squad building takes them, and stay counted after a restart.
TEST(ObjectiveProgress, TroopsReceivedFromASquadMateAreKeptAfterARestart) {
    GameHarness game;
    game.options.contentPatch = {
        {"ObjTable", "uid,type,item,hq4:int,hq5:int,hq6:int\nempireObjStarships,receive_donated_troops,,30,30,30"}};
    StartWithObjectives(game);
    ProtocolPlayer mate = game.OtherPlayer();
    mate.SignUp("empire");
    const std::string squadId = mate.FoundSquad({.name = "Givers"});
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json player = world.Player(mate.Id());
        player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN] = {
            {"amount", 50}, {"capacity", -1}, {"scale", 1}};
        world.SavePlayer(mate.Id(), player);
        nlohmann::json own = world.Player(PlayerCredentials::PlayerId());
        PlayerEdits::AddBuilding(own["playerModel"], "empireSquadBuilding1", -14, -10);
        world.SavePlayer(PlayerCredentials::PlayerId(), own);
    });
    game.Restart();
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "", nullptr, {}));
    game.WaitUntil([] { return Service::SquadController->StateManager->GetCurrentSquad() != nullptr; }, "the squad");
    Service::SquadController->TakeAction(SquadMsgUtils::CreateRequestTroopsMessage(false, 0, ""));
    game.SyncWithServer();
    std::string requestId;
    for (const nlohmann::json& message :
         mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
        if (message.value("type", "") == "troopRequest") {
            requestId = message.at("id");
        }
    }
    ASSERT_FALSE(requestId.empty());
    mate.Do(
        ServerAction::GUILD_TROOPS_DONATE,
        {{"recipientId", PlayerCredentials::PlayerId()}, {"requestId", requestId}, {"troopsDonated", {{RIFLEMAN, 3}}}});
    game.WaitUntil([] { return Shown("empireObjStarships") == "3/30 Active"; }, "the troops counted", 120s);
    game.SyncWithServer();

    game.Restart();
    EXPECT_EQ(Shown("empireObjStarships"), "3/30 Active");
}

// The series of the first planet ends during the round that runs at the start. Once that last round is over too, the
// game drops it, and the server hands it out no more: neither at the next start nor when the game asks again.
TEST(ObjectiveProgress, TheLastRoundOfAnEndedSeriesIsGoneOnceItIsOver) {
    GameHarness game;
    const int64_t seriesEnd = game.ServerNow() + 3600;
    game.options.contentPatch = {
        {"ObjSeries", Concat("uid,endDate\nplanet1Daily,\"",
                             DateTime::FromUnixSeconds(seriesEnd).ToString("HH:mm,dd-MM-yyyy"), "\"")}};
    StartWithObjectives(game);
    ASSERT_TRUE(Service::CurrentPlayer->Objectives.contains("planet1"));
    const int64_t roundEnd = Service::CurrentPlayer->Objectives.at("planet1")->EndTimestamp;
    ASSERT_GT(roundEnd, seriesEnd) << "the series ends with the round";

    game.Quit();
    game.options.serverAheadSeconds += roundEnd - game.ServerNow() + 60;
    game.Start();
    EXPECT_FALSE(Service::CurrentPlayer->Objectives.contains("planet1"));
    const auto asked = [&] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::PLAYER_PLANET_OBJECTIVE));
    };
    const auto askedAtTheStart = asked();
    game.Advance(120s);
    game.SyncWithServer();
    EXPECT_LE(asked() - askedAtTheStart, 1) << "the ended round is asked for again and again";
    EXPECT_FALSE(Service::CurrentPlayer->Objectives.contains("planet1"));
}

// As the headquarters reaches a new level the game asks for the objectives again; the starships that come out while
// the answer is on its way count in the game as on the server, where the answer took back what the game had
// counted.
TEST(ObjectiveProgress, StarshipsCountedWhileTheObjectivesAreAskedForAgainAreKeptAfterARestart) {
    GameHarness game;
    StartWithObjectives(game);
    SmartEntity* fleet = game.Entity(FLEET);
    auto* starship = Service::StaticDataController->Get<SpecialAttackTypeVO>(STRAFER);
    ASSERT_TRUE(Service::ISupportController->StartStarshipMobilization(starship, fleet));
    ASSERT_TRUE(Service::ISupportController->StartStarshipMobilization(starship, fleet));
    Service::ISupportController->StartBuildingUpgrade(Service::StaticDataController->Get<BuildingTypeVO>("empireHQ6"),
                                                      game.Entity("bld_1"), false);
    game.Advance(2s);
    Service::ISupportController->BuyOutCurrentBuildingContract(game.Entity("bld_1"), true);
    Service::ISupportController->BuyoutAllTroopTrainContracts(fleet);
    game.SyncWithServer();
    EXPECT_EQ(Shown("empireObjStarships"), "2/4 Active");

    game.Restart();
    EXPECT_EQ(Shown("empireObjStarships"), "2/4 Active");
}

// In the grace of the next day's round nothing counts any more. As the headquarters reaches a new level the game asks
// for the objectives again, and the infantry that comes out as soon as the answer is in counts for nothing in the
// game, as on the server, before a restart and after it.
TEST(ObjectiveProgress, InfantryTrainedInTheGraceAsTheObjectivesAreAskedForAgainCountsForNothing) {
    GameHarness game;
    // An hour into the grace, which begins at eight in the evening.
    game.options.serverAheadSeconds = 24 * 3600 + 9 * 3600;
    StartWithObjectives(game);
    ASSERT_EQ(Shown("empireObjTrain"), "0/15 Active");
    const ObjectiveGroup* group = Service::CurrentPlayer->Objectives.at("planet1");
    ASSERT_LT(group->GraceTimestamp, game.ServerNow()) << "the round is not in its grace";
    Service::ISupportController->StartBuildingUpgrade(Service::StaticDataController->Get<BuildingTypeVO>("empireHQ6"),
                                                      game.Entity("bld_1"), false);
    game.Advance(2s);
    Service::ISupportController->BuyOutCurrentBuildingContract(game.Entity("bld_1"), true);
    game.SyncWithServer();
    ASSERT_TRUE(std::ranges::count(game.SentActions(), std::string(ServerAction::PLAYER_PLANET_OBJECTIVE)) > 0)
        << "the objectives were not asked for again";
    TrainARiflemanAtOnce(game);
    EXPECT_EQ(Shown("empireObjTrain"), "0/15 Active");
    ExpectAlikeAfterARestart(game);
}

// The objectives' clock ticks once a second, here half a second after the server's second begins. Infantry bought
// out in the first half second of the grace counts for nothing in the game, as on the server, before a restart and
// after it.
TEST(ObjectiveProgress, InfantryTrainedJustAfterTheGraceBeganCountsForNothing) {
    GameHarness game;
    // Shortly before the grace of the next day's round begins, at eight in the evening.
    game.options.serverAheadSeconds = 24 * 3600 + 8 * 3600 - 10;
    game.Clock().Advance(0.5);
    StartWithObjectives(game);
    const int64_t grace = Service::CurrentPlayer->Objectives.at("planet1")->GraceTimestamp;
    ASSERT_LT(Service::ServerAPI->ServerTime(), grace) << "the round is in its grace already";
    while (Service::ServerAPI->ServerTime() <= grace) {
        game.Step();
    }
    ASSERT_FALSE(Service::ObjectiveManager->processorMap.empty()) << "the clock ticked as the grace began";
    TrainARiflemanAtOnce(game);
    EXPECT_EQ(Shown("empireObjTrain"), "0/15 Active");
    ExpectAlikeAfterARestart(game);
}

// The game was closed in a battle, in which a starship came out half a minute before midnight, in the grace of the
// day's round, and it starts again a minute after midnight, in the first day's round, which asks for starships. The
// server, which held the starship while the battle lasted, hands it over after the login, and the game at its start:
// it came out in a round that counted nothing any more, and counts for nothing in the next, in the game as on the
// server.
TEST(ObjectiveProgress, AStarshipThatCameOutInTheGraceWhileTheGameWasClosedCountsForNothingInTheNextRound) {
    GameHarness game;
    game.options.serverAheadSeconds = -12 * 3600 + 60;
    const int64_t midnight = game.ServerNow() - 60;
    game.StartWith(
        [&](nlohmann::json& player) {
            StartingBase(player);
            player["contracts"].push_back({{"buildingId", FLEET},
                                           {"contractType", "SpecialAttack"},
                                           {"uid", STRAFER},
                                           {"endTime", midnight - 30},
                                           {"tag", ""}});
        },
        [](server::World& world) {
            nlohmann::json player = world.Player(PlayerCredentials::PlayerId());
            player[server::SERVER_NOTES][server::server_notes::IN_BATTLE] = true;
            world.SavePlayer(PlayerCredentials::PlayerId(), player);
        });
    game.WaitUntil([&] { return !Service::ISupportController->FindCurrentContract(FLEET); }, "the starship", 60s);
    game.SyncWithServer();
    ASSERT_EQ(Service::CurrentPlayer->Objectives.at("planet1")->StartTimestamp, midnight);
    EXPECT_EQ(Shown("empireObjStarships"), "0/4 Active");
    ExpectAlikeAfterARestart(game);
}

// Starships ordered a minute and a half before the first day's grace begins come out in the round while the player is
// in a battle, whose end stands until the grace has begun: the game hands them over once he is home, in the grace, and
// the server, which holds them while the battle lasts, at the battle's report. They count toward the round in which
// they came out, in the game as on the server.
TEST(ObjectiveProgress, StarshipsThatCameOutInABattleBeforeTheGraceCountTowardTheirRound) {
    GameHarness game;
    game.options.serverAheadSeconds = 8 * 3600 - 90;
    const int64_t grace = game.ServerNow() + 90;
    StartWithObjectives(game, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 1); });
    for (int32_t ordered = 0; ordered < 3; ++ordered) {
        ASSERT_TRUE(Service::ISupportController->StartStarshipMobilization(
            Service::StaticDataController->Get<SpecialAttackTypeVO>(STRAFER), game.Entity(FLEET)));
    }
    LandTroops(game, RIFLEMAN, 1);
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
    ASSERT_TRUE(Service::ISupportController->FindCurrentContract(FLEET)) << "the starships came out before the battle";
    game.Advance(std::chrono::seconds(std::max<int64_t>(grace - game.ServerNow() + 5, 0)));
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    game.WaitUntil([&] { return !Service::ISupportController->FindCurrentContract(FLEET); }, "the starships", 60s);
    game.SyncWithServer();
    ASSERT_EQ(Service::CurrentPlayer->Objectives.at("planet1")->GraceTimestamp, grace);
    ASSERT_GT(game.ServerNow(), grace);
    EXPECT_EQ(Shown("empireObjStarships"), "3/4 Active");
    ExpectAlikeAfterARestart(game);
}

// Infantry that would come out while the base moves to another planet comes out on arrival, where the game counts it
// toward the new planet's objectives, as the server counts it as it comes due.
TEST(ObjectiveProgress, InfantryTrainedWhileTheBaseMovesIsKeptAfterARestart) {
    GameHarness game;
    game.options.serverAheadSeconds = 24 * 3600;
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["uid"] == "empireHQ2") {
                building["uid"] = "empireHQ5";
            }
        }
        PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 12, 8);
        player["map"]["planet"] = "planet2";
        player["unlockedPlanets"] = {"planet2"};
        player["relocationStarCount"] = 99;
    });
    for (int32_t unit = 0; unit < 6; ++unit) {
        ASSERT_TRUE(Service::ISupportController->StartTroopTrainContract(
            Service::StaticDataController->Get<TroopTypeVO>(RIFLEMAN), game.Entity(BARRACKS)));
    }
    game.Advance(4s);
    ConfirmRelocateScreen::ShowModal(Service::StaticDataController->Get<PlanetVO>("planet1"), nullptr, nullptr);
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival", 90s);
    game.WaitForState<HomeState>(90s);
    game.WaitUntil([&] { return !Service::ISupportController->FindCurrentContract(BARRACKS); }, "the units", 300s);
    game.SyncWithServer();
    const std::map<std::string, std::string> before = ShownObjectives();
    EXPECT_NE(Shown("empireObjTrain"), "0/15 Active");

    game.Restart();
    EXPECT_EQ(ShownObjectives(), before);
}

// The round of the first day ends; the infantry that the player trains and finishes at once while the game asks for
// the next round counts toward that round, in the game as on the server, and a restart gives back what it showed.
TEST(ObjectiveProgress, InfantryTrainedWhileTheNextRoundIsAskedForCountsTowardIt) {
    GameHarness game;
    // Shortly before the first day's round ends at midnight.
    game.options.serverAheadSeconds = 12 * 3600 - 120;
    StartWithObjectives(game);
    ASSERT_TRUE(Service::CurrentPlayer->Objectives.contains("planet1"));
    const int64_t roundEnd = Service::CurrentPlayer->Objectives.at("planet1")->EndTimestamp;
    game.Advance(std::chrono::seconds(roundEnd - game.ServerNow() - 2));
    ASSERT_EQ(Shown("empireObjTrain"), "(none)") << "the first day's round asks for no infantry";
    for (int32_t frame = 0; frame < 300 && !Service::CurrentPlayer->Objectives.at("planet1")->ProgressObjects.empty();
         ++frame) {
        game.Step();
    }
    ASSERT_TRUE(Service::CurrentPlayer->Objectives.at("planet1")->ProgressObjects.empty()) << "the round never ended";
    TrainARiflemanAtOnce(game);
    EXPECT_EQ(Shown("empireObjTrain"), "1/15 Active");

    game.Restart();
    EXPECT_EQ(Shown("empireObjTrain"), "1/15 Active");
}

}  // namespace
}  // namespace kelvos
