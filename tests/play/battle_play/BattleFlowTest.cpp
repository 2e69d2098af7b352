#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/LootController.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/battle/triggers/DefendedBuildingCombatTrigger.h"
#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

using engine::HttpRequest;
using engine::HttpResponse;

// Counts the times an event is sent.
struct EventCounter final : Object, virtual IEventObserver {
    explicit EventCounter(EventId id) { Service::EventManager->RegisterObserver(this, id); }
    EatResponse OnEvent(EventId, const Cookie&) override {
        ++count;
        return EatResponse::NotEaten;
    }
    int32_t count = 0;
};

class BattleFlow : public testing::Test {
protected:
    static constexpr const char* TROOP = "empireSiege3";
    static constexpr const char* MISSION = "empireFrontier1";

    void SetUp() override {
        game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", TROOP, 10); });
    }

    // Begins the campaign mission's battle as its conductor would, and waits until troops can land.
    void BeginMissionBattle() {
        Ref data = BattleInitializationData::CreateFromCampaignMissionVO(MISSION);
        ASSERT_TRUE(data);
        BattleStartState::GoToBattleStartState(
            data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
        game.WaitForState<BattlePlayState>();
        game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", TROOP));
    }

    int32_t Sent(std::string_view action) const { return std::ranges::count(game.SentActions(), action); }

    GameHarness game;
};

// The barracks' upgrade, with riflemen queued behind it, ends while the player looks at an opponent's base: once he is
// home, the upgrade and the riflemen that came due behind it are handed over at the upgraded barracks, where the
// riflemen were looked for at the building that the upgrade had replaced, which logged an error.
TEST_F(BattleFlow, UnitsDueBehindABarracksUpgradeThatEndedAwayComeHomeWithIt) {
    // With room in the army for the riflemen, and a unit to attack with.
    GameUtils::RemoveDeployables({{TROOP, -9}});
    const std::string barracks = game.KeyOf("Barracks");
    auto* rifleman = Service::StaticDataController->Get<TroopTypeVO>("empireRifleman1");
    const int32_t riflemen = Service::CurrentPlayer->Inventory->Troop->GetItemAmount(rifleman->Uid());
    for (int32_t unit = 0; unit < 3; ++unit) {
        ASSERT_TRUE(Service::ISupportController->StartTroopTrainContract(rifleman, game.Entity(barracks)));
    }
    const BuildingTypeVO& type = game.Building(barracks);
    auto* next = Service::StaticDataController->Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
    Service::ISupportController->StartBuildingUpgrade(next, game.Entity(barracks), false);
    game.SyncWithServer();
    const uint32_t lastDue =
        Service::ISupportController->FindAllTroopContractsForBuilding(barracks).back()->ContractTO->EndTime;

    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>();
    game.Advance(std::chrono::seconds(GameUtils::GetTimeDifferenceSafe(lastDue, ServerTime::Time()) + 2));
    ASSERT_TRUE(Service::GameStateMachine->IsIn<BattleStartState>());
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    EXPECT_EQ(game.Building(barracks).Uid(), next->Uid());
    EXPECT_TRUE(Service::ISupportController->FindAllTroopContractsForBuilding(barracks).empty());
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount(rifleman->Uid()), riflemen + 3);
}

// A battle that never reached its last step (the tutorial's) leaves the end in progress; the next attack
// must still take its first unit, the one that ends the scouting and starts the battle.
TEST_F(BattleFlow, AnEndLeftInProgressDoesNotRefuseTheNextAttacksFirstUnit) {
    Service::CombatController->BattleEndProcessing = true;
    Service::PvpManager->PurchaseNextBattle();
    game.WaitForState<BattleStartState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", TROOP));
    game.TapCell(-4, -21);
    // Well before the scouting countdown would start the battle by itself.
    EXPECT_TRUE(Service::GameStateMachine->IsIn<BattlePlayState>());
    EXPECT_TRUE(Service::CombatController->BattleInProgress);
}

// While the mission waits for its battle id, two causes may end the battle in one step. It ends once.
TEST_F(BattleFlow, TwoEndsWhileTheBattleIdIsAwaitedEndItOnce) {
    bool holdStart = true;
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
        if (holdStart && Text::Contains(request.body, "player.pve.start")) {
            return std::nullopt;
        }
        return serve(request);
    };
    BeginMissionBattle();
    game.TapCell(-4, -21);
    ASSERT_TRUE(Service::CombatController->BattleInProgress);

    Ref ends = New<EventCounter>(EventId::GameStateChanged);
    Service::CombatController->EndBattleWithDelay();
    Service::CombatController->CancelBattle();
    holdStart = false;
    // The end report is answered before the delay is over, as over a fast connection.
    game.WaitUntil([] { return !Service::CombatController->GetCurrentBattle()->RecordID.empty(); }, "the id");
    Service::SimTimeEngine->ScaleTime(0);
    game.SyncWithServer();
    Service::SimTimeEngine->ScaleTime(1);
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattleEndState>(); }, "the end");
    game.Advance(10s);
    EXPECT_EQ(ends->count, 1);
    EXPECT_EQ(Sent("player.pve.complete"), 1);
    EXPECT_TRUE(game.CanTap("ButtonPrimaryAction"));
    Service::EventManager->UnregisterObserver(ends, EventId::GameStateChanged);
}

// Over a slow disk or network the battle waits for the opponent's whole base, models included, before
// troops can land or its countdown can run.
TEST_F(BattleFlow, LateAssetsHoldTheBattleBackUntilTheWholeBaseIsShown) {
    game.assetDelay = [](const std::string&) { return 30; };
    game.Restart();
    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>();

    std::vector<std::string> buildings;
    for (Entity* entity : Service::EntityController->GetAllEntities()) {
        const auto* building = Cast<SmartEntity>(entity);
        if (building && building->BuildingComp) {
            buildings.push_back(building->BuildingComp->BuildingType->Uid());
            EXPECT_TRUE(building->SceneObjectViewComp) << buildings.back() << " is not shown";
        }
    }
    EXPECT_GT(buildings.size(), 5u);
    EXPECT_FALSE(Service::CombatController->BattleInProgress);
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", TROOP));
    game.TapCell(-4, -21);
    EXPECT_TRUE(Service::CombatController->BattleInProgress);
}

// A defended building's troops come out one by one, on sim timers. None may come after the battle.
TEST_F(BattleFlow, ADefendersReleaseEndsWithTheBattle) {
    SmartEntity* owner = game.Entity(game.KeyOf("HQ"));
    auto* troop = Service::StaticDataController->Get<TroopTypeVO>(TROOP);
    CombatTriggerManager* triggers = Service::CombatTriggerManager;
    Ref<DefendedBuildingCombatTrigger> kept;
    Ref<DefendedBuildingCombatTrigger> removed;
    for (Ref<DefendedBuildingCombatTrigger>* trigger : {&kept, &removed}) {
        *trigger = New<DefendedBuildingCombatTrigger>(owner, CombatTriggerType::Death, false, troop, 3, false, 5000, 0);
        (*trigger)->InitialDelay = 1000;
        triggers->RegisterTrigger(*trigger);
        (*trigger)->Trigger(nullptr);
    }
    // As a kill takes the trigger out of its list.
    triggers->RemoveTrigger(removed);

    Ref released = New<EventCounter>(EventId::DefenderTriggeredInBattle);
    triggers->UnregisterAllTriggers();
    Service::SimTimerManager->OnSimTime(60'000);
    EXPECT_EQ(released->count, 0);
    Service::EventManager->UnregisterObserver(released, EventId::DefenderTriggeredInBattle);
}

// Health and loot are summed over a whole base and can pass what a 32-bit product of them by 100 holds.
TEST_F(BattleFlow, DamageAndLootPercentagesHoldForBigBases) {
    CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    const int32_t initialHealth = battle->InitialHealth;
    const int32_t currentHealth = battle->CurrentHealth;
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        // initial, current, percent
        {30'000'000, 0, 100},
        {30'000'000, 15'000'000, 50},
        {2'000'000'000, 1'000'000'000, 50},
        {100, 81, 19},
    };
    for (const auto& [initial, current, percent] : cases) {
        SCOPED_TRACE(initial);
        battle->InitialHealth = initial;
        battle->CurrentHealth = initial;
        Service::CombatController->UpdateCurrentHealth(current);
        EXPECT_EQ(battle->DamagePercent, percent);
        EXPECT_EQ(LootController::CalculateLootFromDamagePercentage(percent, initial),
                  static_cast<int32_t>(int64_t{percent} * initial / 100));
    }
    EXPECT_EQ(LootController::CalculateLootFromDamagePercentage(50, 30'000'000), 15'000'000);
    EXPECT_EQ(LootController::CalculateLootFromDamagePercentage(100, 2'000'000'000), 2'000'000'000);
    battle->InitialHealth = initialHealth;
    Service::CombatController->UpdateCurrentHealth(currentHealth);
}

// An opponent that the server cannot describe is never attacked: its target is released and the player
// is back home with a message, from home as well as from another opponent's base.
TEST_F(BattleFlow, AnUnreadableOpponentLeadsBackHome) {
    const std::tuple<const char*, std::function<void(nlohmann::json&)>, bool> cases[] = {
        {"no object", [](nlohmann::json& t) { t = nlohmann::json::array({1}); }, false},
        {"no map", [](nlohmann::json& t) { t.erase("map"); }, false},
        {"no battle id", [](nlohmann::json& t) { t.erase("battleId"); }, false},
        {"no map, over an opponent's base", [](nlohmann::json& t) { t.erase("map"); }, true},
    };
    for (const auto& [name, damage, overAnOpponent] : cases) {
        SCOPED_TRACE(name);
        if (overAnOpponent) {
            game.interceptor = nullptr;
            Service::PvpManager->PurchaseNextBattle();
            game.WaitForState<BattleStartState>();
        }
        const int32_t released = Sent("player.pvp.releaseTarget");
        game.interceptor = GameHarness::EditResult("player.pvp.getNextTarget", damage);
        Service::PvpManager->PurchaseNextBattle();
        game.WaitForState<HomeState>();
        game.SyncWithServer();
        EXPECT_EQ(Sent("player.pvp.releaseTarget"), released + 1);
        EXPECT_FALSE(Service::PvpManager->CurrentPvpTarget);
        EXPECT_EQ(game.Log().Take("CreateFromPvpTargetData: Battle target not given"), 1);
        game.Log().Take("Attempted to create invalid PvpTarget.");
        game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the alert");
        game.Tap("BtnPrimary");
        // Input is back.
        game.Tap("ButtonStore");
        game.Tap("BtnClose");
    }
}

// A raid that is no longer the current one (an update came in between) is played without the server:
// its start hands over a battle id that sends nothing, and its end still reports.
TEST_F(BattleFlow, AnOutdatedRaidStartsAndEndsWithoutTheServer) {
    auto* mission = Service::StaticDataController->Get<CampaignMissionVO>(MISSION);
    std::string battleId;
    Service::RaidDefenseController->SendRaidDefenseStart(
        mission, Bind(Service::RaidDefenseController.Get(), [&battleId](const std::string& id) { battleId = id; }));
    EXPECT_EQ(battleId, BattleController::TEST_BATTLE_RECORD_ID);
    EXPECT_EQ(game.Log().Take("Started Raid Defense does not match the next scheduled raid"), 1);

    bool ended = false;
    Service::RaidDefenseController->SendRaidDefenseComplete(
        mission, Bind(Service::RaidDefenseController.Get(), [&ended] { ended = true; }), New<EndPvEBattleTO>());
    EXPECT_TRUE(ended);
    EXPECT_EQ(game.Log().Take("Ended Raid Defense does not match the current raid"), 1);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.raids.start") + Sent("player.raids.complete"), 0);
}

// The kinds that later parts of the game begin: the tutorial's battle, which hands its end to the story and
// reports nothing, and a squad war's outpost, which reports to the squad's war.
TEST_F(BattleFlow, TheTutorialsAndAnOutpostsBattleStartEndAndReport) {
    struct Kind {
        const char* name;
        std::function<BattleInitializationData*()> begin;
        const char* report;
        bool endScreen;
    };
    const Kind kinds[] = {
        {"tutorial", [] { return BattleInitializationData::CreateFromBattleTypeVO("camp"); }, nullptr, false},
        {"squad war outpost",
         [] {
             BattleInitializationData* data =
                 BattleInitializationData::CreateBuffBaseBattleFromBattleTypeVO("camp", New<SquadWarBuffBaseData>());
             // The id that the squad's war gives when it lets the attack begin.
             data->RecordId = "outpost-attack";
             return data;
         },
         "guild.war.attackBase.complete", true},
    };
    // The player fights no war on the local server, which refuses the war's report: it succeeds here.
    game.interceptor = [](const HttpRequest& request, const GameHarness::Serve& serve) {
        HttpResponse response = serve(request);
        if (Text::Contains(request.body, "guild.war.")) {
            nlohmann::json answer = nlohmann::json::parse(response.body);
            for (nlohmann::json& entry : answer["data"]) {
                if (entry["status"] != 0) {
                    entry["status"] = 0;
                    entry["result"] = nlohmann::json::object();
                }
            }
            response.body = answer.dump();
        }
        return response;
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Ref data = kind.begin();
        BattleStartState::GoToBattleStartState(
            data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
        game.WaitForState<BattlePlayState>();
        ASSERT_TRUE(Service::CombatController->BattleInProgress);
        EXPECT_EQ(Service::CombatController->GetCurrentBattle()->Type, data->BattleType);

        Ref ended = New<EventCounter>(EventId::BattleEndFullyProcessed);
        Service::CombatController->CancelBattle();
        game.Advance(5s);
        game.SyncWithServer();
        EXPECT_EQ(ended->count, 1);
        EXPECT_FALSE(Service::CombatController->BattleInProgress);
        if (kind.report) {
            EXPECT_EQ(Sent(kind.report), 1);
            game.Log().Take("Refused guild.war.attackBase.complete: the player is in no squad");
        }
        EXPECT_EQ(Service::GameStateMachine->IsIn<BattleEndState>(), kind.endScreen);
        Service::EventManager->UnregisterObserver(ended, EventId::BattleEndFullyProcessed);
        HomeState::GoToHomeStateAndReloadMap();
        game.WaitForState<HomeState>();
    }
}

// A search that timed out is over: its refusal, coming late, must not stop the search that followed it.
TEST_F(BattleFlow, ALateRefusalOfATimedOutSearchLeavesTheNextOneAlone) {
    bool hold = true;
    bool refuse = true;
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
        if (!Text::Contains(request.body, "player.pvp.getNextTarget")) {
            return serve(request);
        }
        if (hold) {
            return std::nullopt;
        }
        HttpResponse response = serve(request);
        if (std::exchange(refuse, false)) {
            nlohmann::json answer = nlohmann::json::parse(response.body);
            answer["data"][0]["status"] = ServerConstants::STATUS_CODE_PVP_TARGET_NOT_FOUND;
            answer["data"][0]["result"] = nullptr;
            response.body = answer.dump();
        }
        return response;
    };
    Service::PvpManager->PurchaseNextBattle();
    game.Advance(std::chrono::seconds(GameConstants::PVP_SEARCH_TIMEOUT_DURATION + 1));
    game.WaitForState<HomeState>();
    game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the alert");
    game.Tap("BtnPrimary");

    Service::PvpManager->PurchaseNextBattle();
    hold = false;
    const std::string failure = Service::Lang->Get("GET_PVP_TARGET_FAILURE");
    bool toldOfAFailure = false;
    for (int frame = 0; frame < 300 && !Service::GameStateMachine->IsIn<BattleStartState>(); ++frame) {
        game.Step();
        toldOfAFailure = toldOfAFailure || std::ranges::count(game.VisibleTexts(), failure) > 0;
    }
    game.WaitForState<BattleStartState>();
    EXPECT_FALSE(toldOfAFailure);
    EXPECT_TRUE(Service::PvpManager->CurrentPvpTarget);
}

// A search answered only after the game gave up on it, over a slow connection: the server charged it, took the
// shield off and held the player in a battle. The game, home again with its message, takes the charge and the shield
// as the server has them and lets the opponent go, so that a restart shows what the game showed, and the server hands
// over his work again.
TEST_F(BattleFlow, AnAnswerThatComesAfterTheSearchGaveUpIsTakenAndItsOpponentLetGo) {
    const std::string playerId = PlayerCredentials::PlayerId();
    const auto inBattle = [&] {
        bool held = false;
        game.Server().WithWorld(
            [&](server::World& world) { held = world.Player(playerId)["server"].value("inBattle", false); });
        return held;
    };
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json saved = world.Player(playerId);
        saved["playerModel"]["protectedUntil"] = Service::ServerAPI->ServerTime() + 3600;
        world.SavePlayer(playerId, saved);
    });
    game.Restart();
    ASSERT_GT(Service::CurrentPlayer->ProtectedUntil, Service::ServerAPI->ServerTime());
    bool hold = true;
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
        if (hold && Text::Contains(request.body, "player.pvp.getNextTarget")) {
            return std::nullopt;
        }
        return serve(request);
    };
    const int32_t credits = Service::CurrentPlayer->CurrentCreditsAmount();
    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    // That the attack gives up the shield.
    game.Tap("BtnPrimary_2option");
    game.Advance(std::chrono::seconds(GameConstants::PVP_SEARCH_TIMEOUT_DURATION + 1));
    game.WaitForState<HomeState>();
    game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the alert");
    game.Tap("BtnPrimary");

    hold = false;
    game.Advance(5s);
    game.SyncWithServer();
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), credits - Service::PvpManager->GetPvpMatchCost());
    EXPECT_EQ(Service::CurrentPlayer->ProtectedUntil, 0u);
    EXPECT_FALSE(Service::PvpManager->CurrentPvpTarget);
    EXPECT_FALSE(inBattle());
    const int32_t shown = Service::CurrentPlayer->CurrentCreditsAmount();
    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), shown);
    EXPECT_EQ(Service::CurrentPlayer->ProtectedUntil, 0u);
}

}  // namespace
}  // namespace kelvos
