/*
 * Carries a campaign mission from its start to its result, between the processor that knows the
 * rules of its type and the campaign controller that keeps its progress. A processor asks for a
 * story through one of the hook methods; a view timer then builds the story's ActionChain, and the
 * StoryChainCompleted event leads back to the processor's matching callback. A hook that answers
 * false has no callback to come, so the processor must go on by itself. After a success story the
 * completion screens follow, at once at home or else when later events report the arrival there.
 * Timer ids and chains are kept per hook, and a timer id of 0 means that none is pending.
 */
#include "game/story/missions/MissionConductor.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/story/ActionChain.h"
#include "game/story/CampaignController.h"
#include "game/story/missions/MissionProcessors.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/battle/CompletionScreens.h"

namespace kelvos {

namespace {

bool IsHome() {
    return Service::GameStateMachine->IsIn<HomeState>();
}

// A hook's story, the seconds before it starts, and what is logged when it cannot be built.
struct HookData {
    // Held by reference, so a HookData is meant for use inside the call that fetched it and not
    // for keeping.
    const std::string& story;
    float delay;
    const char* invalidFormat;
};

// Takes a number because Hook is private to MissionConductor and cannot be named here. The cases
// must follow the order of that enum: Intro is 0, Success 1, Failure 2, and GoalFailure, which is
// 3, falls to the default.
HookData DataOf(const CampaignMissionVO* mission, int32_t hook) {
    switch (hook) {
        case 0:
            return {mission->IntroStory(), GameConstants::CAMPAIGN_STORY_INTRO_DELAY,
                    "Mission {0} has an invalid introStory {1}"};
        case 1:
            return {mission->SuccessStory(), GameConstants::CAMPAIGN_STORY_SUCCESS_DELAY,
                    "Mission {0} has an invalid winStory {1}"};
        case 2:
            return {mission->FailureStory(), GameConstants::CAMPAIGN_STORY_FAILURE_DELAY,
                    "Mission {0} has an invalid loseStory {1}"};
        default:
            return {mission->GoalFailureStory(), GameConstants::CAMPAIGN_STORY_GoalFailure_DELAY,
                    "Mission {0} has an invalid goalFailStory {1}"};
    }
}

}  // namespace

MissionConductor::MissionConductor(CampaignMissionVO* missionVO)
    : MissionVO(missionVO), campaignController(Service::CampaignController.Get()) {}

void MissionConductor::Start() {
    // The processor is stored before it is started, because its Start can come straight back into
    // this object: a goal that is met at once calls CompleteMission, which uses the processor
    // field.
    processor = MissionProcessorFactory::CreateProcessor(this, MissionVO);
    processor->Start();
}

// Goes through the processor's Resume instead of its Start. The event and player-battle processors
// take up their counting there without playing the intro again.
void MissionConductor::Resume() {
    processor = MissionProcessorFactory::CreateProcessor(this, MissionVO);
    processor->Resume();
}

// Returns the field itself, so a caller can assign through it, as OnHookTimer does to store or
// clear a chain.
Ref<ActionChain>& MissionConductor::ChainOf(Hook hook) {
    switch (hook) {
        case Hook::Intro:
            return introChain;
        case Hook::Success:
            return successChain;
        case Hook::Failure:
            return failureChain;
        default:
            return GoalFailureChain;
    }
}

uint32_t& MissionConductor::TimerOf(Hook hook) {
    switch (hook) {
        case Hook::Intro:
            return introTimer;
        case Hook::Success:
            return successTimer;
        case Hook::Failure:
            return failureTimer;
        default:
            return GoalFailureTimer;
    }
}

bool MissionConductor::OnIntroHook() {
    return ScheduleHook(Hook::Intro);
}

bool MissionConductor::OnSuccessHook() {
    return ScheduleHook(Hook::Success);
}

bool MissionConductor::OnFailureHook() {
    return ScheduleHook(Hook::Failure);
}

bool MissionConductor::OnGoalFailureHook() {
    return ScheduleHook(Hook::GoalFailure);
}

bool MissionConductor::ScheduleHook(Hook hook) {
    const HookData data = DataOf(MissionVO, static_cast<int32_t>(hook));
    if (data.story.empty()) {
        return false;
    }
    // The hook travels in the timer's cookie as a number, so one callback serves the four stories.
    // A negative delay is raised to 0: -2 seconds starts the story as soon as the timer can fire.
    TimerOf(hook) = Service::ViewTimerManager->CreateViewTimer(
        std::max(0.0f, data.delay), false, Bind(this, &MissionConductor::OnHookTimer), static_cast<int32_t>(hook));
    return true;
}

void MissionConductor::OnHookTimer(uint32_t, const Cookie& cookie) {
    const auto hook = static_cast<Hook>(cookie.As<int32_t>());
    const HookData data = DataOf(MissionVO, static_cast<int32_t>(hook));
    // Observing begins before the chain is built, since a story that ends during its own
    // construction sends its event then, and it would otherwise be missed.
    Service::EventManager->RegisterObserver(this, EventId::StoryChainCompleted);
    // This one-shot timer has fired, so its id is dropped and CancelMission will not try to kill
    // it.
    TimerOf(hook) = 0;

    // A story whose actions all finish at once has ended before New returns, so its end is kept
    // until the chain is known.
    startingChain = true;
    const Ref chain = New<ActionChain>(data.story);
    startingChain = false;
    ChainOf(hook) = chain;
    // The exchange leaves the member list empty for the next story, while the local copy keeps the
    // finished chains alive until the check below.
    const std::vector<Ref<ActionChain>> finished = std::exchange(finishedWhileStarting, {});

    if (!chain->Valid()) {
        Service::Logger->Error(Format(data.invalidFormat, MissionVO->Uid(), data.story));
        Service::EventManager->UnregisterObserver(this, EventId::StoryChainCompleted);
        ChainOf(hook) = nullptr;
        // An invalid story is treated as one that has ended. Without this call the processor would
        // go on waiting, with the battle paused or the input denied for a story that does not
        // play.
        RunProcessorCallback(hook);
        return;
    }
    // The list may hold chains that belong to others, so the new chain is completed here only if
    // it is among them.
    if (Contains(finished, chain)) {
        CompleteChain(chain);
    }
}

void MissionConductor::RunProcessorCallback(Hook hook) {
    switch (hook) {
        case Hook::Intro:
            processor->OnIntroHookComplete();
            break;
        case Hook::Success:
            processor->OnSuccessHookComplete();
            break;
        case Hook::Failure:
            processor->OnFailureHookComplete();
            break;
        case Hook::GoalFailure:
            processor->OnGoalFailureHookComplete();
            break;
    }
}

EatResponse MissionConductor::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::StoryChainCompleted:
            // The event is heard for chains of other owners too; CompleteChain sorts them out once
            // the conductor's own chain is known.
            if (ActionChain* chain = cookie.TryAs<ActionChain>()) {
                if (startingChain) {
                    finishedWhileStarting.emplace_back(chain);
                } else {
                    CompleteChain(chain);
                }
            }
            break;
        case EventId::WorldInTransitionComplete:
        case EventId::HomeStateTransitionComplete:
            // An arrival event that comes while another state is current is passed over and the
            // observers stay. Once home, both are removed together, so the second event does not
            // add the screen again.
            if (IsHome()) {
                Service::EventManager->UnregisterObserver(
                    this, {EventId::WorldInTransitionComplete, EventId::HomeStateTransitionComplete});
                if (!MissionVO->IsRaidDefense()) {
                    AddMissionCompleteScreen();
                }
            }
            break;
        case EventId::MissionCompleteScreenDisplayed:
            Service::EventManager->UnregisterObserver(this, EventId::MissionCompleteScreenDisplayed);
            AddCampaignCompleteScreen();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Finds the hook by comparing the chain's address with the stored ones. A chain that matches none
// belongs to someone else, and the conductor keeps listening.
void MissionConductor::CompleteChain(ActionChain* chain) {
    std::optional<Hook> hook;
    for (const Hook candidate : {Hook::Intro, Hook::Success, Hook::Failure, Hook::GoalFailure}) {
        if (ChainOf(candidate) && ChainOf(candidate).Get() == chain) {
            hook = candidate;
            break;
        }
    }
    if (!hook) {
        return;
    }
    // Removed before the callback runs, so that a registration made by what the callback sets off
    // is not taken away afterwards.
    Service::EventManager->UnregisterObserver(this, EventId::StoryChainCompleted);
    RunProcessorCallback(*hook);
    if (*hook == Hook::Success && !Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        ShowCompletionScreens();
    }
}

void MissionConductor::ShowCompletionScreens() {
    CampaignVO* campaign = Service::StaticDataController->GetOptional<CampaignVO>(MissionVO->CampaignUid());
    CampaignMissionVO* last = campaignController->GetLastMission(MissionVO->CampaignUid());
    // The campaign counts as complete after its last mission or once enough stars are earned. With
    // 30 mastery stars in total, a player who holds 30 gets the screen after a middle mission too,
    // while one with 29 gets it only after the last.
    const bool campaignComplete =
        campaign && (last == MissionVO.Get() || Service::CurrentPlayer->CampaignProgress->GetTotalCampaignStarsEarned(
                                                    campaign) >= campaign->TotalMasteryStars());
    if (campaignComplete) {
        if (IsHome()) {
            AddCampaignCompleteScreen();
        } else {
            // Away from home the campaign screen waits until the mission screen has been
            // displayed, which OnEvent hears of.
            Service::EventManager->RegisterObserver(this, EventId::MissionCompleteScreenDisplayed);
        }
    }
    if (IsHome()) {
        if (!last || !last->IsRaidDefense()) {
            AddMissionCompleteScreen();
        }
    } else {
        Service::EventManager->RegisterObserver(
            this, {EventId::WorldInTransitionComplete, EventId::HomeStateTransitionComplete});
    }
}

void MissionConductor::AddMissionCompleteScreen() {
    Service::ScreenController->AddScreen(New<MissionCompleteScreen>(MissionVO));
}

void MissionConductor::AddCampaignCompleteScreen() {
    // Looked up afresh because this can run from a later event; if there is no campaign record, no
    // screen is added.
    if (CampaignVO* campaign = Service::StaticDataController->GetOptional<CampaignVO>(MissionVO->CampaignUid())) {
        Service::ScreenController->AddScreen(New<CampaignCompleteScreen>(campaign));
    }
}

void MissionConductor::CompleteMission(int32_t earnedStars) {
    if (introChain) {
        // An intro that is still running must not go on into the mission's end.
        introChain->Destroy();
    }
    // The mission stops counting once it is won, before anything that the win sets off: a reward hands over the units
    // that are due first, and those would count once more, and win the mission again, where the server keeps no count
    // that comes after the win.
    processor->Destroy();
    campaignController->CompleteMission(MissionVO, earnedStars);
}

void MissionConductor::UpdateCounter(const std::string& key, int32_t delta) {
    campaignController->UpdateCounter(MissionVO, key, delta);
}

const OrderedMap<std::string, int32_t>* MissionConductor::GetCounters() const {
    return campaignController->GetCounters(MissionVO);
}

// Can be called before a processor exists, hence the check. The processor hears of the cancel
// first, while the chains and timers are still in place.
void MissionConductor::CancelMission() {
    if (processor) {
        processor->OnCancel();
    }
    Service::EventManager->UnregisterObserver(this, EventId::StoryChainCompleted);
    successChain = nullptr;
    failureChain = nullptr;
    introChain = nullptr;
    // The loop goes over pointers so that the exchange zeroes the fields themselves. A timer left
    // alive would start a story for a mission that has been cancelled.
    for (uint32_t* timer : {&introTimer, &successTimer, &failureTimer, &GoalFailureTimer}) {
        if (*timer != 0) {
            Service::ViewTimerManager->KillViewTimer(std::exchange(*timer, 0));
        }
    }
    // The controller is told last, when no story timer can fire any more.
    campaignController->OnMissionCancelled(MissionVO);
}

}  // namespace kelvos
