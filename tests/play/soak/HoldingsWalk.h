#pragma once

#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "play/soak/Holdings.h"
#include "play/soak/HoldingsRuleParity.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
class BuildingTypeVO;
class Contract;
class RewardVO;
class SmartEntity;
class TroopTypeVO;
class Squad;
class SquadMsg;
}  // namespace kelvos

namespace kelvos::holdings {

// The keys of the base that the run starts with.
constexpr const char* HEADQUARTERS = "bld_1";
constexpr const char* BARRACKS = "bld_7";
constexpr const char* LAB = "empireOffenseLab3";
// The platform's upper level, here of a prestige champion, which the prestige headquarters opens.
constexpr const char* PRESTIGE_CHAMPION = "empireSentinel2";
constexpr const char* PRESTIGE_PLATFORM = "empireChampionPlatform2";
// The road on which the player repairs the prestige champion while every builder works; a walk of EVERY_ROAD_WITHIN
// steps takes it too.
constexpr const char* REPAIR_A_PRESTIGE_CHAMPION_WHILE_EVERY_BUILDER_WORKS =
    "repair the prestige champion while every builder works";
// A level below the top, whose room takes no item until it is upgraded.
constexpr const char* ARMORY = "empireArmory2";
constexpr const char* KIT = "empireVeteranKit";
// Taken on the first two planets only, so that a move to the third turns it off.
constexpr const char* GUNS = "empireSkimmerGuns";
constexpr const char* PLATFORM = "empireChampionPlatform";
// At the level that trains drop ships.
constexpr const char* FLEET = "empireFleetCommand3";
constexpr const char* SCOUT_TOWER = "empireScoutTower1";
constexpr const char* SQUAD_BUILDING = "empireSquadBuilding1";
// The squad mate's, whose room the player fills.
constexpr const char* MATES_SQUAD_BUILDING = "empireSquadBuilding3";
constexpr const char* CHAMPION = "empireSentinel";
// Low enough for the waves of the chapter's defences and of a raid to break him now and then.
constexpr int32_t CHAMPION_HEALTH = 250;

// The targeted offer that the store names first, for so many crystals: here its reward holds credits and fragments of
// the guns, which goes the prize inventory's way.
constexpr const char* OFFER_OF_FRAGMENTS = "offerCrateDeal";
constexpr int32_t OFFER_OF_FRAGMENTS_CRYSTALS = 100;
constexpr int32_t OFFER_OF_FRAGMENTS_CREDITS = 4000;
constexpr int32_t OFFER_OF_FRAGMENTS_SHARDS = 5;

// The offers that the store lists after that of fragments, whose purchase names the next: each of a row of offers
// runs for some hours and ends a while before the next begins, and behind them all one runs for the whole walk. The
// player buys the offer of fragments in the game's last seconds before one of the row ends by its clock, which lags the
// server's, so that the store names the one behind, as the row's has ended by the server's clock, and the game
// triggers it stamped while the row's still ran.
constexpr const char* OFFER_ENDING = "offerEnding";
constexpr int32_t OFFERS_ENDING = 600;
constexpr int64_t OFFERS_ENDING_EVERY = 12 * 3600;
constexpr int64_t OFFER_ENDING_RUNS = 6 * 3600;
constexpr const char* OFFER_NAMED_AS_ONE_ENDS = "offerBehindTheRow";
constexpr int64_t OFFER_NAMED_AS_ONE_ENDS_LASTS = 3600;
// The road on which the player buys the offer of fragments so; the walk buys it once, on its own road.
constexpr const char* BUY_AS_AN_EARLIER_OFFER_ENDS =
    "buy the targeted offer as the one listed before the next ends within the game's lag";

// On malformed tables the daily crate's week holds a doubled blank, which leaves Tuesday without a crate, each other
// day with a crate of its own; and the daily crate comes on the walk's roads.
constexpr const char* DAILY_CRATE_WEEK =
    "crateRaid1 crateDaily  crateObjective crateSupply crateEpisode crateRaid3 crateRaid2";
constexpr const char* COLLECT_THE_DAILY_CRATE = "collect the daily crate from the news feed";

// A walk of this many steps takes every road of its table.
constexpr int32_t EVERY_ROAD_WITHIN = 300;
// The research road, which the other roads that research on their way leave a level to.
constexpr const char* RESEARCH = "research";
// The road on which a war battle frees the room that a queue behind a full room waits for; a walk of EVERY_ROAD_WITHIN
// steps takes it too.
constexpr const char* QUEUE_THROUGH_A_WAR_BATTLE = "queue behind a full room through a war battle";
// The road on which the first unit of a queue that finds no room in the army comes due in a war battle, after its
// start and before the player lands; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* QUEUE_INTO_A_WAR_BATTLE = "queue behind the army's last room into a war battle";
// The road on which the first unit of a queue that comes due between the search and an attack's start takes the army's
// last room, and the next finds none; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* QUEUE_INTO_AN_ATTACKS_START = "queue behind the army's last room into an attack's start";
// The road on which the barracks' upgrade, in front of such a queue, ends between the search and the attack's start; a
// walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* QUEUE_BEHIND_AN_UPGRADE_INTO_A_START =
    "queue behind the barracks' upgrade that ends between the search and an attack's start";
// The road on which the squad mate's gift fills the player's squad building just before he asks again; a walk of
// EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* ASK_AS_A_GIFT_FILLS_THE_ROOM = "ask for troops as the squad mate's gift fills the room";
// The same with a resident's gift last, which the server's own way for residents gives; a walk of EVERY_ROAD_WITHIN
// steps takes it too.
constexpr const char* ASK_AS_A_RESIDENTS_GIFT_FILLS_THE_ROOM = "ask for troops as a resident's gift fills the room";
// The road on which the game fetches the war data in a reward's last seconds by its clock; a walk of
// EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* FETCH_IN_A_REWARDS_LAST_SECONDS = "fetch the war data in a reward's last seconds";
// The roads on which the squad's troops go into a war battle, whose end spends them; a walk of EVERY_ROAD_WITHIN steps
// takes both.
constexpr const char* SQUAD_TROOPS_AGAINST_A_RIVAL = "send the squad's troops against a war rival";
constexpr const char* SQUAD_TROOPS_AGAINST_AN_OUTPOST = "send the squad's troops against an outpost";
// The road on which the player gives to the squad mate's last troop request after the feed has moved on past it, as
// his game still shows it; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* GIFT_TO_A_REQUEST_MOVED_PAST = "give to a request that the feed has moved on past";
// The road on which somebody comes to the squad and goes again past a feed's length while the game shows the player's
// shared battle, which his log has let go, before he plays it from the feed; a walk of EVERY_ROAD_WITHIN steps takes
// it too.
constexpr const char* SHARE_THROUGH_COMINGS_AND_GOINGS =
    "share a battle as somebody comes and goes past a feed's length";
// The road on which an application stands while the feed moves on past more than it shows and the officer's game
// starts again; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* APPLICATION_THROUGH_A_BUSY_FEED = "answer an application that stood through a busy feed";
// The road on which the squad mate declines an application while the player's game waits in the background for some
// minutes and the feed moves on past more than it shows, and the player, back as it was, answers what his game still
// shows; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* APPLICATION_AFTER_THE_BACKGROUND =
    "answer an application that the squad mate declined while the game waited in the background";
// The road on which the player invests in a perk's tier that the squad mate has just unlocked, as his game still
// offers it; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* INVEST_AS_THE_MATE_UNLOCKS_THE_TIER = "invest in a perk's tier as the squad mate unlocks it";
// The road on which the player switches a perk's tier on as the squad mate unlocks its next.
constexpr const char* SWITCH_ON_AS_THE_MATE_UNLOCKS = "switch a perk on as the squad mate unlocks its next tier";
// The road on which the squad mate unlocks a perk's tier and, before the player's game polls again, more than a feed's
// length of news follows that the game does not fetch the squad for; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* UNLOCK_A_TIER_BEFORE_A_BURST = "the squad mate unlocks a perk's tier just before a burst of news";

// The road on which the game is left open, stopped in the background or frozen by a sleeping machine, while the other
// player searches for the base, for a while within which the game comes back as it was or past it; and the stop on it
// that a walk of EVERY_ROAD_WITHIN steps takes too, a sleep so long that the other player attacks.
constexpr const char* STOP_WITH_THE_GAME_OPEN = "leave the game stopped while the other player searches";
constexpr const char* ASLEEP_WHILE_ATTACKED = "sleep while the other player attacks";

// The road on which the other player reports his attack some while after the battle's length, within what a report
// may take, and the player's game starts in between; a walk of EVERY_ROAD_WITHIN steps takes it too.
constexpr const char* REPORT_AFTER_THE_BATTLES_LENGTH =
    "the other player reports his attack after the battle's length as the player's game starts";

// The road on which the player looks at the news feed and the prize inventory as the server posts news of his base or
// gives the daily crate, his game counting the server's time some seconds behind, and the game starts again; the way
// of the daily crate a walk of EVERY_ROAD_WITHIN steps takes too.
constexpr const char* LOOK_THEN_RESTART = "look at the news and the prize inventory, then restart";
constexpr const char* LOOK_AT_A_DAILY_CRATE = "look at the daily crate as it comes, then restart";
constexpr const char* LOOK_AT_NEWS_OF_THE_BASE = "look at the news of a research as it is posted, then restart";

// Whether this run walks on malformed price tables of a move to another planet.
bool WalksOnMalformedPrices();

// What the walk has found that waits for a mend: whether a road or a path is left out of this run.
bool IsLeftOut(const std::string& path);

// Walks at random through what changes what the player holds, through the game's own controllers and screens, and
// restarts the game at random points to hold what the server gives back against what the client held.
class HoldingsWalk {
public:
    using Action = std::function<std::string()>;

    // Where the player is when the game closes: with every command answered and no job ending soon, with a screen up,
    // with his last command sent and not yet answered, or while a job falls due.
    enum class Moment { Settled, ScreenUp, CommandInFlight, JobFallingDue };

    HoldingsWalk();
    void Walk(int32_t steps);
    void PrintFigures() const;

private:
    int32_t Roll(int32_t count) { return static_cast<int32_t>(random() % static_cast<uint32_t>(count)); }

    template <class T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[Roll(CountOf(choices))];
    }

    SmartEntity* Entity(const std::string& key) { return game.Entity(key); }

    std::string KeyOfType(const std::string& uidPart) { return game.KeyOf(uidPart); }

    // The samples that prizes give come at the level of the building that trains them, which may be above the one
    // researched, and the battle's cards of two levels of one unit stand at one place of the row, in attacks and
    // defences alike.
    void TakeCardsOfTwoLevels() { game.Log().Take("matches order of"); }
    static bool ChampionStands();
    static Squad* CurrentSquad();

    // How the game is closed between two looks at the holdings.
    // Or, on STOP_WITH_THE_GAME_OPEN, left open and stopped for a while, with the other player searching.
    enum class Absence { Restart, Hours, AttackedByTheOtherPlayer, InTheBackground, Asleep };

    // What the other player's attack did, as his client reported it.
    struct Attack {
        // Who attacked: residents of the server may attack meanwhile too.
        std::string attacker;
        std::map<std::string, int32_t> damaged;
        std::string championKilled;
        // What the search offered of each building, and what each generator held by the client's count before.
        nlohmann::json offered;
        std::map<std::string, std::pair<int32_t, uint32_t>> generators;
        // The champion whose repair ended while the player was away, before the search met him standing.
        std::string championRepaired;
        // What his battle's end reported, where he fought from, and when by the server's clock.
        int32_t stars = 0;
        int32_t damagePercent = 0;
        std::string planet;
        uint32_t reportedAt = 0;
    };

    // What a defence took of what stood with the base: the champion, and the squad's troops in the squad building.
    struct DefenceWatch {
        bool championStood = ChampionStands();
        int32_t squadTroops = SquadTroopCount();

        std::string Losses() const {
            const bool fell = championStood && !ChampionStands();
            const int32_t spent = squadTroops - SquadTroopCount();
            return Concat(fell ? ", the champion fell" : "",
                          spent > 0 ? Concat(", ", spent, " squad troops spent") : "");
        }
    };

    // The walk and its looks at the holdings.
    void Note(std::string line);
    std::vector<size_t> RoadsDue(const std::vector<std::pair<const char*, Action>>& actions, int32_t step) const;
    // All but the job left to end while the player is away.
    void Settle(const Contract* left = nullptr);
    // A settled restart may be an absence that lasts until `awayUntil`, by the server's clock; one that is to look
    // `atOnce`, while what is under way still runs, is none.
    // What others do `meanwhile` is done after the look, as the game closes or while it is away.
    void RestartAndCompare(int32_t step, Moment moment = Moment::Settled, std::optional<int64_t> awayUntil = {},
                           bool atOnce = false, const std::function<void()>& meanwhile = {});
    // Now and then the road's screen is brought up, if it is not yet, and the game restarted under it.
    bool RestartWithAScreenUp(const std::string& screen, const std::function<void()>& bringItUp = {});
    // Asks the server for the record of each battle that the game offers to replay, as its Replay buttons do.
    Holdings::Texts ReplaysGiven();
    int32_t SoonestJobEnd(const Contract* left = nullptr);
    bool LetAJobFallDue();
    void LookAtTheShardShop();
    // All but the champion's repair, when he is to be left under repair.
    bool ClearJobs(bool leaveTheRepair = false);
    const Contract* ChampionRepair();
    void TakeBackWhatHasNoRoom(const std::string& key);
    // The champion is the platform's, whether he stands or not. Where the player's game is to start before the attack's
    // report, it is launched and the flag set.
    std::optional<Attack> AttackByTheOtherPlayer(const Holdings& before, const std::string& repaired,
                                                 const std::string& champion, const std::string& me,
                                                 const std::string& planet, const std::vector<std::string>& keys,
                                                 const std::map<std::string, std::pair<int32_t, uint32_t>>& generators,
                                                 bool* launchedBeforeTheReport = nullptr);
    void DismissScreens();
    bool HasFreeWorker() const;
    bool UpgradeStartsAtOnce(BuildingTypeVO* next) const;

    // What each step is held to as soon as it has ended: whether the log holds only the refusals that its road
    // expects, and whether the server keeps the currencies and the stars towards a move that the game shows.
    bool Refused(const std::string& text);
    bool CheckTheLog(int32_t step, const std::string& road);
    std::string RefusalsAndReloads();
    bool CompareStoredCurrencies(int32_t step, const std::string& road);
    // Whether the server answered each command that the step sent, of those that the shared rules judge, as the game's
    // rule said.
    bool CheckTheRules(int32_t step, const std::string& road);

    // What the game should hold after an absence.
    static std::map<std::string, int64_t> TakeFromGenerators(const Attack& attack, uint32_t reportedAt,
                                                             Holdings::Counts& generators);
    // serverNow is the server's clock at the second look, which is ahead of the game's.
    // A game that came back as it was, `started` false, has not started again: it asks for a daily crate that fell due
    // meanwhile by its own timer, which may come after the look.
    static Holdings Expected(const Holdings& before, const Holdings& after, const std::optional<Attack>& attack,
                             uint32_t lookedAt, int64_t serverNow, bool started = true);

    // The roads through the base: each answers with what it did, or nothing when it found nothing to do.
    std::string Train();
    // Of a group chosen, or of one at random.
    std::string TrainStarships(std::string group = {});
    // Fills the room of troops or of starships and queues behind it a minute's training, or what the building's queue
    // holds, which waits for room; answers with the unit that waits first.
    std::string QueueBehindAFullRoom(bool starships);
    // Of a group chosen, or of one at random; `onItsRoad` on the research road itself, for which the other roads leave
    // the last level of each group while a walk that is to take every road has yet to take it.
    std::string Research(const std::string& chosen = {}, bool onItsRoad = false);
    std::string UpgradeBuilding();
    std::string UpgradeBuilding(const std::string& key, bool toRepairThePrestigeChampion);
    std::string FinishJob();
    std::string FinishJobAt(const std::string& key);
    std::string UpgradeEquipment();
    // Of the kit and the guns, or of the item named only.
    std::string ActivateEquipment(bool orDeactivate = true, const std::string& only = {});
    std::string Collect();
    std::string Wait();
    std::string UpgradeThroughTheScreens(const std::string& key, const std::string& confirm, bool freeAWorker = false,
                                         const std::function<void()>& choose = {});
    void SelectBuilding(const std::string& key);
    bool TakeTheOfferToFreeAWorker();
    std::optional<bool> RepairByTheButton();
    std::string RaiseToPrestige();
    static std::string Champion();
    std::string RepairTheChampion(bool mayBusyTheBuilders = false);
    // Whether a walk that is to take every road is yet to repair a prestige champion while every builder works.
    bool PrestigeRepairDue() const;
    std::string UpgradeThePlatform();
    std::string UpgradeTheArmory();

    // The roads through the store, the crates and the prizes.
    std::string BuyShards();
    void TapThroughTheOpening();
    std::string BuyCrate();
    std::string OpenPrizeCrate();
    std::string TakePrize();
    std::string ClaimObjective();
    void OpenStoreTab(const std::string& tab);
    void CloseTheStore();
    std::string BuyFromTheStore();
    // The news feed at its command center, and back to the base: answers how often the feed's panel said that the day
    // to come has no daily crate.
    void OpenTheFeed();
    int32_t CloseTheFeed();
    // The daily crate that waits, opened from the feed's panel; answers it, or nothing where none waits.
    std::string OpenTheDailyCrate();
    std::string CollectTheDailyCrate();

    // The roads through battles.
    // Of one kind of the player's units, or of the kind named where he has it.
    void DeploySome(const std::string& kind = {});
    void CallTheBattlesEnd();
    void FinishTheBattle();
    std::string DefendAgainstAMission();
    std::string DefendAgainstARaid();
    bool HasTroops() const;
    bool ArmUp(const std::string& purpose);
    void ReadyADropShip();
    bool LandTroops();
    void FightTheBattle();
    void PayForTheSearch(bool fromTheGalaxy);
    static bool IsTheConflictLive();
    void TakeAConflictBegunInTheBattle(bool liveAtTheSearch);
    std::string AttackAnotherPlayer();
    std::string QueueIntoAnAttacksStart();
    // Empties the barracks' queue and fills the army with riflemen, finished with crystals as the training screen
    // offers, up to all but the room of so many; a full army first sends units home. Answers the rifleman, or nothing
    // where the army does not come out so.
    TroopTypeVO* RiflemenUpToTheRoomOf(int32_t left);
    // Riflemen queued behind the army's last room, whose first without room comes due after a war battle's start:
    // answers the rifleman, and when that one is due by the game's clock.
    std::string QueueIntoAWarBattle(uint32_t& due);
    std::string TakeRevenge();
    std::string TapARevenge();
    std::string BuyProtectionAndGoHomeFromAnOpponent();

    // The roads through the squad.
    std::string JoinTheSquad();
    std::string LeaveTheSquad();
    std::string BePutOutAndLetBackIn();
    static int32_t SquadTroopsFrom(const std::string& senderId);
    static int32_t SquadTroopCount();
    std::string RequestTroops();
    // On the road of requests, now and then as the squad mates' gifts fill the room.
    std::string AskForTroops(bool mayRace = false);
    // The id of the player's last troop request of the squad, as the squad mate's feed shows it.
    std::string PlayersLastRequest();
    std::string AskAsAGiftFillsTheRoom(const std::string& requestId, bool byAResident);
    // Whether a walk that is to take every road has yet to ask as the mates' gifts fill the room, by one road or the
    // other; and whether the squad building then wants the room that the gifts are to fill.
    bool AskAsTheRoomFillsDue() const;
    bool SquadRoomDueForTheAsk();
    bool GiveToThePlayer(ProtocolPlayer& giver, const std::string& requestId, int32_t count,
                         const std::string& warId = {});
    bool GiveAsAResident(const std::string& requestId, const std::function<void()>& then);
    // The squad mate's last troop request that the feed shows, the squad's or that of the war named, and what a
    // request has room for still, in unit sizes, as the donation view counts it from the feed.
    const SquadMsg* MatesLastRequest(const std::string& warId = {}) const;
    static int32_t RoomOf(const SquadMsg* request);
    bool SpendTheMatesSquadTroops();
    void MoveTheFeedOn();
    std::string DonateTroops();
    std::string ShareABattleAndReplayIt();
    // Into one of the perks that the squad's level opens, or into the one chosen.
    std::string InvestInAPerk(const std::string& chosen = {});
    std::string InvestAsTheMateUnlocksTheTier(const std::string& perk);
    std::string UnlockATierBeforeABurst(const std::string& perk);
    // What a mate's investment takes, in his storage, as his client holds it.
    void GiveTheMateReputation(int32_t amount);
    // One of the squad's perks, or that of the group chosen.
    std::string ActivateAPerk(const std::string& chosenGroup = {});
    // What the perk's screen asks before it switches the perk on: the player buys with crystals what he lacks of a
    // paid activation, as its offer lets him. Answers whether he has what the activation costs now.
    static bool PayForTheActivation(const std::string& perk);
    std::string EndAPerk();

    // The roads through a war of the squad.
    bool BecomeAnOfficer();
    // Through the war's screen; the squad mate signs the same party up first when it is `raced`.
    std::string SignUpForAWar(bool raced = false);
    void AgeTheWar(int64_t seconds);
    bool IntoTheWarsAction();
    void EndTheWar();
    void LetTheWarEnd();
    std::string RequestWarTroops();
    std::string DonateWarTroops();
    // Sends in the kind of unit named first, if any; the squad's troops sent in count on the road named, and go in
    // surely where `spendTheSquadsTroops`. A queue's unit that is to come due in the battle, at `landFrom`, the player
    // waits for before he lands: answers whether it came due after the battle's start.
    bool FightTheWarBattle(const std::string& target, const std::string& sendFirst, const std::string& squadTroopsRoad,
                           bool spendTheSquadsTroops, uint32_t landFrom = 0);
    std::string AttackOneOf(const std::vector<std::string>& targets,
                            const std::function<bool(const std::string&)>& scout, const std::string& squadTroopsRoad);
    // Whether the squad's troops are yet to go into a war battle on the road named, as a walk of EVERY_ROAD_WITHIN
    // steps sends them until they have.
    bool SquadTroopsDueAgainst(const std::string& squadTroopsRoad) const;
    // Whether a walk of EVERY_ROAD_WITHIN steps is yet to send the squad's troops against each kind of target.
    bool WarBoardDue();
    void LeaveTheWarBoard();
    std::string AttackOnTheWarBoard();
    std::string AttackAWarRival();
    std::string AttackAnOutpost();
    std::string CollectTheWarsReward();
    // Taps Collect on the war's celebration and through its crate's opening; answers false where the game said that the
    // reward had expired, as one left up past its expiry does, and sent no claim.
    bool CollectFromTheWarsCelebration();
    // The headquarters' celebration comes over the board, and over the war's, when their upgrade ends meanwhile, as a
    // unit's or an equipment's does when the war's reward unlocks one; the player closes them.
    void CloseTheCelebrations();

    // The roads on which the player and the squad mate act within one poll of the player's game.
    std::string RaceToAnApplication();
    std::string AnswerAfterTheBackground();
    std::string RaceToAPromotion();
    std::string RaceToSignUpForAWar();
    std::string RaceToSwitchOnAPerk();

    // The roads through the galaxy.
    std::string Relocate();
    std::string RelocateWithTheRelocationPerk();
    bool SwitchOnTheRelocationPerk(std::vector<std::string>& done);
    std::string AttackForStars();
    bool MoveTo(const std::string& planet);
    std::string BuildTheNavigationCenter();
    std::string UpgradeTheNavigationCenter();

    // The roads through the chapter's missions and the objectives.
    bool OnTheChaptersPlanet();
    void OpenTheMission(int32_t order);
    void StartFromThePlanetScreen(int32_t order);
    void CloseThePlanetScreen();
    std::string TrainInfantry(int32_t most = 10);
    std::string ResearchPastTheNamedLevel(const RewardVO& reward);
    std::string MakeRoomForTheUnitsOf(const RewardVO& reward);
    std::string WinTheBaseGoalAndItsEvent();
    bool FightForTheMissionsFirstStar();
    std::string FightAPlayerBattleMission();
    std::string ClaimAnObjectiveAtTheLastSecond(bool prepare = true);

    // The road of stops with the game left open.
    std::string StopWithTheGameOpen();
    // Stops the game for so many minutes, the other player searching in their last seconds, and brings it back;
    // answers his attack, if he was offered the base.
    std::optional<Attack> StopAndComeBack(Absence stop, int32_t minutes, const Holdings& before,
                                          const std::string& champion, const std::string& me, const std::string& planet,
                                          const std::vector<std::string>& keys,
                                          const std::map<std::string, std::pair<int32_t, uint32_t>>& generators,
                                          const std::function<void()>& meanwhile);

    // The road of looks followed by a start, and the badges held after each start against what the server holds
    // beyond the looks.
    std::string LookAndRestart();
    // Watches the looks that the game reports, whoever makes them, from now on, through every start.
    void KeepWatchingTheLooks();
    void WatchTheLooks();
    static int64_t NewestCrateShown();
    // Each answers whether the game offered the look.
    bool LookAtThePrizeInventory();
    bool LookAtTheNews();
    void CompareTheBadges(int32_t step);

    // The roads through purchases.
    std::string BuyCrystalsAndBuyOnAtOnce();
    std::string BuyTheTargetedOffer();
    // Waits, away and then in the game with the offer's screen up, for the game's last seconds before an offer of the
    // row ends by its clock, the server's having passed the end; answers the end, or 0 where the walk could not wait.
    int64_t WaitForAnOffersEndInTheLag();

    GameHarness game;
    RuleParity rules{game};
    ProtocolPlayer other = game.OtherPlayer();
    // When the other player's game last spoke to the server, by its clock.
    int64_t otherHeardAt = 0;
    ProtocolPlayer mate = game.OtherPlayer();
    // When the squad mate's last troop request was taken, by his clock.
    int64_t mateAskedAt = 0;
    // When the squad mate's last war troop request was taken, by his clock.
    int64_t mateAskedForWarAt = 0;
    // A third member of the squad, who makes up its war party with the player and the mate.
    ProtocolPlayer fighter = game.OtherPlayer();
    // Somebody of the player's side who comes to the squad and goes again, which moves its feed on.
    ProtocolPlayer passer = game.OtherPlayer();
    // Somebody of the player's side who applies to the squad.
    ProtocolPlayer applicant = game.OtherPlayer();
    std::string squadId;
    // The war battles fought since the last look, by record, as their ends showed them.
    std::vector<std::pair<std::string, std::string>> warBattlesFought;
    // When the game reported the end of the war battle under way, by its clock.
    int64_t warBattleReportedAt = 0;
    std::mt19937 random;
    std::deque<std::string> recent;
    std::map<std::string, int32_t> tally;
    // What each squad mate has given to each of the player's troop requests, in the squad and for its war, by the
    // request's id, as the server took it; and how many of the mates' gifts the server refused, by the line that the
    // log then holds of each.
    std::map<std::string, std::map<std::string, int32_t>> givenToRequests;
    std::map<std::string, int32_t> refusedGifts;
    // The roads that found nothing to do, each with how often.
    std::map<std::string, int32_t> idle;
    int32_t restarts = 0;
    int32_t currentStep = 0;
    // The steps of the whole walk: one of EVERY_ROAD_WITHIN or more is to take every road.
    int32_t walkLength = 0;
    // The stop that the next look is to take with the game open, and for how many minutes; and what it found.
    std::optional<std::pair<Absence, int32_t>> openStop;
    std::string openStopTaken;
    bool openStopRestarted = false;
    // Whether the other player is to fell the platform's prestige champion when he meets him, as read before the game
    // closes.
    bool fellThePrestigeChampion = false;
    // What the player's looks showed, each the newest stamp among what it showed: the news log's, the command
    // center's, the prize inventory's and its crate tab's; and how many looks were made.
    struct Looks {
        std::optional<int64_t> news;
        std::optional<int64_t> commandCenter;
        std::optional<int64_t> inventory;
        std::optional<int64_t> crateTab;
        int32_t made = 0;
    };
    Looks looks;
    Ref<Object> lookWatch;
    int32_t badgeComparisons = 0;
    // Where the daily crate was moved to by the server's schedule as the game closed, which the next start brings.
    std::optional<std::string> dailyCrateMovedTo;
    // Whether the last search was begun from the galaxy, which a celebration may leave for home.
    bool searchedFromTheGalaxy = false;
    // When the first offer of the row after that of fragments ends, by the server's clock; the others follow
    // OFFERS_ENDING_EVERY apart.
    int64_t firstOfferEnds = 0;
};

}  // namespace kelvos::holdings
