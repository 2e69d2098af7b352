/*
 * A task's constructor sets the flags by which the queue handles it, and its Process acts later,
 * when its turn comes. Conditions stored in ShouldProcess therefore describe the moment the task
 * was made, not the moment it runs. Control returns to the queue through GoOn, either at once or
 * from the callback of a screen, a delay or a transition; the promotion answers through
 * ProcessQueue instead. A path that does neither would leave the tasks behind it waiting.
 */
#include "game/startup/flow/RUFTasks.h"

#include "game/battle/pvp/PvpManager.h"
#include "game/core/Service.h"
#include "game/events/TelvaneController.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/squads/perks/PerkManager.h"
#include "game/startup/flow/PopupsManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/story/ActionChain.h"
#include "game/story/QuestController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/firsttime/SetCallsignScreen.h"

namespace kelvos {

PromoRUFTask::PromoRUFTask() : AbstractRUFTask(RUFTaskPriority::PROMO) {
    ShouldPlayFromLoadState = true;
}

void PromoRUFTask::Process() {
    if (Service::CurrentPlayer->FirstTimePlayer && Service::CurrentPlayer->NumIdentities == 1) {
        // The dialog's first result is a bool that goes straight to ProcessQueue, so the player's
        // way out of the dialog decides how the queue continues. That is why GoOn is not called on
        // this path.
        Service::PromoPopupManager->ShowPromoDialog(
            [](const Cookie& goOn, const Cookie&) { Service::RUFManager->ProcessQueue(goOn.As<bool>()); }, true);
    } else {
        GoOn();
    }
}

FueRUFTask::FueRUFTask() : AbstractRUFTask(RUFTaskPriority::FUE) {
    ShouldPlayFromLoadState = true;
    ShouldPurgeQueue = true;
    ShouldProcess = Service::CurrentPlayer->HasNotCompletedFirstFueStep();
}

void FueRUFTask::Process() {
    if (ShouldProcess) {
        New<ActionChain>(GameConstants::FUE_QUEST_UID);
        Service::GameStateMachine->SetState(New<IntroCameraState>());
    }
    // Reached whether or not the tutorial was begun, and without waiting for the chain or the
    // camera intro to finish.
    GoOn();
}

CallsignRUFTask::CallsignRUFTask() : AbstractRUFTask(RUFTaskPriority::CALLSIGN) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    // With the tutorial running and 1 identity this is true, so even an invalid name brings no
    // prompt here. With 2 identities it is false, and an invalid name is asked for by this task.
    const bool tutorialWillAsk = player->CampaignProgress->FueInProgress && player->NumIdentities == 1;
    ShouldProcess = player->PlayerNameInvalid && !tutorialWillAsk;
}

void CallsignRUFTask::Process() {
    if (!ShouldProcess) {
        GoOn();
        return;
    }
    AfterLoginDelay(Bind(this, [this] {
        auto* screen = New<SetCallsignScreen>(true);
        // The queue resumes from the screen's result, so the handler is set before the screen is
        // added.
        screen->OnModalResult = Bind(this, &CallsignRUFTask::GoOn);
        Service::ScreenController->AddScreen(screen);
    }));
}

AutoTriggerRUFTask::AutoTriggerRUFTask(AutoStoryTrigger* trigger)
    : AbstractRUFTask(RUFTaskPriority::AUTO_TRIGGER), trigger(trigger) {
    ShouldPlayFromLoadState = true;
    ShouldProcess = trigger->IsPreSatisfied();
}

void AutoTriggerRUFTask::Process() {
    if (ShouldProcess) {
        Service::QuestController->ActivateTrigger(trigger, false);
    }
    GoOn();
}

GoToHomeStateRUFTask::GoToHomeStateRUFTask() : AbstractRUFTask(RUFTaskPriority::GO_TO_HOME_STATE) {
    ShouldPlayFromLoadState = true;
}

void GoToHomeStateRUFTask::Process() {
    // Lowered on both paths before GoOn, so that the tasks that follow are no longer handled as
    // part of the loading.
    Service::RUFManager->UpdateProcessingLoadState(false);
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        GoOn();
    } else {
        // GoOn is the transition's callback here: the next task waits until the home state has
        // been reached.
        HomeState::GoToHomeState(Bind(this, &GoToHomeStateRUFTask::GoOn), true);
    }
}

FueResumeRUFTask::FueResumeRUFTask() : AbstractRUFTask(RUFTaskPriority::FUE_RESUME) {
    constexpr const char* CONTRABAND_TRIGGER_PREFIX = "tut_con_";
    // One pending trigger whose name begins with "tut_con_" is enough to keep the rest of the
    // queue.
    ShouldPurgeQueue = !Service::QuestController->DoesPendingTriggersContainPrefix(CONTRABAND_TRIGGER_PREFIX);
    ShouldProcess = !Service::CurrentPlayer->RestoredQuest.empty() || Service::QuestController->HasPendingTriggers();
}

void FueResumeRUFTask::Process() {
    if (ShouldProcess) {
        // Runs even if only triggers are pending and RestoredQuest is empty, since either
        // condition sets ShouldProcess.
        Service::QuestController->RestoreLastQuest();
        Service::QuestController->StartPendingTriggers();
    }
    GoOn();
}

ResumeTutorialRUFTask::ResumeTutorialRUFTask(std::string story)
    : AbstractRUFTask(RUFTaskPriority::RESUME_TUTORIAL), story(std::move(story)) {
    ShouldPurgeQueue = true;
}

void ResumeTutorialRUFTask::Process() {
    New<ActionChain>(story);
    GoOn();
}

// There is no Process here, so the base class's runs; this task contributes its priority and its
// purge flag.
HQCelebRUFTask::HQCelebRUFTask() : AbstractRUFTask(RUFTaskPriority::HQ_CELEBRATION) {
    ShouldPurgeQueue = true;
}

TelvaneRUFTask::TelvaneRUFTask()
    : AbstractRUFTask(RUFTaskPriority::TELVANE),
      newBattles(ToRefs(Service::PvpManager->GetBattlesThatHappenOffline())) {
    ShouldPurgeQueue = true;
    PriorityPurgeThreshold = RUFTaskPriority::TOURNAMENT_ENDED;
    // Either source is enough: with no offline battles but a badge count of 2, the feed still
    // qualifies.
    ShouldProcess = !newBattles.empty() || Service::TelvaneController->CalculateBadgeCount() > 0;
}

void TelvaneRUFTask::Process() {
    if (ShouldProcess) {
        AfterLoginDelay(Bind(this, &TelvaneRUFTask::ShowNews));
    } else {
        GoOn();
    }
}

void TelvaneRUFTask::ShowNews() {
    TelvaneController* feed = Service::TelvaneController;
    // Tested after the login delay rather than in the constructor, so it reflects the tutorials as
    // they stand when the feed would open. If either test fails the feed stays shut and the queue
    // still moves on.
    if (!Service::PerkManager->WillShowPerkTutorial() && feed->TransmissionsController->HasSeenDailyCrateTutorial()) {
        feed->InitBattlesTransmission(ToPointers(newBattles));
        feed->OpenTelvane();
    }
    GoOn();
}

CompensationRUFTask::CompensationRUFTask() : AbstractRUFTask(RUFTaskPriority::SHOW_COMPENSATION) {}

void CompensationRUFTask::Process() {
    AfterLoginDelay(Bind(this, [this] {
        if (!Service::PerkManager->WillShowPerkTutorial()) {
            UXUtils::ShowCompensationMessage();
        }
        GoOn();
    }));
}

}  // namespace kelvos
