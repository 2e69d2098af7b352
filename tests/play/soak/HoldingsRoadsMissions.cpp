#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/BuildingController.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/galaxy/Planet.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/rewards/RewardEntry.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "support/MissionBattles.h"

namespace kelvos::holdings {
namespace {

// The chapter's goal in the base, the event that its win opens, and the battle against another player after it.
const int32_t GOAL = 5;
const int32_t EVENT = 6;
const int32_t PLAYER_BATTLE = 7;

// More than any army holds.
const int32_t ARMY_FULL = 500;

CampaignProgress& Chapter() {
    return *Player().CampaignProgress;
}

CampaignMissionVO* ChapterMission(int32_t order) {
    return Get<CampaignMissionVO>(MissionBattles::Frontier(order));
}

bool IsMissionOpen(int32_t order) {
    return ChapterMission(order) && !Chapter().IsMissionLocked(ChapterMission(order));
}

// The stars that the battle has won so far, one for each of its conditions met.
int32_t StarsSoFar() {
    return CountOf(Service::VictoryConditionController->Successes);
}

// The screens that a building's button opened, each closed by its close button, down to the base.
void CloseTheBuildingsScreens(GameHarness& game) {
    const auto open = [] {
        return std::ranges::any_of(Service::ScreenController->ScreensFromTop(), [](const UXElement* screen) {
            return screen->RootName() != "gui_hud" && screen->RootName() != "gui_squad";
        });
    };
    for (int32_t step = 0; step < 4 && open() && game.CanTap("BtnClose"); ++step) {
        game.Tap("BtnClose");
        game.Advance(1s);
    }
}

}  // namespace

// The planet screen starts the chapter's missions only on the chapter's own planet, where the player moves to play
// them; answers whether he is there.
bool HoldingsWalk::OnTheChaptersPlanet() {
    if (Player().PlanetId() == Planet::DEFAULT_UID) {
        return true;
    }
    if (!MoveTo(Planet::DEFAULT_UID)) {
        return false;
    }
    Note(Concat("  to play the chapter: move to ", Planet::DEFAULT_UID));
    return true;
}

// From home to the mission's panel on the planet screen, whose chapter keeps a small button on top once the planet's
// objectives have taken its card over.
void HoldingsWalk::OpenTheMission(int32_t order) {
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(1s);
    game.Tap(game.CanTap("BtnChapterAction") ? "BtnChapterAction" : "BtnChapterActionTop");
    game.Advance(1s);
    const std::string uid = MissionBattles::Frontier(order);
    if (game.TextOf("LabelObjectiveName") != Service::Lang->Get(Concat("mis_title_", uid))) {
        game.Tap(UXUtils::FormatAppendedName("ButtonObjectiveCard", uid));
    }
}

// The mission's action button on its panel; the mission's intro plays.
void HoldingsWalk::StartFromThePlanetScreen(int32_t order) {
    OpenTheMission(order);
    game.Tap("BtnAction");
    game.Advance(4s);
}

void HoldingsWalk::CloseThePlanetScreen() {
    game.Tap("BtnCloseCampaignDetails");
    game.Tap("BtnClosePlanetView");
    game.WaitForState<HomeState>(90s);
    game.Advance(1s);
}

// Riflemen, as many as the army has room for up to `most`, their training finished with crystals as the barracks'
// screen offers: the chapter's goal counts the infantry that the army holds, its event the infantry trained.
std::string HoldingsWalk::TrainInfantry(int32_t most) {
    const std::string uid = Concat("empireRifleman", Player().UnlockedLevels->Troops->GetLevel("empireRifleman"));
    TroopTypeVO* troop = Get<TroopTypeVO>(uid);
    // A barracks that is being upgraded trains nothing.
    if (Service::ISupportController->FindBuildingContract(BARRACKS)) {
        return {};
    }
    int32_t trained = 0;
    for (; trained < most && ContractUtils::HasCapacityForTroop(Entity(BARRACKS), troop->Size()) &&
           troop->Credits() <= Player().CurrentCreditsAmount() &&
           Service::ISupportController->StartTroopTrainContract(troop, Entity(BARRACKS));
         ++trained) {
    }
    if (Service::ISupportController->HasTroopContractForBuilding(BARRACKS) &&
        !Service::ISupportController->IsBuildingFrozen(BARRACKS)) {
        Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(BARRACKS));
    }
    game.SyncWithServer();
    game.Advance(2s);
    return trained > 0 ? Concat(", training ", trained, " ", uid) : std::string();
}

// The reward's units researched past the level that the reward names, at the lab's screen, as a player raises them:
// he first collects what his credit generator holds, and the screen offers crystals for whatever he lacks still. A job
// that keeps the lab busy he finishes first, and the research too, with crystals as their screens offer, or he waits
// for its end if it comes within minutes. Answers with what he did.
std::string HoldingsWalk::ResearchPastTheNamedLevel(const RewardVO& reward) {
    const LevelMap& levels = *Player().UnlockedLevels->Troops;
    const auto named = [&]() -> const TroopTypeVO* {
        for (const RewardEntry& entry : RewardEntry::ParseAll(reward.TroopRewards())) {
            const TroopTypeVO* unit = Get<TroopTypeVO>(entry.uid);
            if (unit && levels.GetLevel(unit->UpgradeGroup()) <= unit->Lvl()) {
                return unit;
            }
        }
        return nullptr;
    };
    if (!named()) {
        return {};
    }
    std::vector<std::string> done;
    const std::string lab = KeyOfType(LAB);
    const auto finishTheLab = [&] {
        const Contract* job = Service::ISupportController->FindBuildingContract(lab);
        if (!job) {
            return;
        }
        const int32_t seconds = std::max(job->GetRemainingTimeForSim(), 0) + 2;
        if (const std::string finished = FinishJobAt(lab); !finished.empty()) {
            done.push_back(Concat("finishing ", finished));
        } else if (seconds <= 600) {
            game.Advance(std::chrono::seconds(seconds));
            done.push_back(Concat("waiting ", seconds, " s for the lab"));
        }
        game.SyncWithServer();
    };
    finishTheLab();
    const TroopTypeVO* unit = named();
    if (!unit || Service::ISupportController->FindBuildingContract(lab)) {
        return Text::Join(done, ", ");
    }
    const std::string next = Concat(unit->UpgradeGroup(), levels.GetNextLevel(unit->UpgradeGroup()));
    const std::string generator = "bld_3";
    if (!Service::ISupportController->FindBuildingContract(generator)) {
        Service::ICurrencyController->CollectCurrency(Entity(generator));
    }
    SelectBuilding(lab);
    const std::string card = UXUtils::FormatAppendedName("ButtonTroopItemCard", next);
    if (game.CanTap("ButtonContext (ButtonContextParent_Upgrade_Troops)")) {
        game.Tap("ButtonContext (ButtonContextParent_Upgrade_Troops)");
        game.Advance(1s);
        if (game.CanTap(card)) {
            game.Tap(card);
            game.Advance(1s);
            game.Tap("ButtonPrimaryAction");
            game.Advance(1s);
            if (game.CanTap("BtnPay")) {
                game.Tap("BtnPay");
                game.Advance(1s);
                done.emplace_back("crystals for the credits lacking");
            }
        }
    }
    CloseTheBuildingsScreens(game);
    DismissScreens();
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    game.SyncWithServer();
    const Contract* research = Service::ISupportController->FindBuildingContract(lab);
    if (!research || research->ProductUid != next) {
        done.push_back(Concat(next, " not researched"));
        return Text::Join(done, ", ");
    }
    done.push_back(Concat("researching ", next));
    finishTheLab();
    return Text::Join(done, ", ");
}

// Room in the army for the reward's units, made as a player makes it at the barracks' training screen: he dismisses
// units of his army, a tap on a card for each, until what the reward gives fits. Units that waited in the queue for
// room take it first, so he looks again. Answers with what he dismissed.
std::string HoldingsWalk::MakeRoomForTheUnitsOf(const RewardVO& reward) {
    const InventoryStorage& army = *Player().Inventory->Troop;
    int32_t needed = 0;
    for (const RewardEntry& entry : RewardEntry::ParseAll(reward.TroopRewards())) {
        const TroopTypeVO* unit = Get<TroopTypeVO>(entry.uid);
        needed += unit ? unit->Size() * entry.amount : 0;
    }
    const auto lacking = [&] {
        return army.GetTotalStorageCapacity() == InventoryStorage::NO_LIMIT
                   ? 0
                   : needed - (army.GetTotalStorageCapacity() - army.GetTotalStorageAmount());
    };
    std::map<std::string, int32_t> dismissed;
    for (int32_t look = 0; look < 3 && lacking() > 0; ++look) {
        SelectBuilding(BARRACKS);
        if (!game.CanTap("ButtonContext (ButtonContextParent_Train)")) {
            Service::BuildingController->EnsureDeselectSelectedBuilding();
            break;
        }
        game.Tap("ButtonContext (ButtonContextParent_Train)");
        game.Advance(1s);
        game.Tap("BtnEditArmy");
        game.Advance(1s);
        std::vector<InventoryItemAmountTO> held = army.GetAllItemAmounts();
        std::ranges::shuffle(held, random);
        int32_t marked = 0;
        for (const InventoryItemAmountTO& units : held) {
            const TroopTypeVO* unit = Get<TroopTypeVO>(units.ItemUId);
            const std::string card = UXUtils::FormatAppendedName("BtnEditArmyCard", Concat("editArmy_", units.ItemUId));
            for (int32_t count = 0; unit && count < units.ItemAmount && marked < lacking() && game.CanTap(card);
                 ++count) {
                game.Tap(card);
                marked += unit->Size();
                ++dismissed[units.ItemUId];
            }
        }
        game.Tap("BtnConfirmEditArmy");
        game.Advance(1s);
        CloseTheBuildingsScreens(game);
        DismissScreens();
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        game.SyncWithServer();
        game.Advance(2s);
    }
    std::vector<std::string> units;
    for (const auto& [uid, count] : dismissed) {
        units.push_back(Concat(count, " ", uid));
    }
    return units.empty() ? std::string() : Concat("dismissing ", Text::Join(units, ", "), " for room");
}

// The chapter's goal in the base and the event that it opens, each started from the planet screen, as far as the
// player gets in one go: the goal is won by the infantry that the army holds, its units are collected now or once the
// event has begun, and the event's goals count what the player trains and collects while it runs.
std::string HoldingsWalk::WinTheBaseGoalAndItsEvent() {
    std::vector<std::string> done;
    const auto goal = [] { return ChapterMission(GOAL); };
    const auto event = [] { return ChapterMission(EVENT); };
    if (!(IsMissionOpen(GOAL) && !Chapter().IsMissionCollected(goal())) &&
        !(IsMissionOpen(EVENT) && !Chapter().IsMissionCompleted(event()))) {
        return {};
    }
    if (!OnTheChaptersPlanet()) {
        return {};
    }
    if (IsMissionOpen(GOAL) && !Chapter().IsMissionCompleted(goal())) {
        if (!Chapter().IsMissionInProgress(goal())) {
            StartFromThePlanetScreen(GOAL);
            game.WaitForState<HomeState>(90s);
            game.Advance(2s);
            done.emplace_back("the goal started");
        }
        if (!Chapter().IsMissionCompleted(goal())) {
            done.push_back(Concat("for the goal", TrainInfantry()));
        }
        DismissScreens();
        if (!Chapter().IsMissionCompleted(goal())) {
            return Text::Join(done, ", ");
        }
        done.emplace_back("the goal won");
    }
    const auto eventBegun = [&] {
        return Chapter().IsMissionInProgress(event()) || Chapter().IsMissionCompleted(event());
    };
    if (Chapter().IsMissionCompleted(goal()) && !Chapter().IsMissionCollected(goal()) &&
        (eventBegun() || Roll(2) == 0)) {
        // He has raised the riflemen that the goal pays since he won it: the goal's come at the level that it names
        // all the same. Mostly he makes room for them first; now and then he collects without a look at his army, and
        // a full one leaves them waiting.
        const RewardVO* reward = Get<RewardVO>(goal()->Rewards());
        if (reward) {
            if (const std::string researched = ResearchPastTheNamedLevel(*reward); !researched.empty()) {
                done.push_back(researched);
            }
            if (Roll(4) != 0) {
                if (const std::string made = MakeRoomForTheUnitsOf(*reward); !made.empty()) {
                    done.push_back(made);
                }
            }
        }
        OpenTheMission(GOAL);
        bool collected = false;
        if (game.CanTap("BtnCollect")) {
            game.Tap("BtnCollect");
            game.Advance(1s);
            // Units without room wait: the game says so.
            const bool noRoom = game.CanTap("BtnPrimary");
            if (noRoom) {
                game.Tap("BtnPrimary");
                game.Advance(1s);
            }
            collected = !noRoom;
            done.emplace_back(noRoom ? "the goal's units find no room" : "the goal's units collected");
        }
        CloseThePlanetScreen();
        // The units that came are held against the server's at once: the battle that the player may go on to spends
        // them, and both sides would then hold as few of them.
        if (collected) {
            RestartAndCompare(currentStep);
        }
    }
    if (IsMissionOpen(EVENT) && !eventBegun()) {
        StartFromThePlanetScreen(EVENT);
        CloseThePlanetScreen();
        done.emplace_back(Chapter().IsMissionCollected(goal()) ? "the event started"
                                                               : "the event started, the goal's units waiting");
    } else if (Chapter().IsMissionInProgress(event())) {
        const std::string trained = TrainInfantry();
        const std::string collected = Collect();
        game.Advance(2s);
        done.push_back(Concat("for the event", trained, ", collecting at ", collected,
                              Chapter().IsMissionCompleted(event()) ? ", the event won" : ""));
    }
    return Text::Join(done, ", ");
}

// A battle against another player, landed, while the chapter's mission against another player has begun on its own
// road without a star: the mission takes this battle's stars, whatever road it is fought on, and the player ends it
// at the first, as he does on that road. Answers whether the battle was the mission's; it is over then.
bool HoldingsWalk::FightForTheMissionsFirstStar() {
    CampaignMissionVO* mission = ChapterMission(PLAYER_BATTLE);
    if (!tally.contains("fight for the chapter's mission against another player") || !IsMissionOpen(PLAYER_BATTLE) ||
        Chapter().GetMissionEarnedStars(mission) != 0) {
        return false;
    }
    const auto running = [] { return Service::GameStateMachine->IsIn<BattlePlayState>(); };
    for (int32_t second = 0; second < 600 && running() && StarsSoFar() < 1; ++second) {
        if (second % 3 == 0) {
            DeploySome();
        }
        game.Advance(1s);
    }
    const int32_t stars = running() ? StarsSoFar() : -1;
    if (stars > 0 && stars < 3) {
        CallTheBattlesEnd();
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
    FinishTheBattle();
    const int32_t earned = Chapter().GetMissionEarnedStars(ChapterMission(PLAYER_BATTLE));
    Note(Concat(
        "  for the chapter's mission: ", stars > 0 && stars < 3 ? Concat("ended at ", stars, " stars") : "fought out",
        ", the mission at ", earned, " stars"));
    if (stars > 0 && stars < 3 && earned > 0 && earned < 3) {
        ++tally["win a mission against another player with one or two stars"];
    }
    return true;
}

// The chapter's battle against another player, started from the planet screen and fought at the next search: the
// player ends it once it has one or two stars, as he may, or fights it out. His first win ends at the first star, so
// that a win with one or two stars, a road of its own, comes before one with three has closed the mission: any battle
// against another player counts for the mission once it has been started. A battle lost he fights again at once, up to
// three in all.
std::string HoldingsWalk::FightAPlayerBattleMission() {
    // The mission opens once the base goal and its event are won: a player set on it works on them first, as far as
    // he gets in one go, or a walk that drew this road only while they were under way would never take it.
    if (!IsMissionOpen(PLAYER_BATTLE)) {
        if (const std::string prepared = WinTheBaseGoalAndItsEvent(); !prepared.empty()) {
            Note(Concat("  to open the chapter's mission against another player: ", prepared));
            ++tally["win the base goal and start its event"];
        }
        DismissScreens();
    }
    CampaignMissionVO* mission = ChapterMission(PLAYER_BATTLE);
    const int32_t earnedBefore = mission ? Chapter().GetMissionEarnedStars(mission) : 0;
    if (!IsMissionOpen(PLAYER_BATTLE) || earnedBefore >= 3 || !OnTheChaptersPlanet()) {
        return {};
    }
    const int32_t enough = earnedBefore == 0 ? 1 : 1 + Roll(2);
    std::vector<std::string> fights;
    int32_t earned = earnedBefore;
    bool won = false;
    for (int32_t fight = 0; fight < 3 && !won; ++fight) {
        // What the last battle's end brought up is closed before the next.
        DismissScreens();
        // A battle that takes half the base or its headquarters for a star takes more than a few riflemen: the player
        // fills his army before he goes.
        if (const std::string trained = TrainInfantry(ARMY_FULL); !trained.empty()) {
            Note(Concat("  to fight for the mission", trained));
        }
        if (!HasTroops()) {
            break;
        }
        ReadyADropShip();
        StartFromThePlanetScreen(PLAYER_BATTLE);
        CloseThePlanetScreen();
        const bool live = IsTheConflictLive();
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        PayForTheSearch(true);
        if (!LandTroops()) {
            fights.emplace_back("given up, nothing landed");
            break;
        }
        const auto running = [] { return Service::GameStateMachine->IsIn<BattlePlayState>(); };
        // Troops sent in a few at a time fall one group after another: he sends his army in at once, and what is left
        // every few seconds. He watches the stars each second until the battle's clock runs out, so as to end it
        // before the third.
        for (int32_t second = 0; second < 600 && running() && StarsSoFar() < enough; ++second) {
            for (int32_t group = 0; group < (second < 10 ? 3 : second % 3 == 0 ? 1 : 0); ++group) {
                DeploySome();
            }
            game.Advance(1s);
        }
        const int32_t stars = running() ? StarsSoFar() : -1;
        if (stars > 0 && stars < 3) {
            // The game asks whether the battle is to end.
            CallTheBattlesEnd();
        }
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
        FinishTheBattle();
        TakeAConflictBegunInTheBattle(live);
        mission = ChapterMission(PLAYER_BATTLE);
        earned = Chapter().GetMissionEarnedStars(mission);
        const std::vector<Ref<BattleEntry>>& log = Player().BattleHistory->GetBattleHistory();
        won = stars > 0 || (!log.empty() && log.back()->EarnedStars > 0);
        if (stars > 0 && stars < 3 && earned > 0 && earned < 3) {
            ++tally["win a mission against another player with one or two stars"];
        }
        fights.push_back(Concat(stars > 0 && stars < 3 ? Concat("ended at ", stars, " stars") : "fought out",
                                ", the mission at ", earned, " stars"));
    }
    // What the battle's end gave the mission is held against the server's at once.
    if (earned > 0 && earned < 3 && Service::GameStateMachine->IsIn<HomeState>()) {
        RestartAndCompare(currentStep);
    }
    return Text::Join(fights, "; ");
}

// A complete objective, claimed in the last seconds of its round: the player comes back shortly before its end. With
// none complete, a player who sets out for it goes to the chapter's planet and trains the infantry or starships that
// one of its objectives asks for. A round that leaves him nothing to train for, all of it done or in its grace, where
// nothing counts, he waits out in a walk that is to take every road, and trains for the next.
std::string HoldingsWalk::ClaimAnObjectiveAtTheLastSecond(bool prepare) {
    const auto complete = [] {
        std::pair<std::string, std::string> found;
        for (const auto& [planet, group] : Player().Objectives) {
            for (const ObjectiveProgress* objective : group->ProgressObjects) {
                if (objective->State == ObjectiveState::Complete &&
                    group->EndTimestamp > static_cast<int32_t>(ServerTime::Time()) + 60) {
                    found = {planet, objective->ObjectiveUid};
                }
            }
        }
        return found;
    };
    if (complete().first.empty() && prepare) {
        // The objectives of the chapter's planet count there; the player goes there to work on them.
        if (!OnTheChaptersPlanet()) {
            return {};
        }
        const auto chaptersRound = []() -> ObjectiveGroup* {
            const auto group = Player().Objectives.find(Planet::DEFAULT_UID);
            return group == Player().Objectives.end() ? nullptr : group->second.Get();
        };
        // What he can train for: the active objectives of training in a round that counts for a while yet, copied,
        // as an answer may replace the round while he trains.
        const auto trainable = [&] {
            std::vector<std::pair<std::string, GoalType>> found;
            const ObjectiveGroup* group = chaptersRound();
            if (!group || group->GraceTimestamp - static_cast<int32_t>(ServerTime::Time()) <= 60) {
                return found;
            }
            for (const ObjectiveProgress* objective : group->ProgressObjects) {
                const ObjectiveVO* type = objective->VO();
                if (objective->State == ObjectiveState::Active && type &&
                    (type->ObjectiveType() == GoalType::TrainTroopType ||
                     type->ObjectiveType() == GoalType::TrainSpecialAttack)) {
                    found.emplace_back(objective->ObjectiveUid, type->ObjectiveType());
                }
            }
            return found;
        };
        // What comes due on the way counts there on arrival, and may complete one.
        if (trainable().empty() && complete().first.empty()) {
            const ObjectiveGroup* group = chaptersRound();
            // A brief walk does not wait out a round: the hours of play that follow are slow under the sanitizers.
            if (!group || walkLength < EVERY_ROAD_WITHIN) {
                return {};
            }
            const std::string waited = group->GroupId;
            // Back a minute into the next round, which the server hands over at the start.
            RestartAndCompare(currentStep, Moment::Settled, group->EndTimestamp + 60);
            if (::testing::Test::HasFailure()) {
                return {};
            }
            group = chaptersRound();
            if (!group || group->GroupId == waited) {
                Note(Concat("  for an objective of ", Planet::DEFAULT_UID, ": kept from going away until ", waited,
                            " was over"));
                return {};
            }
            Note(Concat("  for an objective of ", Planet::DEFAULT_UID, ": back in the round after ", waited));
        }
        // What he trains costs credits, which his generator has made while he was away: he collects them first.
        if (const std::string generator = "bld_3"; !Service::ISupportController->FindBuildingContract(generator)) {
            Service::ICurrencyController->CollectCurrency(Entity(generator));
        }
        // Training that could not be finished leaves the objective open: he goes on to the next.
        for (const auto& [objective, goal] : trainable()) {
            if (!complete().first.empty()) {
                break;
            }
            std::string trained;
            if (goal == GoalType::TrainTroopType) {
                trained = TrainInfantry();
            } else if (const std::string starships = TrainStarships(); !starships.empty()) {
                Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(KeyOfType(FLEET)));
                game.SyncWithServer();
                game.Advance(2s);
                trained = Concat(", training ", starships);
            }
            if (!trained.empty()) {
                Note(Concat("  for ", objective, trained));
            }
        }
    }
    const auto [planet, uid] = complete();
    if (planet.empty()) {
        // Training alone is not the road: its claim comes at a later step.
        return {};
    }
    const int32_t end = Player().Objectives.at(planet)->EndTimestamp;
    const int32_t lastSeconds = Roll(3) == 0 ? 2 : 0;
    // Away until shortly before the end, long enough for a start; then the player waits in the game.
    if (end - static_cast<int32_t>(ServerTime::Time()) > 120) {
        RestartAndCompare(currentStep, Moment::Settled, end - 90);
    }
    // The round as the game holds it now, which an answer or a poll may replace at any wait: it is looked up anew
    // after each, and a look that found a difference ends the road there.
    const auto round = [&]() -> ObjectiveGroup* {
        const auto group = Player().Objectives.find(planet);
        return group == Player().Objectives.end() || group->second->EndTimestamp != end ? nullptr : group->second.Get();
    };
    if (::testing::Test::HasFailure()) {
        return {};
    }
    if (!round()) {
        Note(Concat("  to claim ", uid, " of ", planet, ": its round was gone at the return"));
        return {};
    }
    // A job that could not be finished before kept the player in the game, which cannot wait out the round.
    if (end - game.ServerNow() > 300) {
        Note(Concat("  to claim ", uid, " of ", planet, ": kept from going away until its round's end"));
        return {};
    }
    if (const int64_t wait = end - lastSeconds - game.ServerNow(); wait > 0) {
        game.Advance(std::chrono::seconds(wait));
    }
    game.WaitUntil([&] { return game.ServerNow() >= end - lastSeconds; }, "the round's last seconds", 10s);
    ObjectiveGroup* group = round();
    if (!group) {
        Note(Concat("  to claim ", uid, " of ", planet, ": its round was gone in its last seconds"));
        return {};
    }
    for (ObjectiveProgress* objective : group->ProgressObjects) {
        if (objective->ObjectiveUid == uid && objective->State == ObjectiveState::Complete) {
            const int64_t claimedAt = game.ServerNow();
            Service::ObjectiveManager->Claim(objective);
            game.Advance(2s);
            game.SyncWithServer();
            return Concat(uid, " of ", planet, ", ", end - claimedAt, " s before the end");
        }
    }
    Note(Concat("  to claim ", uid, " of ", planet, ": no longer complete at the return"));
    return {};
}

}  // namespace kelvos::holdings
