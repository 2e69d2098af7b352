/*
 * Keeps triggers in two lists, one in memory here and one on the current player for those
 * activated with save, and turns a satisfied trigger's reaction into a new ActionChain. Uids
 * collected by SavePendingTriggers wait until StartPendingTriggers activates them, while
 * RestoreLastQuest runs the kept quest and then has sessionBuffer release its satisfied triggers.
 * A trigger may call back into this class while it is being activated or destroyed, so the methods
 * hold it by a local reference and bring the lists up to date before they call it.
 */
#include "game/story/QuestController.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/AssetProfiler.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/ActionChain.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos {
namespace {

// Without an asset manager or a profiler the text is dropped, so callers need no check of their
// own.
void RecordProfilerEvent(const std::string& text) {
    if (Service::AssetManager && Service::AssetManager->Profiler) {
        Service::AssetManager->Profiler->RecordEvent(text);
    }
}

// Takes the trigger out of the list; true when it was there.
bool RemoveTrigger(std::vector<Ref<IStoryTrigger>>& triggers, IStoryTrigger* trigger) {
    // Compares the objects themselves, not their uids: two triggers made from one record stay
    // distinct, and only the given one goes.
    const auto found = std::find_if(triggers.begin(), triggers.end(),
                                    [trigger](const Ref<IStoryTrigger>& held) { return held.Get() == trigger; });
    if (found == triggers.end()) {
        return false;
    }
    triggers.erase(found);
    return true;
}

}  // namespace

QuestController::QuestController() : sessionBuffer(New<SessionStartTriggerParent>()) {
    Service::QuestController = this;
}

int32_t QuestController::AutoIncrement() {
    return autoIncrement++;
}

void QuestController::ActivateTrigger(const std::string& triggerUid, bool save) {
    auto* vo = Service::StaticDataController->Get<StoryTriggerVO>(triggerUid);
    ActivateTrigger(StoryTriggerFactory::GenerateStoryTrigger(vo, this), save);
}

void QuestController::ActivateTrigger(IStoryTrigger* trigger, bool save) {
    // The trigger enters its list before Activate runs, because one that is satisfied at once
    // comes back through SatisfyTrigger, and DestroyTrigger must find it there to take it out.
    Ref<IStoryTrigger> held = trigger;
    (save ? Service::CurrentPlayer->ActiveSaveTriggers : activeTriggers).push_back(held);
    const StoryTriggerVO* vo = trigger->VO();
    // The text is put together before Activate, which may already end the trigger. A trigger
    // without a record gets an empty type.
    const std::string text =
        Format("Activating Story Trigger {0}-{1}", trigger->Uid(), vo ? vo->TriggerType() : std::string());
    trigger->Activate();
    RecordProfilerEvent(text);
}

void QuestController::SatisfyTrigger(IStoryTrigger* trigger) {
    // DestroyTrigger drops the list's reference, which may be the last one; this one keeps the
    // object alive until the method returns.
    Ref<IStoryTrigger> held = trigger;
    RecordProfilerEvent(Format("Satisfied Story Trigger {0}", trigger->Uid()));
    // The reaction is read before the trigger is destroyed, and the chain starts only afterwards,
    // so whatever the chain activates or kills meets lists that no longer hold this trigger.
    const std::string reaction = trigger->Reaction();
    const bool hasReaction = trigger->HasReaction();
    DestroyTrigger(trigger);
    if (hasReaction) {
        New<ActionChain>(reaction);
    }
}

void QuestController::DestroyTrigger(IStoryTrigger* trigger) {
    Ref<IStoryTrigger> held = trigger;
    // The saved list is searched only when the trigger was not in memory. Destroy runs in either
    // case, even for a trigger that neither list held.
    if (!RemoveTrigger(activeTriggers, trigger) && Service::CurrentPlayer) {
        RemoveTrigger(Service::CurrentPlayer->ActiveSaveTriggers, trigger);
    }
    trigger->Destroy();
}

void QuestController::KillTrigger(const std::string& uid) {
    const auto matches = [&uid](const Ref<IStoryTrigger>& trigger) { return trigger->Uid() == uid; };
    if (const auto found = std::find_if(activeTriggers.begin(), activeTriggers.end(), matches);
        found != activeTriggers.end()) {
        // The erase inside DestroyTrigger invalidates the iterator, so nothing may use it after
        // this call.
        DestroyTrigger(*found);
        return;
    }
    std::vector<Ref<IStoryTrigger>>& saved = Service::CurrentPlayer->ActiveSaveTriggers;
    if (const auto found = std::find_if(saved.begin(), saved.end(), matches); found != saved.end()) {
        DestroyTrigger(*found);
    }
}

void QuestController::KillAllTriggers() {
    if (Service::CurrentPlayer) {
        // The list is moved out before the walk, so a Destroy that reaches back into the
        // controller cannot change the vector being iterated. The clear that follows is needed
        // because a moved-from vector has no guaranteed content.
        const std::vector<Ref<IStoryTrigger>> saved = std::move(Service::CurrentPlayer->ActiveSaveTriggers);
        Service::CurrentPlayer->ActiveSaveTriggers.clear();
        for (const Ref<IStoryTrigger>& trigger : saved) {
            trigger->Destroy();
        }
    }
    const std::vector<Ref<IStoryTrigger>> active = std::move(activeTriggers);
    activeTriggers.clear();
    for (const Ref<IStoryTrigger>& trigger : active) {
        trigger->Destroy();
    }
    // Triggers parented to the session buffer are not in the two lists above, so it has to kill
    // its own.
    sessionBuffer->KillAllTriggers();
}

std::vector<IStoryTrigger*> QuestController::ActiveTriggers() const {
    return ToPointers(activeTriggers);
}

void QuestController::SavePendingTriggers(const Json& triggers) {
    if (!triggers.IsArray()) {
        return;
    }
    for (const Json& item : triggers.Items()) {
        // Only texts name a trigger; what else the list may hold is skipped.
        if (item.IsString() && !item.IsNumber() && !item.AsString().empty()) {
            // Uids are appended without a look for duplicates: one that is listed twice is also
            // activated twice.
            pendingTriggerIds.push_back(item.AsString());
        }
    }
}

bool QuestController::HasPendingTriggers() const {
    return !pendingTriggerIds.empty();
}

bool QuestController::DoesPendingTriggersContainPrefix(const std::string& prefix) const {
    return std::any_of(pendingTriggerIds.begin(), pendingTriggerIds.end(),
                       [&prefix](const std::string& uid) { return uid.starts_with(prefix); });
}

void QuestController::StartPendingTriggers() {
    // Walks a copy, since activating a trigger can run code that adds to the list. The uids are
    // not removed here, so HasPendingTriggers still answers true afterwards.
    const std::vector<std::string> pending = pendingTriggerIds;
    for (const std::string& uid : pending) {
        if (uid.empty()) {
            continue;
        }
        // The server keeps what it was once sent; content may have dropped the trigger since.
        if (!Service::StaticDataController->GetOptional<StoryTriggerVO>(uid)) {
            Service::Logger->ErrorFormat("The pending story trigger {0} has no record and is skipped", uid);
            continue;
        }
        // The record was looked up first because this overload throws for an unknown uid, which
        // would keep the rest of the list from starting.
        ActivateTrigger(uid, false);
    }
}

bool QuestController::RestoreLastQuest() {
    CurrentPlayer* player = Service::CurrentPlayer;
    // The quest is taken off the player before its chain starts, so a second call finds nothing to
    // restore and returns false. CurrentQuest is overwritten even when there is no quest, and is
    // then empty.
    const std::string quest = std::move(player->RestoredQuest);
    player->RestoredQuest.clear();
    player->CurrentQuest = quest;
    const bool started = !quest.empty();
    if (started) {
        New<ActionChain>(quest);
    }
    // Comes after the quest's chain has been created, so that the buffered triggers react behind
    // it, and runs without a quest too, since they wait for this call either way.
    sessionBuffer->ReleaseSatisfiedTriggers();
    return started;
}

ITriggerReactor* QuestController::SessionBuffer() const {
    return sessionBuffer.Get();
}

// With LogSteps off, neither the history nor the label changes.
void QuestController::LogAction(StoryActionVO* vo) {
    if (!LogSteps || !vo) {
        return;
    }
    stepsHistory.push_back(vo->Uid());
    // Drops the oldest step once the limit is passed: with 40 uids held, the next makes 41, and
    // erasing the first brings it back to 40.
    if (stepsHistory.size() > HISTORY_LENGTH) {
        stepsHistory.erase(stepsHistory.begin());
    }
    if (currentStepLabel) {
        currentStepLabel->SetText(vo->Uid());
    }
}

void QuestController::ToggleStoryLabel() {
    if (!currentStepLabel) {
        UXLabel* label = Service::UXController->MiscElementsManager->CreateGameBoardLabel(
            STEP_LABEL, Service::UXController->PerformanceAnchor);
        label->SetPivot(widgets::Pivot::BottomRight);
        label->SetLocalPosition({-120, 60, 0});
        label->SetText("Waiting for next step...");
        // Created hidden because the toggle below flips it at once: the first call therefore shows
        // the label, the second hides it.
        label->SetVisible(false);
        currentStepLabel = label;
    }
    currentStepLabel->SetVisible(!currentStepLabel->Visible());
}

}  // namespace kelvos
