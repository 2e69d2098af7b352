#include "play/soak/HoldingsWalk.h"

#include "game/core/entities/Entity.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/Building.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/soak/SquadAtWar.h"
#include "runtime/base/DateTime.h"
#include "server/World.h"
#include "support/MissionBattles.h"
#include "support/PlayerEdits.h"
#include "support/SoakSettings.h"
#include "support/SquadEdits.h"

namespace kelvos::holdings {
namespace {

// What the walk has found that waits for a mend: each is left out of every run, as named, unless KELVOS_SOAK_ALL is
// set. An entry goes with its mend.
const std::map<std::string, std::string> AWAITING_MENDS = {};

const std::map<HoldingsWalk::Moment, std::string> MOMENTS = {
    {HoldingsWalk::Moment::Settled, "with everything answered"},
    {HoldingsWalk::Moment::ScreenUp, "with a screen up"},
    {HoldingsWalk::Moment::CommandInFlight, "with the last command unanswered"},
    {HoldingsWalk::Moment::JobFallingDue, "while a job fell due"}};

// How long a restart takes by the server's clock, from the look before it until the server hears of the new start,
// with some to spare: the game's own count of the server's time lags the server's by a few seconds.
constexpr int32_t RESTART_SECONDS = 30;

// How many roads a step tries before it does nothing.
constexpr int32_t DRAWS_PER_STEP = 3;

// The actions that defend the base.
const std::set<std::string> DEFENCES = {"defend against a mission", "defend against a raid"};

// The road on which the other player's attack meets a champion whose repair ended while the player was away.
constexpr const char* LEAVE_THE_REPAIR = "leave the champion's repair to end while attacked";

// The war board's road, and how many steps apart a walk that is to take every road takes it until the squad's troops
// have gone against both kinds of target: drawn by chance as one of many, it came up once or twice in many walks of
// that length, whose war battles then settled the squad's troops seldom or never.
constexpr const char* WAR_BOARD = "attack on the war board";
constexpr int32_t WAR_BOARD_EVERY = 20;

// And the road of troop requests, halfway between the war board's, until the player has asked as the squad mates'
// gifts filled the room, and as a resident's did: drawn by chance as one of many, it came up a few times in a walk of
// that length, and the first of them, which took the resident's road, left the squad building full for the others.
constexpr const char* REQUEST_TROOPS = "request troops";
constexpr int32_t REQUEST_TROOPS_EVERY = 20;

}  // namespace

bool WalksOnMalformedPrices() {
    return SoakSeed() % 3 == 0;
}

bool IsLeftOut(const std::string& path) {
    return AWAITING_MENDS.contains(path) && !std::getenv("KELVOS_SOAK_ALL");
}

HoldingsWalk::HoldingsWalk() : random(SoakSeed()) {
    // A series of hourly rounds on the third planet that ends a few minutes after the start, its last round ten
    // minutes after it: once that round is over, the game and the server drop it.
    const int64_t seriesStart = game.ServerNow() - game.ServerNow() % 60 - 50 * 60;
    const auto date = [](int64_t at) { return DateTime::FromUnixSeconds(at).ToString("HH:mm,dd-MM-yyyy"); };
    // The daily rounds of the first planet, twenty hours of counting and four of grace each, stand at the start two
    // hours before the end of a round's grace, where nothing counts; the next round holds the landing objective, as
    // does the one after it, which two rounds in five do not: each walk meets it early, wherever the clock stands.
    const int64_t dailyStart = game.ServerNow() - game.ServerNow() % 60 - 22 * 3600;
    // What the sample content does not reach. Its waves never break the champion, and its raids leave the
    // squad's troops out: here the champion is frailer and has no shield, and the squad building defends against
    // raids, so that a defence can take both. Its objectives take more than a brief walk does: here a few
    // steps complete them, and those of buildings destroyed and of loot count in defences too, which its own
    // never do. Only the landing objective takes more than one battle's army, so that what a drop ship puts down
    // stays counted through the next battles of its round, whatever else they land. Its ranger takes fewer shards than
    // the crates of a walk bring, which leaves the shard shop nothing to sell on a run whose kit is at its top level:
    // here his upper levels take more. Even so a walk's crates fill the ranger and the kit within some 150 to 250
    // steps, after which its shop is all maxed out: here it also sells the guns, which no crate brings, so that it has
    // shards to sell until the walk has bought them. Its troops that live through an attack are spent: here they come
    // back, as the content may say. Its armory's room takes both items from the first level on: here the walk's armory
    // takes none until its upgrade lets them in. Its first targeted offer brings a crate and crystals: here it brings
    // credits and fragments, which go the prize inventory's way, and lasts for the whole walk. It has no prestige
    // champion: here the platform's upper level, which the prestige headquarters opens, holds one.
    game.options.contentPatch = {
        {"BuildingData", Concat("uid,storage:int\n", ARMORY, ",4")},
        {"GameConstants", "uid,value\nrefund_survivors,true"},
        {"TroopData", Concat("uid,health:int,shieldHealth:int\n", CHAMPION, "1,", CHAMPION_HEALTH, ",0\n", CHAMPION,
                             "2,", CHAMPION_HEALTH, ",0")},
        {"TroopData", "uid,upgradeShards:int\nempireRanger1,10\nempireRanger2,60\nempireRanger3,90"},
        {"TroopData", Concat("uid,prestige:flag\n", PRESTIGE_CHAMPION, ",yes")},
        {"BuildingData", Concat("uid,requirements:list>BuildingData\n", PRESTIGE_PLATFORM, ",empireHQ6")},
        {"ShardShopSeries", "uid,pool_2>ShardShopPool\nseriesFirst,shardSlotGuns"},
        {"ShardShopPool",
         "uid,empireCrateSupplyPool>CrateSupplyPool,rovuzCrateSupplyPool>CrateSupplyPool,costs:list>Cost\n"
         "shardSlotGuns,poolShopGuns,poolShopGuns,shardPrice1 shardPrice2 shardPrice3 shardPrice4 shardPrice5"},
        {"CrateSupplyPool", "uid\npoolShopGuns"},
        {"CrateSupply",
         Concat("uid,crateSupplyPoolUid:list>CrateSupplyPool,faction,rewardType,rewardUid,scalingUid>CrateSupplyScale\n"
                "supplyShopGunsEmpire,poolShopGuns,empire,shard,",
                GUNS, ",scaleShards")},
        {"Raid", "uid,squadEnabled:flag\nnightRaid,yes"},
        {"RewardData", Concat("uid,currencyRewards:list,shardRewards:list\nofferRewardFragments,credits:",
                              OFFER_OF_FRAGMENTS_CREDITS, ",", GUNS, ":", OFFER_OF_FRAGMENTS_SHARDS)},
        {"SpecialPromo", Concat("uid,rewards:list,cost:list,duration:int\n", OFFER_OF_FRAGMENTS,
                                ",offerRewardFragments,crystals:", OFFER_OF_FRAGMENTS_CRYSTALS, ",", 365 * 86400)},
        {"ObjTable",
         "uid,hq4:int,hq5:int,hq6:int,allowPvE:flag\n"
         "empireObjDestroy,3,3,3,yes\nempireObjLoot,500,500,500,yes\nempireObjTrain,3,3,3,no\n"
         "empireObjDeploy,60,60,60,no\nempireObjStarships,1,1,1,no"},
        {"EquipmentData", Concat("uid,planetIDs:list>PlanetData\n", GUNS, "1,planet1 planet2\n", GUNS,
                                 "2,planet1 planet2\n", GUNS, "3,planet1 planet2")},
        {"ObjSeries",
         Concat("uid,planetUid>PlanetData,objCount:int,objBucket,periodHours:int,graceHours:int,startDate,"
                "endDate\nplanet3Brief,planet3,3,planet1Daily,1,0,\"",
                date(seriesStart), "\",\"", date(seriesStart + 53 * 60),
                "\"\nplanet1Daily,planet1,3,planet1Daily,20,4,\"", date(dailyStart), "\",\"00:00,01-01-2100\"")}};
    // A third of the runs walk on price tables of a move that the game drops as malformed, one of them unreadable and
    // too short for the headquarters' levels: both sides then ask the fallback, 50 stars or 15 crystals for the move.
    // Their daily crate's week holds a doubled blank.
    if (WalksOnMalformedPrices()) {
        game.options.contentPatch.emplace_back("GameConstants",
                                               Concat("uid,value\ncrystals_per_relocation_star,\"5,five,5\"\n"
                                                      "stars_per_relocation,\"3,3,3\"\ncrate_day_of_the_week_reward,",
                                                      DAILY_CRATE_WEEK));
        // The feed's panel shows each crate of the week as it shows the sample's daily crate.
        std::string panel =
            "uid,holoCameraPosition:commas,holoLookatPosition:commas,holoParticleEffect,holoCrateShadow\n";
        for (const std::string& crate : Text::SplitNonEmpty(DAILY_CRATE_WEEK, " ")) {
            panel += Concat(crate, ",16 16 -23,0 1.9 0,ParticlesDailyCrate,shadow_dailycrate\n");
        }
        game.options.contentPatch.emplace_back("Crate", panel);
    }
    // The offers that the store names once the offer of fragments is bought: the sample's second offer is over, and
    // the walk's row and the one behind it follow.
    firstOfferEnds = game.ServerNow() - game.ServerNow() % 60 + OFFERS_ENDING_EVERY;
    std::string offers =
        "uid,title,description,confirmationString,rewards:list,cost:list,duration:int,startDate,endDate,"
        "iconImage,iconString,character1Image,character2Image\n";
    const auto offer = [&](const std::string& uid, int64_t duration, int64_t start, int64_t end) {
        offers += Concat(uid, ",offer_title_pack,offer_desc_pack,offer_confirm_pack,offerRewardCredits,crystals:100,",
                         duration, ",\"", date(start), "\",\"", date(end),
                         "\",storeicon_lg_crystals,offer_icon_string,empireHeavy1,empireRifleman1\n");
    };
    for (int32_t number = 0; number < OFFERS_ENDING; ++number) {
        const int64_t end = firstOfferEnds + number * OFFERS_ENDING_EVERY;
        offer(Concat(OFFER_ENDING, number), 600, end - OFFER_ENDING_RUNS, end);
    }
    offer(OFFER_NAMED_AS_ONE_ENDS, OFFER_NAMED_AS_ONE_ENDS_LASTS, firstOfferEnds - OFFERS_ENDING_EVERY,
          firstOfferEnds + 400 * 86400);
    game.options.contentPatch.emplace_back("SpecialPromo", "uid,endDate\nofferPackDeal,\"00:00,01-01-2021\"");
    game.options.contentPatch.emplace_back("SpecialPromo", offers);
    game.StartWith([this](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            const std::map<std::string, std::string> raised = {{"empireHQ2", "empireHQ5"},
                                                               {"empireCreditStorage2", "empireCreditStorage5"},
                                                               {"empireMaterialsStorage2", "empireMaterialsStorage5"},
                                                               {"empireBarracks1", "empireBarracks3"}};
            if (const auto to = raised.find(building["uid"]); to != raised.end()) {
                building["uid"] = to->second;
            }
        }
        PlayerEdits::AddBuilding(player, LAB, 10, -14);
        PlayerEdits::AddBuilding(player, ARMORY, 14, -14);
        PlayerEdits::AddBuilding(player, Concat(PLATFORM, 1), 6, 12);
        PlayerEdits::AddBuilding(player, FLEET, 12, 8);
        PlayerEdits::AddBuilding(player, SCOUT_TOWER, -14, 6);
        PlayerEdits::AddBuilding(player, SQUAD_BUILDING, -14, -10);
        // A second storage holds what the prestige headquarters costs.
        PlayerEdits::AddBuilding(player, "empireCreditStorage5", -2, 14);
        // As much reputation as the squad building holds, and two donations short of the donation track's
        // reward, which then fills no room.
        player["inventory"]["storage"]["reputation"] = {{"amount", 10}, {"capacity", 10}};
        player["troopDonationProgress"] = {{"donationCount", 8}};
        player["inventory"]["subStorage"]["champion"]["storage"][Concat(CHAMPION, 1)] = {{"amount", 1},
                                                                                         {"capacity", 1}};
        // The first chapter won up to its goal in the base, after its first defence, which can be fought again.
        MissionBattles::WinUpTo(player, 5);
        PlayerEdits::SetCurrency(player, "credits", 40000);
        PlayerEdits::SetCurrency(player, "materials", 40000);
        PlayerEdits::SetCurrency(player, "crystals", 200000);
        PlayerEdits::SetCurrency(player, "kobits", 4);
        // Every other run begins with the kit at its top level, where more of its shards are of no use.
        if (SoakSeed() % 2 == 0) {
            player["upgrades"]["equipment"][KIT] = 3;
        }
        // The guns, with the shards of their next level.
        player["upgrades"]["equipment"][GUNS] = 1;
        player["shards"][GUNS] = 20;
        // The daily crate would come at a random point: it comes only to a walk on malformed tables, which collects it
        // across the days of their week, the first some hours in.
        player["prizes"]["crates"]["nextDailyCrateTime"] =
            WalksOnMalformedPrices() ? firstOfferEnds - 2 * 3600 : int64_t{4'000'000'000};
        // Two crates that raids won, as only the night's raids bring them and a walk meets few.
        for (const auto& [number, crate] : {std::pair(1, "crateRaid2"), std::pair(2, "crateRaid3")}) {
            const std::string uid = Concat(crate, "_", number);
            player["prizes"]["crates"]["available"][uid] = {
                {"uid", uid},   {"crateId", crate}, {"context", "raid"}, {"planet", "planet1"},
                {"hqLevel", 5}, {"received", 1000}, {"expires", 0}};
        }
        player["prizes"]["crateCount"] = 2;
    });
    // Somebody of the other side whose base is near enough to this one's to be matched against it.
    other.SignUp("rovuz");
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json player = world.Player(other.Id());
        for (nlohmann::json& building : player["playerModel"]["map"]["buildings"]) {
            if (building["uid"] == "rovuzHQ2") {
                building["uid"] = "rovuzHQ5";
            }
        }
        // He follows the player from planet to planet from a navigation center of his own, paying crystals for the
        // stars that a move lacks.
        player["playerModel"]["map"]["buildings"].push_back(
            {{"key", "navigation"}, {"uid", "rovuzNavigationCenter1"}, {"x", 8}, {"z", 8}});
        player["playerModel"]["unlockedPlanets"] = {"planet2", "planet3"};
        // On malformed price tables each move costs him the fallback's 15 crystals, and he holds fewer than a
        // price by the star would take.
        player["playerModel"]["inventory"]["storage"]["crystals"]["amount"] =
            WalksOnMalformedPrices() ? 500 : 10'000'000;
        world.SavePlayer(other.Id(), player);
    });
    // A squad mate of the player's side, whose squad has unlocked its first perks, who has troops to give, and a
    // squad building whose room he asks the player to fill.
    mate.SignUp("empire");
    squadId = mate.FoundSquad({.name = "Holders", .icon = "SquadSymbols_02", .description = "keepers"});
    game.Server().WithWorld([&](server::World& world) {
        server::SquadRecord squad = world.ExistingSquad(squadId);
        SquadEdits::UnlockFirstPerks(squad.extra);
        // Most of what the first tier of the relocation perk takes is in, so that the player's reputation unlocks it.
        squad.extra["perks"]["inProgress"]["perk_relocation1"] = 30;
        world.SaveSquad(squad);
        nlohmann::json player = world.Player(mate.Id());
        player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {
            {"amount", 500}, {"capacity", -1}, {"scale", 1}};
        PlayerEdits::AddBuilding(player["playerModel"], MATES_SQUAD_BUILDING, 14, -10);
        // He goes to war with the player.
        soak::RaiseHeadquarters(player["playerModel"], soak::WAR_LEVEL);
        world.SavePlayer(mate.Id(), player);
    });
    // The third of the war party.
    fighter.SignUp("empire");
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json player = world.Player(fighter.Id());
        soak::RaiseHeadquarters(player["playerModel"], soak::WAR_LEVEL);
        // He gives troops to the player's requests too.
        player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {
            {"amount", 500}, {"capacity", -1}, {"scale", 1}};
        world.SavePlayer(fighter.Id(), player);
    });
    fighter.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    passer.SignUp("empire");
    applicant.SignUp("empire");
    // The perks' tutorial stands before the first look at them.
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
    game.SyncWithServer();
}

void HoldingsWalk::Walk(int32_t steps) {
    walkLength = steps;
    std::vector<std::pair<const char*, Action>> actions = {
        {"train", [this] { return Train(); }},
        {"train starships", [this] { return TrainStarships(); }},
        {RESEARCH, [this] { return Research({}, true); }},
        {"upgrade a building", [this] { return UpgradeBuilding(); }},
        {"finish a job", [this] { return FinishJob(); }},
        {"buy shards", [this] { return BuyShards(); }},
        {"buy a crate", [this] { return BuyCrate(); }},
        {"open a prize crate", [this] { return OpenPrizeCrate(); }},
        {"take out a prize", [this] { return TakePrize(); }},
        {"claim an objective", [this] { return ClaimObjective(); }},
        {"upgrade equipment", [this] { return UpgradeEquipment(); }},
        {"activate equipment", [this] { return ActivateEquipment(); }},
        {"collect", [this] { return Collect(); }},
        {"defend against a mission", [this] { return DefendAgainstAMission(); }},
        {"defend against a raid", [this] { return DefendAgainstARaid(); }},
        {"buy from the store", [this] { return BuyFromTheStore(); }},
        {"attack another player", [this] { return AttackAnotherPlayer(); }},
        {"take revenge", [this] { return TakeRevenge(); }},
        {"buy protection and go home from an opponent", [this] { return BuyProtectionAndGoHomeFromAnOpponent(); }},
        {"join the squad", [this] { return JoinTheSquad(); }},
        {"leave the squad", [this] { return LeaveTheSquad(); }},
        {"be put out and let back into the squad", [this] { return BePutOutAndLetBackIn(); }},
        {REQUEST_TROOPS, [this] { return RequestTroops(); }},
        {"donate troops", [this] { return DonateTroops(); }},
        {"share a battle and replay it from the feed", [this] { return ShareABattleAndReplayIt(); }},
        {"invest in a perk", [this] { return InvestInAPerk(); }},
        {"activate a perk", [this] { return ActivateAPerk(); }},
        {"cancel a perk or buy off its cooldown", [this] { return EndAPerk(); }},
        // Each of the war's roads signs the squad up for a war first when it has none.
        {"request war troops", [this] { return RequestWarTroops(); }},
        {"donate war troops", [this] { return DonateWarTroops(); }},
        {WAR_BOARD, [this] { return AttackOnTheWarBoard(); }},
        {"collect the war's reward", [this] { return CollectTheWarsReward(); }},
        {"answer an application that the squad mate answers", [this] { return RaceToAnApplication(); }},
        {"promote a member whom the squad mate promotes", [this] { return RaceToAPromotion(); }},
        {"sign the squad up as the squad mate does", [this] { return RaceToSignUpForAWar(); }},
        {SWITCH_ON_AS_THE_MATE_UNLOCKS, [this] { return RaceToSwitchOnAPerk(); }},
        {"relocate", [this] { return Relocate(); }},
        {"relocate with the relocation perk", [this] { return RelocateWithTheRelocationPerk(); }},
        {"raise the headquarters to prestige", [this] { return RaiseToPrestige(); }},
        {"build the navigation center", [this] { return BuildTheNavigationCenter(); }},
        {"upgrade the navigation center", [this] { return UpgradeTheNavigationCenter(); }},
        {"win the base goal and start its event", [this] { return WinTheBaseGoalAndItsEvent(); }},
        {"fight for the chapter's mission against another player", [this] { return FightAPlayerBattleMission(); }},
        {"claim an objective in its round's last seconds", [this] { return ClaimAnObjectiveAtTheLastSecond(); }},
        {"buy crystals and buy on at once", [this] { return BuyCrystalsAndBuyOnAtOnce(); }},
        {"buy the targeted offer", [this] { return BuyTheTargetedOffer(); }},
        {"repair the champion", [this] { return RepairTheChampion(true); }},
        {"upgrade the champion platform", [this] { return UpgradeThePlatform(); }},
        {"upgrade the armory and switch on what its new room takes", [this] { return UpgradeTheArmory(); }},
        {"wait", [this] { return Wait(); }},
        {STOP_WITH_THE_GAME_OPEN, [this] { return StopWithTheGameOpen(); }},
        {LOOK_THEN_RESTART, [this] { return LookAndRestart(); }},
    };
    // The daily crate comes only on malformed tables.
    if (WalksOnMalformedPrices()) {
        actions.emplace_back(COLLECT_THE_DAILY_CRATE, [this] { return CollectTheDailyCrate(); });
    }
    for (int32_t step = 1; step <= steps && !::testing::Test::HasFailure(); ++step) {
        currentStep = step;
        rules.Watch();
        KeepWatchingTheLooks();
        // A player who finds nothing to do on one road takes another, a few times before he lets the step pass.
        std::string name;
        std::string done;
        const bool warBoardDue = step % WAR_BOARD_EVERY == 0 && WarBoardDue();
        const bool requestDue = step % REQUEST_TROOPS_EVERY == REQUEST_TROOPS_EVERY / 2 && AskAsTheRoomFillsDue();
        const std::vector<size_t> due = RoadsDue(actions, step);
        const auto road = [&](const char* named) {
            return *std::ranges::find_if(actions, [&](const auto& road) { return road.first == std::string(named); });
        };
        for (int32_t draw = 0; draw < DRAWS_PER_STEP && done.empty(); ++draw) {
            const auto& [drawn, action] = warBoardDue && draw == 0    ? road(WAR_BOARD)
                                          : requestDue && draw == 0   ? road(REQUEST_TROOPS)
                                          : !due.empty() && draw == 0 ? actions[due[Roll(CountOf(due))]]
                                                                      : actions[Roll(CountOf(actions))];
            if (IsLeftOut(drawn)) {
                continue;
            }
            name = drawn;
            try {
                done = action();
                DismissScreens();
                Note(Concat("step ", step, ": ", name, done.empty() ? " (nothing to do)" : ": " + done));
                if (done.empty()) {
                    ++idle[name];
                }
                if (!CheckTheRules(step, name) || !CheckTheLog(step, name) || !CompareStoredCurrencies(step, name)) {
                    return;
                }
            } catch (const std::exception& stuck) {
                ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), " << name << ": "
                              << stuck.what() << RefusalsAndReloads() << "\nThe last actions:\n  "
                              << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
                return;
            }
        }
        if (name.empty()) {
            continue;
        }
        ++tally[done.empty() ? std::string("nothing to do") : name];
        // An objective that the step completed is often claimed at once, as its badge calls, and now and then only in
        // its round's last seconds.
        if (Roll(2) == 0) {
            const bool atTheEnd = Roll(3) == 0;
            const std::string road = atTheEnd ? "claim an objective in its round's last seconds" : "claim an objective";
            if (const std::string claimed = atTheEnd ? ClaimAnObjectiveAtTheLastSecond(false) : ClaimObjective();
                !claimed.empty()) {
                DismissScreens();
                Note(Concat("step ", step, ": ", road, ": ", claimed));
                ++tally[road];
                if (!CheckTheRules(step, road) || !CheckTheLog(step, road) || !CompareStoredCurrencies(step, road)) {
                    return;
                }
            }
        }
        // What a defence left of the champion is held against the server's at once.
        if (Roll(8) == 0 || (DEFENCES.contains(name) && !done.empty())) {
            try {
                RestartAndCompare(step);
            } catch (const std::exception& stuck) {
                ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed()
                              << "), the restart: " << stuck.what() << RefusalsAndReloads() << "\nThe last actions:\n  "
                              << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
                return;
            }
            if (!CheckTheLog(step, "the restart")) {
                return;
            }
        }
    }
    if (!::testing::Test::HasFailure()) {
        RestartAndCompare(steps);
        CheckTheLog(steps, "the last restart");
    }
    std::vector<std::string> untaken;
    for (const auto& [name, action] : actions) {
        if (!IsLeftOut(name) && !tally.contains(name)) {
            untaken.push_back(name);
        }
    }
    // What roads of the table take on their way, each a road of its own.
    for (const char* name : {"sign the squad up for a war",
                             "attack a war rival",
                             "attack an outpost",
                             "win a mission against another player with one or two stars",
                             LEAVE_THE_REPAIR,
                             QUEUE_THROUGH_A_WAR_BATTLE,
                             SQUAD_TROOPS_AGAINST_A_RIVAL,
                             SQUAD_TROOPS_AGAINST_AN_OUTPOST,
                             GIFT_TO_A_REQUEST_MOVED_PAST,
                             QUEUE_INTO_AN_ATTACKS_START,
                             QUEUE_BEHIND_AN_UPGRADE_INTO_A_START,
                             FETCH_IN_A_REWARDS_LAST_SECONDS,
                             ASK_AS_A_GIFT_FILLS_THE_ROOM,
                             ASK_AS_A_RESIDENTS_GIFT_FILLS_THE_ROOM,
                             INVEST_AS_THE_MATE_UNLOCKS_THE_TIER,
                             UNLOCK_A_TIER_BEFORE_A_BURST,
                             APPLICATION_THROUGH_A_BUSY_FEED,
                             QUEUE_INTO_A_WAR_BATTLE,
                             ASLEEP_WHILE_ATTACKED,
                             APPLICATION_AFTER_THE_BACKGROUND,
                             REPORT_AFTER_THE_BATTLES_LENGTH,
                             SHARE_THROUGH_COMINGS_AND_GOINGS,
                             BUY_AS_AN_EARLIER_OFFER_ENDS,
                             REPAIR_A_PRESTIGE_CHAMPION_WHILE_EVERY_BUILDER_WORKS,
                             LOOK_AT_A_DAILY_CRATE}) {
        if (!tally.contains(name)) {
            untaken.emplace_back(name);
        }
    }
    if (steps >= EVERY_ROAD_WITHIN && !untaken.empty() && !::testing::Test::HasFailure()) {
        ADD_FAILURE() << "In " << steps << " steps (KELVOS_SOAK_SEED=" << SoakSeed()
                      << ") the walk never took these roads:\n  " << Text::Join(untaken, "\n  ");
    }
}

// A road that waits in vain for an answer or a screen has most often met a refusal, and the reload that it brings,
// which say what went wrong where the wait names only what stays up.
std::string HoldingsWalk::RefusalsAndReloads() {
    std::vector<std::string> met;
    for (const std::string& line : game.Log().Lines()) {
        if (Text::Contains(line, "Refused") || Text::Contains(line, "Force Reload Popup")) {
            met.push_back(line);
        }
    }
    // And what the residents tried and were refused, the last few, which the server's log does not hold.
    std::vector<std::string> residents;
    game.Server().WithWorld([&](server::World& world) {
        for (const auto& [number, refusal] : world.ResidentRefusalsAfter(0)) {
            residents.push_back(refusal);
        }
    });
    constexpr size_t RESIDENTS_SHOWN = 10;
    if (residents.size() > RESIDENTS_SHOWN) {
        residents.erase(residents.begin(), residents.end() - RESIDENTS_SHOWN);
    }
    return Concat(met.empty() ? "" : Concat("\nThe server refused, and the game met:\n  ", Text::Join(met, "\n  ")),
                  residents.empty() ? "" : Concat("\nThe residents were refused:\n  ", Text::Join(residents, "\n  ")));
}

void HoldingsWalk::PrintFigures() const {
    std::vector<std::string> counts;
    for (const auto& [name, count] : tally) {
        counts.push_back(Concat(name, " ", count));
    }
    fmt::print("seed {}{}: {} restarts compared; {}\n", SoakSeed(),
               WalksOnMalformedPrices() ? " (on malformed price tables of a move)" : "", restarts,
               Text::Join(counts, ", "));
    std::vector<std::string> idleCounts;
    for (const auto& [name, count] : idle) {
        idleCounts.push_back(Concat(name, " ", count));
    }
    fmt::print("found nothing to do: {}\n", Text::Join(idleCounts, ", "));
    fmt::print("{}\n", rules.Figures());
    fmt::print("{} looks at the news feed and the prize inventory, and {} comparisons of their badges after a start\n",
               looks.made, badgeComparisons);
    for (const auto& [path, reason] : AWAITING_MENDS) {
        if (IsLeftOut(path)) {
            fmt::print("left out until mended: {} ({})\n", path, reason);
        }
    }
}

// The roads of the table that a walk that is to take every road has not taken yet, once two thirds of it have gone:
// drawn by chance as one of many, a road whose chance comes seldom, such as a revenge that needs an attack on the
// player first, was drawn once or twice in a walk of that length, and then found nothing to do.
std::vector<size_t> HoldingsWalk::RoadsDue(const std::vector<std::pair<const char*, Action>>& actions,
                                           int32_t step) const {
    std::vector<size_t> due;
    if (walkLength < EVERY_ROAD_WITHIN || 3 * step < 2 * walkLength) {
        return due;
    }
    // A road that takes others within it now and then stays due until those are taken too: the sleep comes on every
    // other stop with the game open, which a walk may draw only once; and an attack on another player goes behind
    // the army's last room one way at a time, first behind the barracks' upgrade, while the attacks that a move's
    // stars take count as the road's own, so that a walk that drew the road once, early, never queued without the
    // upgrade; and an investment in a perk, which a move's perk counts as the road's own too, is where the squad mate
    // unlocks a tier as the player invests, or before a burst of news.
    static const std::map<std::string, std::vector<std::string>> WITHIN = {
        {STOP_WITH_THE_GAME_OPEN, {ASLEEP_WHILE_ATTACKED}},
        {"attack another player", {QUEUE_INTO_AN_ATTACKS_START, QUEUE_BEHIND_AN_UPGRADE_INTO_A_START}},
        {"invest in a perk", {INVEST_AS_THE_MATE_UNLOCKS_THE_TIER, UNLOCK_A_TIER_BEFORE_A_BURST}},
    };
    for (size_t road = 0; road < actions.size(); ++road) {
        const std::string name = actions[road].first;
        const auto within = WITHIN.find(name);
        const bool withinDue =
            within != WITHIN.end() &&
            std::ranges::any_of(within->second, [&](const std::string& inner) { return !tally.contains(inner); });
        if (!IsLeftOut(name) && (!tally.contains(name) || withinDue)) {
            due.push_back(road);
        }
    }
    return due;
}

void HoldingsWalk::Note(std::string line) {
    recent.push_back(std::move(line));
    if (recent.size() > 60) {
        recent.pop_front();
    }
}

// Lets what is under way end, so that nothing is due while the game is away: a job that ends within the time
// that a restart takes is waited for.
void HoldingsWalk::Settle(const Contract* left) {
    game.SyncWithServer();
    for (int32_t round = 0; round < 200; ++round) {
        const int32_t soonest = SoonestJobEnd(left);
        if (soonest > 60) {
            break;
        }
        game.Advance(std::chrono::seconds(std::max(soonest, 0) + 3));
        game.SyncWithServer();
    }
}

// In how many seconds the first of the jobs under way ends; a queue that waits for room ends none.
int32_t HoldingsWalk::SoonestJobEnd(const Contract* left) {
    int32_t soonest = std::numeric_limits<int32_t>::max();
    for (const Building* building : Player().Map->Buildings) {
        if (const Contract* job = Service::ISupportController->FindCurrentContract(building->Key);
            job && job != left && !Service::ISupportController->IsBuildingFrozen(building->Key)) {
            soonest = std::min(soonest, job->GetRemainingTimeForSim());
        }
    }
    return soonest;
}

// Lets the jobs that end within a minute end in the game alone, which tells the server nothing of them, so that the
// server hands them over at the next start; answers whether one did.
bool HoldingsWalk::LetAJobFallDue() {
    bool fell = false;
    for (int32_t round = 0; round < 200; ++round) {
        // Whatever ends within the time that a restart takes ends before the look, as the look cannot foresee it.
        const int32_t soonest = SoonestJobEnd();
        if (soonest > (fell ? RESTART_SECONDS : 60)) {
            break;
        }
        game.Advance(std::chrono::seconds(std::max(soonest, 0) + 1));
        fell = true;
    }
    return fell;
}

bool HoldingsWalk::RestartWithAScreenUp(const std::string& screen, const std::function<void()>& bringItUp) {
    if (Roll(5) != 0) {
        return false;
    }
    if (bringItUp) {
        bringItUp();
    }
    Note(Concat("  restart with ", screen, " up"));
    ++tally[Concat("restart with ", screen, " up")];
    RestartAndCompare(currentStep, Moment::ScreenUp);
    return true;
}

void HoldingsWalk::RestartAndCompare(int32_t step, Moment moment, std::optional<int64_t> awayUntil, bool atOnce,
                                     const std::function<void()>& meanwhile) {
    // With every command answered, the replays that the game offers are asked for before anything else is sent.
    const std::optional<Holdings::Texts> replaysBefore =
        moment == Moment::Settled ? std::optional(ReplaysGiven()) : std::nullopt;
    // A walk that is to take every road leaves a fallen champion's repair under way at the first absence after his
    // fall, for the other player's attack meets so few of them otherwise that many walks of its length never did.
    const bool repairDue = !openStop && moment == Moment::Settled && !atOnce && walkLength >= EVERY_ROAD_WITHIN &&
                           !tally.contains(LEAVE_THE_REPAIR) && !ChampionStands() &&
                           !Service::ISupportController->FindCurrentContract(KeyOfType(PLATFORM));
    // A player with a screen up closes the game; he goes away for long only from the base, and not where the look is
    // to come at once: an absence first buys out what is under way.
    Absence absence =
        openStop    ? openStop->first
        : repairDue ? Absence::AttackedByTheOtherPlayer
        : moment == Moment::Settled && !atOnce && (awayUntil || Roll(3) == 0)
            ? OneOf<Absence>({Absence::Hours, Absence::AttackedByTheOtherPlayer, Absence::AttackedByTheOtherPlayer})
            : Absence::Restart;
    // Until the player has taken revenge, every absence of his leaves the other player a chance to attack.
    if (absence == Absence::Hours && !tally.contains("take revenge")) {
        absence = Absence::AttackedByTheOtherPlayer;
    }
    // Nothing may be left to deliver while the player is away a long while, but for a champion's repair now and then,
    // which ends while the player is away, before the other player's search: the search meets the champion standing,
    // as the player's game will have him.
    const bool leaveTheRepair = absence == Absence::AttackedByTheOtherPlayer && (repairDue || Roll(2) == 0);
    if (absence != Absence::Restart && !ClearJobs(leaveTheRepair)) {
        absence = Absence::Restart;
    }
    // A fallen champion he sends to repair as he goes, once the jobs bought out have freed a worker for it.
    if (leaveTheRepair && absence == Absence::AttackedByTheOtherPlayer && !ChampionRepair()) {
        if (const std::string champion = RepairTheChampion(); !champion.empty()) {
            game.SyncWithServer();
            Note(Concat("  to be away: repair ", champion));
        }
    }
    const Contract* repair =
        leaveTheRepair && absence == Absence::AttackedByTheOtherPlayer ? ChampionRepair() : nullptr;
    if (repair) {
        ++tally[LEAVE_THE_REPAIR];
    }
    const std::string repaired = repair ? repair->ProductUid : std::string();
    const int64_t repairEnds = repair ? repair->ContractTO->EndTime : 0;
    // A restart between two steps may come before the last command's answer, or while a job falls due.
    if (moment == Moment::Settled && absence == Absence::Restart) {
        moment = OneOf<Moment>({Moment::Settled, Moment::Settled, Moment::CommandInFlight, Moment::JobFallingDue});
    }
    if (moment == Moment::Settled) {
        LookAtTheShardShop();
    }
    // A job that ends while the game is closed is handed over by the game and the server each on its own, which is
    // held against the look only where the game itself has handed it over before.
    if (moment == Moment::CommandInFlight && SoonestJobEnd() <= 60) {
        moment = Moment::Settled;
    }
    if (moment == Moment::JobFallingDue) {
        game.SyncWithServer();
        if (!LetAJobFallDue()) {
            moment = Moment::Settled;
        }
    }
    if (moment != Moment::CommandInFlight && moment != Moment::JobFallingDue) {
        Settle(repair);
    }
    const uint32_t lookedAt = ServerTime::Time();
    Holdings before = Holdings::Take(lookedAt);
    before.replays = replaysBefore.value_or(Holdings::Texts());
    // The war battles fought since the last look come into the battle log at this start.
    for (const auto& [record, line] : warBattlesFought) {
        before.battleLog[record] = line;
        before.battleOrder.push_back(record);
    }
    warBattlesFought.clear();
    const std::string me = Player().PlayerId;
    const std::string planet = Player().PlanetId();
    const std::string champion = Champion();
    fellThePrestigeChampion = Get<TroopTypeVO>(champion)->Prestige() && PrestigeRepairDue();
    // The buildings that an attack can damage, as the base holds them.
    std::vector<std::string> keys;
    // What each building holds as the client has it, for the generators that an attack robs.
    std::map<std::string, std::pair<int32_t, uint32_t>> generators;
    for (const Building* building : Player().Map->Buildings) {
        generators[building->Key] = {building->CurrentStorage, building->LastCollectTime};
        if (const BuildingTypeVO* type = Get<BuildingTypeVO>(building->Uid);
            type && type->Type() != BuildingType::Wall && type->Type() != BuildingType::Clearable) {
            keys.push_back(building->Key);
        }
    }
    std::optional<Attack> attack;
    if (absence == Absence::Restart) {
        // The local server stops with the game: what others do meanwhile is done as it closes.
        if (meanwhile) {
            meanwhile();
        }
        if (moment == Moment::CommandInFlight) {
            // Sent, and the game closes before it reads the answer.
            Service::ServerAPI->Sync();
        }
        game.Restart();
    } else if (absence == Absence::InTheBackground || absence == Absence::Asleep) {
        attack = StopAndComeBack(absence, openStop->second, before, champion, me, planet, keys, generators, meanwhile);
    } else {
        // Closed for longer than a running game is silent: the server offers nobody a player in the game.
        game.StayAway();
        // Past the end of the repair left under way, if any.
        const int64_t away = std::max<int64_t>(awayUntil ? *awayUntil : 0, repairEnds + 5) - game.ServerNow();
        game.Clock().Advance(absence == Absence::Hours && !awayUntil
                                 ? 3600.0 * (1 + Roll(4))
                                 : static_cast<double>(std::max<int64_t>(away, 30)));
        // Before the other player's attack, which the look reads from the battle log: what others do meanwhile may
        // fill the log.
        if (meanwhile) {
            meanwhile();
        }
        // Now and then, and in a walk that is to take every road until it has, the other player fights to the
        // battle's last second and reports some while after its length, and the player's game starts meanwhile.
        const bool reportLate =
            absence == Absence::AttackedByTheOtherPlayer &&
            (Roll(4) == 0 || (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(REPORT_AFTER_THE_BATTLES_LENGTH)));
        bool launched = false;
        if (absence == Absence::AttackedByTheOtherPlayer) {
            attack = AttackByTheOtherPlayer(before, repaired, champion, me, planet, keys, generators,
                                            reportLate ? &launched : nullptr);
            otherHeardAt = game.ServerNow();
        }
        if (launched) {
            game.WaitForState<HomeState>(60s);
            game.Advance(2s);
            // The game asked while it waited behind the attack, and was told that it ran until its report came.
            const int32_t waited = game.Log().Take("Refused player.pvp.status: the base is under attack");
            const int32_t over = game.Log().Take("Refused player.pvp.status: the base is not under attack");
            if (waited == 0 || over != 1) {
                ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed()
                              << ") the game that started behind the other player's attack was told " << waited
                              << " times that it ran and " << over << " times that it was over, where it waits "
                              << "until the attack's report";
            }
            ++tally[REPORT_AFTER_THE_BATTLES_LENGTH];
        } else {
            game.Start();
        }
    }
    game.SyncWithServer();
    if (!before.shardShop.empty()) {
        LookAtTheShardShop();
    }
    ++restarts;
    Holdings after = Holdings::Take(lookedAt);
    if (replaysBefore) {
        after.replays = ReplaysGiven();
    }
    Holdings expected = Expected(before, after, attack, lookedAt, game.ServerNow(), !openStop || openStopRestarted);
    if (dailyCrateMovedTo) {
        expected.schedule["next daily crate"] = *std::exchange(dailyCrateMovedTo, std::nullopt);
    }
    // A game that came back as it was goes on mending what it showed damaged before, and may have mended some of it.
    if (openStop && !openStopRestarted) {
        for (const auto& [key, state] : before.damagedBuildings) {
            if (after.damagedBuildings.contains(key)) {
                expected.damagedBuildings[key] = state;
            }
        }
    }
    std::vector<std::string> differences = Differences(expected, after);
    if (!differences.empty()) {
        const std::string how = absence == Absence::Restart ? Concat("the restart ", MOMENTS.at(moment))
                                : openStop                  ? openStopTaken
                                : attack                    ? "an attack by the other player while away"
                                                            : "hours away";
        ADD_FAILURE() << "After " << how << " at step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed()
                      << ") the game holds other than the client held before it, with what the battle log "
                         "says came meanwhile:\n  "
                      << Text::Join(differences, "\n  ") << "\nThe last actions:\n  "
                      << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
    }
    Note(Concat("step ", step, ": ",
                absence == Absence::Restart ? Concat("restart ", MOMENTS.at(moment))
                : openStop                  ? openStopTaken
                : attack                    ? "attacked while away"
                                            : "away"));
    CompareTheBadges(step);
}

Holdings::Texts HoldingsWalk::ReplaysGiven() {
    // Battle id -> the player whose base the replay shows, as the button names him; and where the game offers it.
    std::map<std::string, std::string> offered;
    std::map<std::string, std::string> offeredFrom;
    for (const BattleEntry* entry : Player().BattleHistory->GetBattleHistory()) {
        if (GameUtils::IsBattleVersionSupported(entry->CmsVersion, entry->BattleVersion)) {
            offered[entry->RecordID] = entry->DefenderID();
            offeredFrom[entry->RecordID] = Concat("the battle log's attack by ", entry->AttackerID());
        }
    }
    if (CurrentSquad()) {
        for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::ShareBattle && message->ReplayData && message->OwnerData) {
                const SqmReplayData& replay = *message->ReplayData;
                offered.try_emplace(replay.BattleId, replay.BattleType != SquadBattleReplayType::Attack
                                                         ? message->OwnerData->PlayerId
                                                         : replay.OpponentId);
                offeredFrom.try_emplace(replay.BattleId, Concat("the feed's share by ", message->OwnerData->PlayerId));
            }
        }
    }
    std::map<std::string, Ref<GetReplayCommand>> asked;
    for (const auto& [battleId, defenderId] : offered) {
        asked[battleId] = New<GetReplayCommand>(Player().PlayerId, battleId, defenderId);
        Service::ServerAPI->Enqueue(asked[battleId]);
    }
    game.SyncWithServer();
    Holdings::Texts given;
    std::vector<std::string> lost;
    for (const auto& [battleId, command] : asked) {
        const GetReplayResponse* answer = command->ResponseResult();
        const bool has = answer->EntryData && answer->ReplayData;
        given[battleId] = has ? "given" : "not given";
        if (!has) {
            lost.push_back(Concat(battleId, ", from ", offeredFrom[battleId]));
        }
    }
    // As many refusals as the asks above met, and no more.
    if (const int32_t refused = game.Log().Take("Refused player.battle.replay.get: there is no such replay");
        refused > CountOf(lost)) {
        ADD_FAILURE() << "At step " << currentStep << " (KELVOS_SOAK_SEED=" << SoakSeed()
                      << ") the look at the replays met " << refused << " refusals of a replay, where " << lost.size()
                      << " of its asks went unanswered";
    }
    // What the game offers to replay, from its log or from a share in the feed, the server gives.
    if (!lost.empty()) {
        ADD_FAILURE() << "At step " << currentStep << " (KELVOS_SOAK_SEED=" << SoakSeed()
                      << ") the game offers to replay battles whose record the server does not give:\n  "
                      << Text::Join(lost, "\n  ") << "\nThe last actions:\n  "
                      << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
    }
    return given;
}

// The shard shop's offer comes when the player first opens the shop after a start.
void HoldingsWalk::LookAtTheShardShop() {
    if (!Service::ShardShopController->CurrentShopData) {
        Service::ShardShopController->GetOffering({});
        game.SyncWithServer();
    }
}

// The platform repairs its champion as it trains a unit.
const Contract* HoldingsWalk::ChampionRepair() {
    const Contract* job = Service::ISupportController->FindCurrentContract(KeyOfType(PLATFORM));
    return job && job->DeliveryType == DeliveryType::Champion ? job : nullptr;
}

// Buys out every job, and answers whether none is left.
bool HoldingsWalk::ClearJobs(bool leaveTheRepair) {
    const std::string platform = KeyOfType(PLATFORM);
    for (const Building* building : Player().Map->Buildings) {
        if (Service::ISupportController->FindBuildingContract(building->Key)) {
            FinishJobAt(building->Key);
        }
        if (Service::ISupportController->HasTroopContractForBuilding(building->Key) &&
            !(leaveTheRepair && building->Key == platform && ChampionRepair())) {
            Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(building->Key));
            TakeBackWhatHasNoRoom(building->Key);
        }
    }
    game.SyncWithServer();
    return std::ranges::none_of(Player().Map->Buildings, [&](const Building* building) {
        const Contract* job = Service::ISupportController->FindCurrentContract(building->Key);
        return job && !(leaveTheRepair && job == ChampionRepair());
    });
}

// The units that a buyout leaves queued wait for room that only a battle frees, such as starships for a full
// fleet that no attack has flown; the player takes them back from the training screen's queue, last first.
void HoldingsWalk::TakeBackWhatHasNoRoom(const std::string& key) {
    std::vector<std::string> queued;
    for (const Contract* unit : Service::ISupportController->FindAllTroopContractsForBuilding(key)) {
        queued.push_back(unit->ProductUid);
    }
    for (const std::string& uid : queued | std::views::reverse) {
        Service::ISupportController->CancelTroopTrainContract(uid, Entity(key));
    }
    if (!queued.empty()) {
        Note(Concat("  to be away: take back ", Text::Join(queued, ", "), " at ", key));
    }
}

// The other player searches until he is offered this one's base, and attacks it as his client would report.
std::optional<HoldingsWalk::Attack> HoldingsWalk::AttackByTheOtherPlayer(
    const Holdings& before, const std::string& repaired, const std::string& champion, const std::string& me,
    const std::string& planet, const std::vector<std::string>& keys,
    const std::map<std::string, std::pair<int32_t, uint32_t>>& generators, bool* launchedBeforeTheReport) {
    // He attacks from the player's planet, whose battles the player's log offers to revenge, as the log names
    // the planet that the attacker fought from.
    if (other.LogIn()["map"]["planet"] != planet) {
        other.Do("player.planet.relocate", {{"planet", planet}, {"payWithHardCurrency", true}});
    }
    for (int32_t search = 0; search < 80; ++search) {
        const nlohmann::json target = other.Search();
        if (target["playerId"] != me) {
            continue;
        }
        Attack attack;
        attack.attacker = other.Id();
        for (int32_t hit = 1 + Roll(3); hit > 0; --hit) {
            attack.damaged[OneOf(keys)] = 20 + Roll(81);
        }
        attack.offered = target["resources"];
        attack.generators = generators;
        attack.championRepaired = repaired;
        // He fells only a champion that he meets: the search shows the platform as the player's game has it, with
        // the champion whose repair ended while the player was away standing.
        const bool stands = GetOr(before.championsHome, champion) > 0 || champion == repaired;
        const nlohmann::json& met = target["champions"];
        if (const bool offered = met.contains(champion) && met[champion].get<int32_t>() > 0; offered != stands) {
            ADD_FAILURE() << "At step " << currentStep << " (KELVOS_SOAK_SEED=" << SoakSeed()
                          << ") the other player's search met the platform " << (offered ? "with " : "without ")
                          << champion << ", where the player's game has him " << (stands ? "standing" : "fallen")
                          << "\nThe last actions:\n  "
                          << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
        }
        // A walk that is to take every road has him fell the prestige champion until the player has repaired him
        // with every builder at work.
        if (stands && (Roll(2) == 0 || fellThePrestigeChampion)) {
            attack.championKilled = champion;
        }
        nlohmann::json killed = nlohmann::json::object();
        if (!attack.championKilled.empty()) {
            killed[attack.championKilled] = 1;
        }
        const int32_t stars = 1 + Roll(3);
        attack.stars = stars;
        attack.damagePercent = 30 * stars;
        attack.planet = planet;
        other.Do("player.pvp.battle.start", {{"targetId", me}});
        if (launchedBeforeTheReport) {
            // He reports some while after the battle's length, within the two minutes that a report may take after
            // the battle's end as his game sends it again, and the player's game starts before that: it waits behind
            // the attack until the report has come.
            const int64_t battleEnds = game.ServerNow() + GameConstants::PVP_MATCH_DURATION;
            const int64_t reportAt = battleEnds + 10 + Roll(100);
            game.Launch();
            *launchedBeforeTheReport = true;
            game.WaitUntil([&] { return game.ServerNow() >= reportAt; }, "the other player's late report",
                           std::chrono::seconds(reportAt - game.ServerNow() + 60));
            if (!game.IsShown("LabelTimeLeftCount")) {
                ADD_FAILURE() << "At step " << currentStep << " (KELVOS_SOAK_SEED=" << SoakSeed()
                              << ") the game was let in before the other player's attack had its report, "
                              << reportAt - battleEnds << " s after the battle's length";
            }
        }
        other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                                {"stars", stars},
                                                {"baseDamagePercent", attack.damagePercent},
                                                {"damagedBuildings", attack.damaged},
                                                {"defendingUnitsKilled", killed},
                                                {"attackingUnitsKilled", nlohmann::json::object()},
                                                {"loot", nlohmann::json::object()},
                                                {"replayData", nlohmann::json::object()}});
        attack.reportedAt = static_cast<uint32_t>(game.ServerNow());
        return attack;
    }
    return std::nullopt;
}

// Celebrations and rewards that an action brought up, closed as a player closes them.
void HoldingsWalk::DismissScreens() {
    const auto covered = [] {
        // A crate that a claim won comes down once its models have loaded, a moment after the answer, and the
        // player waits for it.
        if (Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending) {
            return true;
        }
        const std::vector<UXElement*> screens = Service::ScreenController->ScreensFromTop();
        // The squad's screen stays, slid away, once it has been made.
        return std::ranges::any_of(screens, [](const UXElement* screen) {
            return screen->RootName() != "gui_hud" && screen->RootName() != "gui_squad";
        });
    };
    // A screen is closed by a button of its own, or of the squad's screen under it. One without a button, such as
    // the faction icon's celebration, goes by itself, as does the objective toast over the HUD, whose close button
    // shares its name with those of the screens: the player leaves it be, and one of that name is touched only once
    // the toast has gone.
    const auto ownButton = [](const std::string& button) {
        return std::ranges::any_of(Service::ScreenController->ScreensFromTop(), [&](UXElement* screen) {
            const auto* own = dynamic_cast<const UXFactory*>(screen);
            return screen->RootName() != "gui_hud" && own && own->HasElement(button);
        });
    };
    for (int32_t attempt = 0; attempt < 20 && covered(); ++attempt) {
        game.Advance(1s);
        // A screen that was closing has gone meanwhile: the squad's, slid away, may still name a button that
        // cannot be touched.
        if (!covered()) {
            break;
        }
        for (const char* button : {"ButtonPrimaryAction", "BtnPrimary", "BtnClose", "BtnCloseSquad"}) {
            if (!ownButton(button)) {
                continue;
            }
            if (std::string_view(button) == "BtnClose" && game.IsShown("WidgetToaster")) {
                break;
            }
            if (game.CanTap(button)) {
                game.Tap(button);
                break;
            }
        }
    }
    if (covered()) {
        std::vector<std::string> names;
        for (const UXElement* screen : Service::ScreenController->ScreensFromTop()) {
            names.push_back(screen->RootName());
        }
        throw std::runtime_error(Concat("a screen stays over the base: ", Text::Join(names, ", "),
                                        Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending
                                            ? " (a crate's celebration is on its way)"
                                            : "",
                                        "; touchable: ", Text::Join(game.TappableElements(), ", ")));
    }
    game.WaitForState<HomeState>();
}

bool HoldingsWalk::HasFreeWorker() const {
    return ContractUtils::CalculateKobitsInUse(KobitType::Construction) < Player().CurrentKobitsAmount();
}

}  // namespace kelvos::holdings
