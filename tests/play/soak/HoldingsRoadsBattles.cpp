#include "game/battle/BattleController.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/core/entities/Entity.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/TournamentController.h"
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
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/screens/StoreScreen.h"
#include "game/story/CampaignController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/battle/BattleLogScreen.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "support/MissionBattles.h"

namespace kelvos::holdings {

namespace {

// From the moment the battle begins to end: its cards and its confirmations go.
bool BattleHasEnded() {
    return Service::CombatController->BattleEndProcessing ||
           !(Service::GameStateMachine->IsIn<BattleStartState>() || Service::GameStateMachine->IsIn<BattlePlayState>());
}

}  // namespace

// Lands a few of the army's troops at the edge of the map, if it has any.
void HoldingsWalk::DeploySome(const std::string& kind) {
    std::vector<std::string> units;
    for (const InventoryStorage* storage : {Player().Inventory->Troop.Get(), Player().Inventory->SpecialAttack.Get()}) {
        for (const std::string& uid : storage->GetItemKeys()) {
            if (storage->GetItemAmount(uid) > 0) {
                units.push_back(uid);
            }
        }
    }
    std::ranges::shuffle(units, random);
    // A drop ship puts down more troops at once than any card: a player who has one calls it first, unless he means
    // to send in another kind.
    const auto first = std::ranges::find_if(
        units, [&](const std::string& uid) { return kind.empty() ? Text::Contains(uid, "Dropship") : uid == kind; });
    if (first != units.end()) {
        std::rotate(units.begin(), first, std::next(first));
        ++tally[kind.empty() ? "call a drop ship first" : "send in the kind that waits for room"];
    }
    for (const std::string& uid : units) {
        const std::string card = Concat("CheckboxTroop (", uid, ")");
        if (!game.CanTap(card)) {
            continue;
        }
        // A battle that ends as the card is touched takes the cards down with it.
        if (!game.TapUnless(card, [] { return BattleHasEnded(); })) {
            return;
        }
        for (int32_t unit = 0; unit < 1 + Roll(4); ++unit) {
            game.TapCell(static_cast<float>(Roll(8) - 4), -21);
        }
        return;
    }
}

// The battle's end button, and the confirmation that it asks for. A battle that ends on its own while the
// confirmation slides in takes it down with it.
void HoldingsWalk::CallTheBattlesEnd() {
    game.Tap("ButtonEndBattle");
    game.TapUnless("BtnPrimary", [] { return BattleHasEnded(); });
}

void HoldingsWalk::FinishTheBattle() {
    // A crate that the battle won is celebrated over it, and taken as a player takes it.
    const auto celebrated = [] {
        const std::vector<UXElement*> screens = Service::ScreenController->ScreensFromTop();
        return !screens.empty() && screens.front()->RootName() == "gui_supply_crate_celebration";
    };
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction") || celebrated(); }, "the battle's result", 600s);
    for (int32_t tap = 0; tap < 20 && celebrated(); ++tap) {
        game.Advance(2s);
        if (celebrated()) {
            game.Tap(game.CanTap("BtnPrimary") ? "BtnPrimary" : "BtnCloseFullScreen");
        }
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction") || celebrated(); }, "the battle's result", 600s);
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 60s);
    game.Advance(1s);
    // The game hands over what came due in the battle only once it is home again, which a look at the battle's end
    // cannot foresee: the game is closed there only while nothing is due.
    if (SoonestJobEnd() > 60 && RestartWithAScreenUp("a battle's end")) {
        TakeCardsOfTwoLevels();
        return;
    }
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    TakeCardsOfTwoLevels();
}

// The chapter's defences, as the planet screen starts them; the champion and the army stand with the base.
std::string HoldingsWalk::DefendAgainstAMission() {
    std::vector<CampaignMissionVO*> defences;
    for (const std::string& uid : {MissionBattles::Frontier(4), MissionBattles::Frontier(8)}) {
        CampaignMissionVO* mission = Get<CampaignMissionVO>(uid);
        if (mission && !Player().CampaignProgress->IsMissionLocked(mission)) {
            defences.push_back(mission);
        }
    }
    if (defences.empty()) {
        return {};
    }
    CampaignMissionVO* mission = OneOf(defences);
    // Named before the battle, whose end may restart the game and with it its records.
    const std::string uid = mission->Uid();
    const DefenceWatch watch;
    Service::CampaignController->StartMission(mission);
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    if (Roll(2) == 0) {
        game.Advance(3s);
        DeploySome();
    }
    FinishTheBattle();
    return uid + watch.Losses();
}

// The raid that the scout tower announces, from its briefing; the player waits for the night's raid if it is
// not yet due.
std::string HoldingsWalk::DefendAgainstARaid() {
    RaidDefenseController& raids = *Service::RaidDefenseController;
    // Now and then he waits for the next raid, and always while he has defended none yet in a walk that is to take
    // every road. A brief walk does not wait on every draw: hours of play are many frames, and slow under the
    // sanitizers.
    if (const uint32_t wait = raids.GetSecondsTillNextRaid();
        !raids.IsRaidAvailable() && wait > 0 &&
        (Roll(2) == 0 || (!tally.contains("defend against a raid") && walkLength >= EVERY_ROAD_WITHIN))) {
        game.Advance(std::chrono::seconds(wait + 5));
        game.SyncWithServer();
        // What came up meanwhile, such as a new tournament's screen, is closed first.
        DismissScreens();
    }
    if (!raids.IsRaidAvailable()) {
        return {};
    }
    const DefenceWatch watch;
    // Selected as a tap selects it, where the camera that the base's editor left may show it under the HUD.
    SelectBuilding(KeyOfType(SCOUT_TOWER));
    game.Tap("ButtonContext (ButtonContextParent_RaidBriefing)");
    game.Tap("ButtonTwoOptionRightNR");
    game.Tap("BtnPrimary_2option");
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the raiders", 90s);
    if (Roll(2) == 0) {
        game.Advance(3s);
        DeploySome();
    }
    // The squad's troops go out at the player's word, or when the raiders come near the squad building.
    if (const std::string card = "CheckboxTroop (squadTroops)"; Roll(2) == 0 && game.CanTap(card)) {
        game.Tap(card);
        game.TapCell(static_cast<float>(Roll(8) - 4), -21);
    }
    FinishTheBattle();
    return Player().CurrentRaidId + watch.Losses();
}

bool HoldingsWalk::HasTroops() const {
    const InventoryStorage& troops = *Player().Inventory->Troop;
    const std::vector<std::string> uids = troops.GetItemKeys();
    return std::ranges::any_of(uids, [&](const std::string& uid) { return troops.GetItemAmount(uid) > 0; });
}

// A player without troops trains some at the barracks and finishes their training with crystals, as its screen
// offers; answers whether he has troops now.
bool HoldingsWalk::ArmUp(const std::string& purpose) {
    if (HasTroops()) {
        return true;
    }
    const std::string trained =
        Service::ISupportController->HasTroopContractForBuilding(BARRACKS) ? std::string() : Train();
    if (!Service::ISupportController->HasTroopContractForBuilding(BARRACKS)) {
        return false;
    }
    Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(BARRACKS));
    game.SyncWithServer();
    Note(Concat("  to ", purpose, ": ", trained.empty() ? "" : Concat("train ", trained, ", "), "finish the training"));
    return HasTroops();
}

// A drop ship lands more troops at once than any card: a player whose planet has its landing objective open and who
// has none trains one at the fleet command before he attacks, and finishes it with crystals as its screen offers.
void HoldingsWalk::ReadyADropShip() {
    const auto group = Player().Objectives.find(Player().PlanetId());
    if (group == Player().Objectives.end() ||
        std::ranges::none_of(group->second->ProgressObjects, [](const ObjectiveProgress* objective) {
            return objective->State == ObjectiveState::Active && objective->VO() &&
                   objective->VO()->ObjectiveType() == GoalType::DeployTroop;
        })) {
        return;
    }
    const InventoryStorage& starships = *Player().Inventory->SpecialAttack;
    const std::vector<std::string> uids = starships.GetItemKeys();
    if (std::ranges::any_of(uids, [&](const std::string& uid) {
            return Text::Contains(uid, "Dropship") && starships.GetItemAmount(uid) > 0;
        })) {
        return;
    }
    const std::string trained = TrainStarships("empireDropship");
    if (trained.empty()) {
        return;
    }
    Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(KeyOfType(FLEET)));
    game.SyncWithServer();
    Note(Concat("  for the landing objective: train ", trained, ", finish the training"));
    ++tally["ready a drop ship for the landing objective"];
}

// Lands troops at the edge of the map until some are out; answers whether the battle is under way. When nothing
// could land, the battle is given up as a player gives it up, and he is home again.
bool HoldingsWalk::LandTroops() {
    // The headquarters' celebration takes the player home from the galaxy, and his search with it: he closes it,
    // and no battle comes.
    const auto broughtHome = [this] {
        return searchedFromTheGalaxy && Service::GameStateMachine->IsIn<HomeState>() &&
               !Service::WorldTransitioner->IsTransitioning();
    };
    game.WaitUntil([&] { return Service::GameStateMachine->IsIn<BattleStartState>() || broughtHome(); },
                   "the battle or home", 90s);
    if (broughtHome()) {
        DismissScreens();
        return false;
    }
    game.WaitForState<BattleStartState>(90s);
    game.Advance(2s);
    for (int32_t attempt = 0; attempt < 3 && Service::GameStateMachine->IsIn<BattleStartState>(); ++attempt) {
        DeploySome();
        game.Advance(1s);
    }
    if (!Service::GameStateMachine->IsIn<BattleStartState>()) {
        return true;
    }
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
    TakeCardsOfTwoLevels();
    return false;
}

// Lands troops and waits for the end, which comes at the first star while the chapter's mission awaits it.
void HoldingsWalk::FightTheBattle() {
    if (LandTroops() && !FightForTheMissionsFirstStar()) {
        FinishTheBattle();
    }
}

// A search costs credits; the player pays crystals for what he lacks, as the screen offers.
void HoldingsWalk::PayForTheSearch(bool fromTheGalaxy) {
    searchedFromTheGalaxy = fromTheGalaxy;
    game.Advance(1s);
    if (game.CanTap("BtnPay")) {
        game.Tap("BtnPay");
    }
}

bool HoldingsWalk::IsTheConflictLive() {
    return Service::TournamentController->IsThisTournamentLive(
        Service::TournamentController->CurrentPlanetActiveTournament.Get());
}

// A conflict of the planet that went live while the battle ran holds no record of the player, who entered none at
// the search; the battle's end says so once and goes on.
void HoldingsWalk::TakeAConflictBegunInTheBattle(bool liveAtTheSearch) {
    if (!liveAtTheSearch && IsTheConflictLive()) {
        game.Log().Take("Conflict is live but we are missing progress for it");
    }
}

std::string HoldingsWalk::AttackAnotherPlayer() {
    if (!HasTroops()) {
        return {};
    }
    // Now and then with a queue that comes due between the search and the attack's start; a walk that is to take every
    // road does so until it has.
    if (Roll(4) == 0 || (walkLength >= EVERY_ROAD_WITHIN && (!tally.contains(QUEUE_INTO_AN_ATTACKS_START) ||
                                                             !tally.contains(QUEUE_BEHIND_AN_UPGRADE_INTO_A_START)))) {
        if (std::string done = QueueIntoAnAttacksStart(); !done.empty()) {
            return done;
        }
    }
    ReadyADropShip();
    const bool live = IsTheConflictLive();
    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    PayForTheSearch(true);
    FightTheBattle();
    TakeAConflictBegunInTheBattle(live);
    const std::vector<Ref<BattleEntry>>& log = Player().BattleHistory->GetBattleHistory();
    return log.empty() ? std::string("given up") : Concat("against ", log.back()->DefenderID());
}

// The army holds all but the room of one rifleman, and the barracks queues riflemen behind it that come due between
// the search and the attack's start: at the start's look the first takes the last room and the second finds none,
// and the queue stands still from the second until the battle's end, which the look after it holds against the server
// at once, by a restart, while the queue runs. Now and then the barracks' upgrade goes in front of the queue, ending
// after the search and before the start, which the game hands over only once it is home: a walk that is to take every
// road does so until it has. Answers what the barracks held back.
TroopTypeVO* HoldingsWalk::RiflemenUpToTheRoomOf(int32_t left) {
    TroopTypeVO* rifleman =
        Get<TroopTypeVO>(Concat("empireRifleman", Player().UnlockedLevels->Troops->GetLevel("empireRifleman")));
    if (!rifleman || rifleman->Size() != 1 || Service::ISupportController->FindBuildingContract(BARRACKS)) {
        return nullptr;
    }
    const auto queued = [] { return Service::ISupportController->FindAllTroopContractsForBuilding(BARRACKS); };
    if (!queued().empty()) {
        Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(BARRACKS));
        TakeBackWhatHasNoRoom(BARRACKS);
        game.SyncWithServer();
    }
    const InventoryStorage& army = *Player().Inventory->Troop;
    const auto room = [&] { return army.GetTotalStorageCapacity() - army.GetTotalStorageAmount(); };
    // A full army makes room as its screen sends units home.
    for (int32_t sent = 0; sent < 20 && room() < left; ++sent) {
        const std::vector<std::string> held = army.GetItemKeys();
        const auto unit =
            std::ranges::find_if(held, [&](const std::string& uid) { return army.GetItemAmount(uid) > 0; });
        if (unit == held.end()) {
            return nullptr;
        }
        GameUtils::RemoveDeployables({{*unit, -1}});
        game.SyncWithServer();
    }
    for (int32_t round = 0; round < 10 && room() > left; ++round) {
        for (int32_t more = room() - left;
             more > 0 && ContractUtils::HasCapacityForTroop(Entity(BARRACKS), rifleman->Size()) &&
             rifleman->Credits() <= Player().CurrentCreditsAmount();
             --more) {
            Service::ISupportController->StartTroopTrainContract(rifleman, Entity(BARRACKS));
        }
        Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(BARRACKS));
        game.SyncWithServer();
    }
    return room() == left && queued().empty() ? rifleman : nullptr;
}

std::string HoldingsWalk::QueueIntoAnAttacksStart() {
    // Up to the last room.
    TroopTypeVO* rifleman = RiflemenUpToTheRoomOf(1);
    if (!rifleman) {
        return {};
    }
    const auto queued = [] { return Service::ISupportController->FindAllTroopContractsForBuilding(BARRACKS); };
    const bool upgradeDue = walkLength >= EVERY_ROAD_WITHIN && !tally.contains(QUEUE_BEHIND_AN_UPGRADE_INTO_A_START);
    const bool plainDue = walkLength >= EVERY_ROAD_WITHIN && !tally.contains(QUEUE_INTO_AN_ATTACKS_START);
    const BuildingTypeVO& barracks = game.Building(BARRACKS);
    BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(barracks.BuildingID(), barracks.Lvl() + 1));
    bool behindAnUpgrade = (upgradeDue || (!plainDue && Roll(2) == 0)) && UpgradeStartsAtOnce(next) &&
                           next->Credits() + rifleman->Credits() * 4 <= Player().CurrentCreditsAmount();
    // Behind an upgrade, as many as the queue holds, so that the queue still waits for room at the look after the
    // battle, where the time that it stood still shows.
    for (int32_t unit = 0;
         unit < (behindAnUpgrade ? 40 : 4) && ContractUtils::HasCapacityForTroop(Entity(BARRACKS), rifleman->Size()) &&
         rifleman->Credits() + (behindAnUpgrade ? next->Credits() : 0) <= Player().CurrentCreditsAmount();
         ++unit) {
        Service::ISupportController->StartTroopTrainContract(rifleman, Entity(BARRACKS));
    }
    if (queued().size() < 2) {
        return {};
    }
    // The content's records are read again at the restart.
    const std::string upgradedTo = next ? next->Uid() : std::string();
    if (behindAnUpgrade) {
        // As the barracks' info screen starts it, which the queue's spending has left as it was.
        if (UpgradeStartsAtOnce(next)) {
            Service::ISupportController->StartBuildingUpgrade(next, Entity(BARRACKS), false);
        }
        behindAnUpgrade = Service::ISupportController->FindBuildingContract(BARRACKS) != nullptr;
    }
    const uint32_t secondDue = queued()[1]->ContractTO->EndTime;
    game.SyncWithServer();
    ReadyADropShip();
    // The player searches in the upgrade's last seconds.
    if (const Contract* upgrade = Service::ISupportController->FindBuildingContract(BARRACKS); upgrade) {
        if (const int32_t wait = upgrade->GetRemainingTimeForSim() - 5; wait > 0) {
            game.Advance(std::chrono::seconds(wait));
        }
    }
    const bool live = IsTheConflictLive();
    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    PayForTheSearch(true);
    // The player looks at his opponent's base until the second unit is due, and then lands his troops.
    game.WaitUntil(
        [] {
            return Service::GameStateMachine->IsIn<BattleStartState>() ||
                   (Service::GameStateMachine->IsIn<HomeState>() && !Service::WorldTransitioner->IsTransitioning());
        },
        "the battle or home", 90s);
    if (const int32_t wait = GameUtils::GetTimeDifferenceSafe(secondDue, ServerTime::Time()) + 1;
        wait > 0 && Service::GameStateMachine->IsIn<BattleStartState>()) {
        game.Advance(std::chrono::seconds(wait));
    }
    if (!LandTroops()) {
        TakeAConflictBegunInTheBattle(live);
        return "given up, nothing landed";
    }
    // What the start's look did: the first unit took the last room, and the barracks stands still behind it, with the
    // upgrade ended ahead of them.
    const std::vector<Contract*> held = queued();
    const Contract* upgrade = Service::ISupportController->FindBuildingContract(BARRACKS);
    const bool tookTheLastRoom = Service::ISupportController->IsBuildingFrozen(BARRACKS) && held.size() >= 2 &&
                                 held[0]->DoNotShiftTimesForUnfreeze && !held[1]->DoNotShiftTimesForUnfreeze &&
                                 (!behindAnUpgrade || (upgrade && upgrade->DoNotShiftTimesForUnfreeze));
    if (!FightForTheMissionsFirstStar()) {
        FinishTheBattle();
    }
    TakeAConflictBegunInTheBattle(live);
    if (!tookTheLastRoom) {
        return "an attack whose start found the queue otherwise";
    }
    ++tally[behindAnUpgrade ? QUEUE_BEHIND_AN_UPGRADE_INTO_A_START : QUEUE_INTO_AN_ATTACKS_START];
    DismissScreens();
    RestartAndCompare(currentStep, Moment::Settled, {}, true);
    return Concat(CountOf(held), " riflemen queued behind the army's last room",
                  behindAnUpgrade ? Concat(" and the upgrade to ", upgradedTo, ",") : "", " into the attack's start");
}

// From the battle log, against one who attacked the player.
std::string HoldingsWalk::TakeRevenge() {
    if (!ArmUp("take revenge")) {
        return {};
    }
    ReadyADropShip();
    const bool live = IsTheConflictLive();
    const std::string button = TapARevenge();
    if (button.empty()) {
        return {};
    }
    PayForTheSearch(false);
    FightTheBattle();
    TakeAConflictBegunInTheBattle(live);
    return button;
}

// One of the defence log's revenge buttons, tapped; nothing, with the log closed again, when it offers none.
std::string HoldingsWalk::TapARevenge() {
    // The other player's game is still running a while after his attack, and the server refuses a revenge on
    // him until it has been silent long enough; the player waits as long.
    if (const int64_t wait = otherHeardAt + game.Server().InTheGameSeconds() - game.ServerNow(); wait > 0) {
        game.Advance(std::chrono::seconds(wait));
        // What ended meanwhile, such as the headquarters' upgrade, brings its celebration over the base.
        DismissScreens();
    }
    // A screen that shows itself just then, such as a mission's completion when a job ends and wins it, takes the
    // touch and the log stays shut: the player lets that screen go and touches the log's button again.
    const auto logOpen = [] { return Service::ScreenController->GetHighestLevelScreen<BattleLogScreen>() != nullptr; };
    for (int32_t touch = 0; touch < 3 && !logOpen(); ++touch) {
        game.Tap("ButtonLog");
        game.Advance(1s);
        if (!logOpen()) {
            DismissScreens();
        }
    }
    game.Tap("TabDefense");
    game.Advance(1s);
    std::vector<std::string> buttons;
    for (const std::string& name : game.TappableElements()) {
        if (name.starts_with("BtnRevenge")) {
            buttons.push_back(name);
        }
    }
    if (buttons.empty()) {
        game.Tap("BtnClose");
        game.Advance(1s);
        return {};
    }
    const std::string button = OneOf(buttons);
    game.Tap(button);
    return button;
}

// A pack of protection from the store, and then a look at an opponent, one that a search finds or one to take
// revenge on, from which the player goes home without a fight; the look gives the protection up.
std::string HoldingsWalk::BuyProtectionAndGoHomeFromAnOpponent() {
    if (!ArmUp("look at an opponent")) {
        return {};
    }
    auto* store = New<StoreScreen>();
    store->OpenStoreTab(StoreTab::Protection);
    Service::ScreenController->AddScreen(store);
    game.Advance(1s);
    // A pack that was bought cools down, its card dimmed.
    std::string bought;
    for (const int32_t pack : {1 + Roll(3), 1, 2, 3}) {
        const std::string uid = Concat(UXUtils::PROTECTION, "_", pack);
        if (!game.CanTap(UXUtils::FormatAppendedName("ButtonItemCard", uid)) ||
            game.IsShown(UXUtils::FormatAppendedName("SpriteDim", uid))) {
            continue;
        }
        game.Tap(UXUtils::FormatAppendedName("ButtonItemCard", uid));
        game.Advance(1s);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
            game.Advance(1s);
            bought = uid;
        }
        break;
    }
    CloseTheStore();
    if (bought.empty()) {
        return {};
    }
    const bool live = IsTheConflictLive();
    std::string opponent = Roll(2) == 0 ? TapARevenge() : std::string();
    if (opponent.empty()) {
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        opponent = "a search";
    }
    // The game asks whether the protection is to go, and for crystals for the credits that the search lacks.
    for (int32_t answer = 0; answer < 4 && !Service::GameStateMachine->IsIn<BattleStartState>(); ++answer) {
        game.Advance(1s);
        for (const char* button : {"BtnPrimary_2option", "BtnPay"}) {
            if (game.CanTap(button)) {
                game.Tap(button);
                break;
            }
        }
    }
    game.WaitForState<BattleStartState>(90s);
    game.Advance(2s);
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
    TakeCardsOfTwoLevels();
    TakeAConflictBegunInTheBattle(live);
    return Concat(bought, ", then home from ", opponent);
}

}  // namespace kelvos::holdings
