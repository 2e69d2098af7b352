/*
 * Holds the rules by which each type of campaign mission starts, counts and ends. The factory
 * picks a processor by mission type, and the conductor then calls Start or Resume on it. Attack,
 * defence and player battles end in the shared OnBattleEnded, which completes a won mission and
 * asks for the success or failure story, while the goal-counting processors create conditions that
 * report back through ChildSatisfied. Where an intro plays, battle or input is held until
 * OnIntroHookComplete; where none does, the processor goes on at once. Flags, timers and observers
 * must be cleared on cancel or completion, because callbacks from loading, the server and events
 * can arrive later.
 */
#include "game/story/missions/MissionProcessors.h"

#include <array>

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "game/combat/conditions/ConditionFactory.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/MissionCommands.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/story/CampaignController.h"
#include "game/story/missions/MissionConductor.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/input/UserInputInhibitor.h"

namespace kelvos {

namespace {

bool IsInHomeState() {
    return Service::GameStateMachine->IsIn<HomeState>();
}

// The home state begins as the way out of a battle or the war board ends, before the base is back on the board; the
// base is there once no change of world is under way.
bool IsHomeWithTheBase() {
    // Without a transitioner, or with no current transition, nothing is moving and the game state
    // alone decides.
    const AbstractTransition* transition =
        Service::WorldTransitioner ? Service::WorldTransitioner->GetCurrentTransition() : nullptr;
    return IsInHomeState() && !(transition && transition->IsTransitioning());
}

// What tells that the player has come home with his base, whichever way he came: a move to another planet enters the
// home state as its change of world begins, and that change ends without a word, so its arrival tells it.
constexpr std::array HOME_ARRIVALS = {EventId::GameStateChanged, EventId::WorldInTransitionComplete,
                                      EventId::HomeStateTransitionComplete, EventId::PlanetRelocate};

}  // namespace

AbstractMissionProcessor::AbstractMissionProcessor(MissionConductor* parent) : parent(parent) {}

CampaignMissionVO* AbstractMissionProcessor::Mission() const {
    return parent->MissionVO;
}

// Reached when a mission's type has no processor of its own, since the factory then hands out this
// base class. The mission does nothing more than log the error.
void AbstractMissionProcessor::Start() {
    Service::Logger->Error(
        Format("The mission processor for mission {0} does not have a Start() method defined.", Mission()->Uid()));
}

void AbstractMissionProcessor::Resume() {
    Service::Logger->Error(
        Format("The mission processor for mission {0} does not have a Resume() method defined.", Mission()->Uid()));
}

// Stops the simulation and the player's input together; ResumeBattle must follow, or both stay
// off.
void AbstractMissionProcessor::PauseBattle() {
    Service::SimTimeEngine->ScaleTime(0);
    Service::UserInputInhibitor->DenyAll();
}

void AbstractMissionProcessor::ResumeBattle() {
    Service::SimTimeEngine->ScaleTime(1);
    Service::UserInputInhibitor->AllowAll();
}

void AbstractMissionProcessor::ShowGoalAfterDelay() {
    // A pending timer is killed first, so that at most one is running and goalTimer names it.
    StopShowingGoal();
    goalTimer =
        Service::ViewTimerManager->CreateViewTimer(GOAL_DELAY, false, Bind(this, &AbstractMissionProcessor::ShowGoal));
}

void AbstractMissionProcessor::StopShowingGoal() {
    if (goalTimer != 0) {
        Service::ViewTimerManager->KillViewTimer(std::exchange(goalTimer, 0));
    }
}

void AbstractMissionProcessor::ShowGoal(uint32_t, const Cookie&) {
    // The one-shot timer has fired, so its id is cleared before StopShowingGoal could try to kill
    // it. A mission without a goal text shows nothing.
    goalTimer = 0;
    if (const std::string goal = LangUtils::GetMissionGoal(Mission()); !goal.empty()) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(goal, GOAL_DURATION, GOAL_FADE);
    }
}

// Closes the planet screen before leaving the galaxy, so that it does not stay open over the base.
// With no screen open the cast gives null and that step is skipped.
void AbstractMissionProcessor::LeaveMap() {
    ScreenBase* top = Service::ScreenController->GetHighestLevelScreen<ScreenBase>();
    if (auto* planetScreen = dynamic_cast<PlanetDetailsScreen*>(top)) {
        planetScreen->Close({});
    }
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        Service::GalaxyViewController->GoToHome();
    }
}

void AbstractMissionProcessor::OnBattleEnded() {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    bool storyPlays = false;
    // A missing battle is handled as a loss, so the failure story is asked for and no stars are
    // paid.
    if (battle && battle->Won) {
        parent->CompleteMission(battle->EarnedStars);
        storyPlays = parent->OnSuccessHook();
    } else {
        storyPlays = parent->OnFailureHook();
    }
    // Pauses only if a story was scheduled. Without one, no callback would come to end the pause.
    if (storyPlays) {
        PauseBattle();
    }
}

// Attacks.

void OffensiveCombatMissionProcessor::Start() {
    // A mission that is not a grind has its battle in its own record. A grind mission first asks
    // the server which battle to use and loads when the answer comes.
    CampaignMissionVO* mission = Mission();
    if (!mission->Grind()) {
        data = BattleInitializationData::CreateFromCampaignMissionVO(mission->Uid());
        LoadBattle();
        return;
    }
    auto* command = New<GetMissionMapCommand>(New<MissionIdRequest>(mission->Uid()));
    command->AddSuccessCallback(Bind(this, &OffensiveCombatMissionProcessor::OnMissionMap));
    Service::ServerAPI->Sync(command);
}

void OffensiveCombatMissionProcessor::OnMissionMap(GetMissionMapResponse* response, const Cookie&) {
    // The answer can arrive after a cancel, and loading then would throw the player into a battle
    // that he has left.
    if (cancelled) {
        return;
    }
    data = BattleInitializationData::CreateFromCampaignMissionAndBattle(Mission()->Uid(), response->BattleUid);
    LoadBattle();
}

void OffensiveCombatMissionProcessor::LoadBattle() {
    // Returns before anything is observed, so a mission without battle data leaves no observers
    // behind.
    if (!data) {
        Service::Logger->Error(Format("Mission {0} has no battle to fight", Mission()->Uid()));
        return;
    }
    BattleStartState::GoToBattleStartState(data, Bind(this, &OffensiveCombatMissionProcessor::OnWorldLoaded));
}

void OffensiveCombatMissionProcessor::OnWorldLoaded() {
    if (cancelled) {
        return;
    }
    // Observing starts once the world is loaded. The flag also tells OnCancel that there is a
    // battle to cancel.
    observing = true;
    Service::EventManager->RegisterObserver(this, {EventId::BattleEndFullyProcessed, EventId::GameStateChanged});
    if (parent->OnIntroHook()) {
        PauseBattle();
    } else {
        Begin();
    }
}

void OffensiveCombatMissionProcessor::OnIntroHookComplete() {
    ResumeBattle();
    Begin();
}

// Runs after the intro, or at once if there is none, so listeners of MissionStarted do not hear it
// while the story plays.
void OffensiveCombatMissionProcessor::Begin() {
    ShowGoalAfterDelay();
    Service::EventManager->SendEvent(EventId::MissionStarted);
}

void OffensiveCombatMissionProcessor::StopObserving() {
    observing = false;
    Service::EventManager->UnregisterObserver(this, {EventId::BattleEndFullyProcessed, EventId::GameStateChanged});
}

EatResponse OffensiveCombatMissionProcessor::OnEvent(EventId id, const Cookie&) {
    // Reaching home while still observing means that the battle was left before its end, which
    // cancels the mission.
    if (id == EventId::GameStateChanged && IsInHomeState()) {
        parent->CancelMission();
    } else if (id == EventId::BattleEndFullyProcessed) {
        // Stops first, so that the return home after a finished battle is not taken for a cancel.
        StopObserving();
        // Loot is recorded and sent before OnBattleEnded, which may complete the mission. Progress
        // is sent only when the update reports true.
        if (Service::CurrentPlayer->CampaignProgress->UpdateMissionLoot(
                Mission()->Uid(), Service::CombatController->GetCurrentBattle())) {
            Service::CampaignController->SendMissionProgress(Mission());
        }
        OnBattleEnded();
    }
    return EatResponse::NotEaten;
}

// Once its battle is over, the next battle may be another mission's, which a cancel would end.
void OffensiveCombatMissionProcessor::OnCancel() {
    cancelled = true;
    StopShowingGoal();
    // Read before StopObserving, which resets the flag; read afterwards it would be false and the
    // battle would not be cancelled.
    const bool battleRuns = observing;
    StopObserving();
    if (battleRuns) {
        Service::CombatController->CancelBattle();
    }
}

// Defences.

void DefensiveCombatMissionProcessor::Start() {
    LeaveMap();
    // Passes no callback for the loaded world. The defence goes on through garbage collection and
    // preloading instead, and reaches the intro from OnPreloaded.
    BattleStartState::GoToBattleStartState(BattleInitializationData::CreateFromDefensiveCampaignMissionVO(Mission()),
                                           nullptr);
    // Observing starts before loading is done, earlier than for an attack, so going home during
    // the preload cancels the mission as well.
    observing = true;
    Service::EventManager->RegisterObserver(this, {EventId::BattleEndFullyProcessed, EventId::GameStateChanged});
    Service::Engine->ForceGarbageCollection(Bind(this, &DefensiveCombatMissionProcessor::OnGarbageCollected));
}

void DefensiveCombatMissionProcessor::OnGarbageCollected() {
    if (cancelled) {
        return;
    }
    // If the game is no longer in the start state there is nothing to preload through, and the
    // mission goes straight on.
    if (BattleStartState* state = Service::GameStateMachine->CurrentStateAs<BattleStartState>()) {
        state->PreloadBattleData(Bind(this, &DefensiveCombatMissionProcessor::OnPreloaded));
    } else {
        OnPreloaded();
    }
}

void DefensiveCombatMissionProcessor::OnPreloaded() {
    // Both loading callbacks check this flag, because a cancel can come between any two of the
    // steps.
    if (cancelled) {
        return;
    }
    if (parent->OnIntroHook()) {
        PauseBattle();
    } else {
        Begin();
    }
}

void DefensiveCombatMissionProcessor::OnIntroHookComplete() {
    ResumeBattle();
    Begin();
}

void DefensiveCombatMissionProcessor::Begin() {
    // The defence is started here and not in Start, so that it waits for the intro to end.
    Service::DefensiveController->StartDefenseMission(Mission());
    ShowGoalAfterDelay();
}

void DefensiveCombatMissionProcessor::StopObserving() {
    observing = false;
    Service::EventManager->UnregisterObserver(this, {EventId::BattleEndFullyProcessed, EventId::GameStateChanged});
}

EatResponse DefensiveCombatMissionProcessor::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::GameStateChanged && IsInHomeState()) {
        parent->CancelMission();
    } else if (id == EventId::BattleEndFullyProcessed) {
        StopObserving();
        OnBattleEnded();
    }
    return EatResponse::NotEaten;
}

void DefensiveCombatMissionProcessor::OnCancel() {
    cancelled = true;
    StopShowingGoal();
    const bool battleRuns = observing;
    StopObserving();
    if (battleRuns) {
        Service::CombatController->CancelBattle();
        // A running defence has an encounter besides its battle, and a cancel must end both.
        Service::DefensiveController->EndEncounter();
    }
}

// Goals in the player's own base.

void OwnMissionProcessor::Start() {
    LeaveMap();
    if (parent->OnIntroHook()) {
        // Only input is held during the intro, as there is no battle whose time would have to
        // stop.
        Service::UserInputInhibitor->DenyAll();
    } else {
        Count();
    }
}

void OwnMissionProcessor::OnIntroHookComplete() {
    Service::UserInputInhibitor->AllowAll();
    Count();
}

void OwnMissionProcessor::Count() {
    successes.clear();
    const auto& records = Mission()->Conditions();
    // The total is set before any condition starts, because a condition can be met inside its own
    // Start. Were the total still 0, the first of three would already win the mission.
    conditionCount = static_cast<int32_t>(records.size());
    conditions.clear();
    for (ConditionVO* record : records) {
        const Ref condition = ConditionFactory::GenerateCondition(record, this);
        // Stored before it is started, so that Destroy can reach it if its start completes the
        // mission.
        conditions.push_back(condition);
        condition->Start();
    }
}

void OwnMissionProcessor::ChildSatisfied(AbstractCondition* child) {
    // The same condition may report twice, and it is matched by object. With three conditions, the
    // reports A, A, B, C give sizes of 1, 1, 2 and 3, and the mission is won on C.
    if (std::ranges::any_of(successes, [child](const Ref<AbstractCondition>& met) { return met.Get() == child; })) {
        return;
    }
    successes.emplace_back(child);
    if (static_cast<int32_t>(successes.size()) >= conditionCount) {
        // The Ref keeps the conductor alive through both calls, since completing the mission can
        // lead others to let go of it. No battle sets the stars here, so the number is fixed at 3.
        const Ref<MissionConductor> conductor = parent.Get();
        conductor->CompleteMission(3);
        conductor->OnSuccessHook();
    }
}

void OwnMissionProcessor::Destroy() {
    successes.clear();
    // The list is emptied before the conditions are destroyed, so a call that comes back in
    // meanwhile finds nothing left to destroy.
    for (AbstractCondition* condition : std::exchange(conditions, {})) {
        condition->Destroy();
    }
}

// Events of several counted goals.

MultiCombatEventMissionProcessor::MultiCombatEventMissionProcessor(MissionConductor* parent)
    : AbstractMissionProcessor(parent) {
    // Gives each condition a starting count of 0, which Resume overwrites with saved values and
    // Count hands on to the conditions.
    for (const ConditionVO* record : Mission()->Conditions()) {
        startingValues[record->Uid()] = 0;
    }
}

void MultiCombatEventMissionProcessor::Start() {
    if (parent->OnIntroHook()) {
        Service::UserInputInhibitor->DenyAll();
    } else {
        Count();
    }
}

void MultiCombatEventMissionProcessor::OnIntroHookComplete() {
    Service::UserInputInhibitor->AllowAll();
    Count();
}

void MultiCombatEventMissionProcessor::Resume() {
    // Without saved counters the zeros from the constructor stand. With a saved value of 4 for one
    // condition, that one begins at 4 and the rest at 0.
    if (const OrderedMap<std::string, int32_t>* counters = parent->GetCounters()) {
        for (const auto& [uid, value] : *counters) {
            startingValues[uid] = value;
        }
    }
    Count();
}

void MultiCombatEventMissionProcessor::Count() {
    conditions.clear();
    const auto& records = Mission()->Conditions();
    conditionCount = static_cast<int32_t>(records.size());
    for (ConditionVO* record : records) {
        const int32_t* start = Find(startingValues, record->Uid());
        // The condition starts from its saved count. A uid without an entry falls back to 0.
        const Ref condition = ConditionFactory::GenerateCondition(record, this, start ? *start : 0);
        conditions.push_back(condition);
        condition->Start();
        // A goal that its saved count has met already is not counted again, so it is told here.
        if (condition->IsConditionSatisfied() && !Contains(successes, record->Uid())) {
            ChildSatisfied(condition);
        }
    }
}

void MultiCombatEventMissionProcessor::ChildUpdated(AbstractCondition* child, int32_t delta) {
    // Passes on the change and not the total, under the condition's uid, which is also the key
    // that Resume and Count use.
    parent->UpdateCounter(child->GetConditionVo()->Uid(), delta);
}

void MultiCombatEventMissionProcessor::ChildSatisfied(AbstractCondition* child) {
    const std::string& uid = child->GetConditionVo()->Uid();
    // Matches by uid rather than by object, so a condition that is told both by itself and by
    // Count is counted once.
    if (!Contains(successes, uid)) {
        successes.push_back(uid);
    }
    if (static_cast<int32_t>(successes.size()) < conditionCount) {
        return;
    }
    // Its reward is paid at once, after what has come due in the base, so it waits for the base.
    if (IsHomeWithTheBase()) {
        Succeed();
    } else {
        // The mission is already decided here, and the observers only delay its completion. They
        // stay until OnEvent finds the player at home or Destroy removes them.
        for (const EventId id : HOME_ARRIVALS) {
            Service::EventManager->RegisterObserver(this, id);
        }
    }
}

void MultiCombatEventMissionProcessor::Succeed() {
    // Held by a Ref because CompleteMission destroys this processor's conditions and can make
    // others release the conductor before the call returns.
    const Ref<MissionConductor> conductor = parent.Get();
    conductor->OnSuccessHook();
    conductor->CompleteMission(3);
}

// The event's id does not matter, since the state is checked anew each time. An arrival that comes
// before the base is there changes nothing, and a later one settles it.
EatResponse MultiCombatEventMissionProcessor::OnEvent(EventId, const Cookie&) {
    if (IsHomeWithTheBase()) {
        // Stops before succeeding, so that an event sent off by the win cannot win the mission a
        // second time.
        StopWaitingForHome();
        Succeed();
    }
    return EatResponse::NotEaten;
}

void MultiCombatEventMissionProcessor::StopWaitingForHome() {
    for (const EventId id : HOME_ARRIVALS) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

void MultiCombatEventMissionProcessor::Destroy() {
    // Needed as well as the conditions' end, or a later arrival at home would still call Succeed.
    StopWaitingForHome();
    for (AbstractCondition* condition : std::exchange(conditions, {})) {
        condition->Destroy();
    }
}

// Stars against other players.

PvpStarsMissionProcessor::PvpStarsMissionProcessor(MissionConductor* parent)
    : AbstractMissionProcessor(parent), eventManager(Service::EventManager.Get()) {}

void PvpStarsMissionProcessor::Start() {
    if (parent->OnIntroHook()) {
        Service::UserInputInhibitor->DenyAll();
    }
    // Registered even while the intro plays; only input is held back until the story ends.
    eventManager->RegisterObserver(this, EventId::PvpBattleStarting);
}

void PvpStarsMissionProcessor::OnIntroHookComplete() {
    Service::UserInputInhibitor->AllowAll();
}

void PvpStarsMissionProcessor::Resume() {
    eventManager->RegisterObserver(this, EventId::PvpBattleStarting);
}

EatResponse PvpStarsMissionProcessor::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::PvpBattleStarting) {
        // The end of a battle is observed only from the start of a player battle, so the end of
        // some other kind of battle is not taken for this mission's result.
        eventManager->RegisterObserver(this, EventId::BattleEndFullyProcessed);
        // Marks the current battle with this mission, so it must happen while that battle is the
        // current one.
        Service::CombatController->GetCurrentBattle()->PvpMissionUid = Mission()->Uid();
    } else if (id == EventId::BattleEndFullyProcessed) {
        // The observer for battle starts stays on, so after a loss the next player battle counts
        // as a new attempt. After a win, CompleteMission calls Destroy, which removes it.
        eventManager->UnregisterObserver(this, EventId::BattleEndFullyProcessed);
        OnBattleEnded();
    }
    return EatResponse::NotEaten;
}

void PvpStarsMissionProcessor::Destroy() {
    eventManager->UnregisterObserver(this, {EventId::PvpBattleStarting, EventId::BattleEndFullyProcessed});
}

// The processor comes back unstarted, and the conductor decides between Start and Resume. Raid
// defences share the processor of ordinary defences, and an unlisted type gets the base class,
// which logs errors.
AbstractMissionProcessor* MissionProcessorFactory::CreateProcessor(MissionConductor* conductor, CampaignMissionVO* vo) {
    switch (vo->MissionType()) {
        case MissionType::Attack:
            return New<OffensiveCombatMissionProcessor>(conductor);
        case MissionType::Defend:
        case MissionType::RaidDefend:
            return New<DefensiveCombatMissionProcessor>(conductor);
        case MissionType::Own:
            return New<OwnMissionProcessor>(conductor);
        case MissionType::Event:
            return New<MultiCombatEventMissionProcessor>(conductor);
        case MissionType::Pvp:
            return New<PvpStarsMissionProcessor>(conductor);
        default:
            return New<AbstractMissionProcessor>(conductor);
    }
}

}  // namespace kelvos
