/*
 * Keeps a goal processor counting for the player's current episode task. A refresh of the progress
 * info drops the old processor and builds one from the current record, and the processor then
 * reports back through Progress. Progress announces the gain, adds it to the record and lets the
 * processor go when the target is reached. The record belongs to the current player and can change
 * between calls, so it is looked up afresh each time.
 */
#include "game/events/episodes/EpisodeTaskManager.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/story/goals/BaseGoalProcessor.h"

namespace kelvos {
namespace {

constexpr const char* EPISODE_POINT_TASK_TYPE = "EpisodePoint";

}  // namespace

EpisodeTaskManager::EpisodeTaskManager() {
    Service::EpisodeTaskManager = this;
}

void EpisodeTaskManager::Login() {
    processorMap.clear();
    Service::EventManager->RegisterObserver(this, EventId::EpisodeProgressInfoRefreshed);
    AbstractGoalManager::Login();
}

// Returns NotEaten on every path, so other observers still receive the event. A refresh during the
// application's loading state is ignored.
EatResponse EpisodeTaskManager::OnEvent(EventId id, const Cookie&) {
    if (id != EventId::EpisodeProgressInfoRefreshed) {
        return EatResponse::NotEaten;
    }
    if (Service::GameStateMachine && Service::GameStateMachine->IsIn<ApplicationLoadState>()) {
        return EatResponse::NotEaten;
    }
    ClearProcessorMap(false);
    FillProcessorMap();
    return EatResponse::NotEaten;
}

EpisodeTaskProgressInfo* EpisodeTaskManager::GetCurrentEpisodeTaskProgress() const {
    const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
    // An empty uid is treated as having no episode.
    if (!progress || progress->uid.empty()) {
        return nullptr;
    }
    return progress->currentTask.Get();
}

void EpisodeTaskManager::FillProcessorMap() {
    if (!processorMap.empty()) {
        Service::Logger->Error("Attempting to fill an already-full processorMap!");
    }
    EpisodeTaskProgressInfo* record = GetCurrentEpisodeTaskProgress();
    if (!record) {
        return;
    }
    // The record is the server's: a task that the content does not know is counted by nobody.
    auto* task = Service::StaticDataController->GetOptional<EpisodeTaskVO>(record->uid);
    if (!task) {
        Service::Logger->ErrorFormat("No episode task data found for {0}", record->uid);
        return;
    }
    processorMap.emplace_back(GoalFactory::GetProcessor(task, this), record);
}

void EpisodeTaskManager::ClearProcessorMap(bool) {
    // The map is emptied before the first Destroy, so code that runs during the loop does not find
    // a processor that is being torn down.
    for (auto& [processor, record] : std::exchange(processorMap, {})) {
        processor->Destroy();
    }
}

// The processor reports from inside its own event handler, and may be let go here: it is destroyed, which only
// stops its observing, and freed at the end of the frame.
void EpisodeTaskManager::Progress(BaseGoalProcessor* processor, int32_t amount, const Cookie& cookie) {
    EpisodeTaskProgressInfo* record = GetCurrentEpisodeTaskProgress();
    Ref<EpisodeProgressData> entry = cookie.TryAs<EpisodeProgressData>();
    // When the cookie carries no ready entry, one is built from the current records. Its count is
    // the one before this amount is added.
    if (!entry) {
        const EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo.Get();
        entry = New<EpisodeProgressData>(progress ? progress->uid : std::string(), record ? record->uid : std::string(),
                                         amount, record ? record->count : 0, EventId::EpisodeComplexTask, 1);
    }
    Service::EventManager->SendEvent(EventId::EpisodeProgressMade, entry.Get());

    // Searched only after the event is sent, since an observer may have refilled the map. A
    // processor no longer listed changes nothing in the record.
    const auto mine = std::ranges::find_if(processorMap, [processor](const auto& p) { return p.first == processor; });
    const bool relocating =
        Service::PlanetRelocationController && Service::PlanetRelocationController->IsRelocationInProgress();
    if (relocating || mine == processorMap.end()) {
        return;
    }
    // Read again because the event's observers may have replaced the record.
    record = GetCurrentEpisodeTaskProgress();
    const bool sameTask = record && processor->GetGoalUid() == record->uid;
    if (sameTask) {
        // Capped at the target: a count of 8 with 5 more against a target of 10 becomes 10. A
        // point task that gets there is not marked as completed here.
        record->count = std::min(record->count + amount, record->target);
        if (record->count == record->target && record->type != EPISODE_POINT_TASK_TYPE) {
            record->completed = true;
        }
    }
    // The processor stays only while its own task is still current and short of the target.
    // Otherwise it is removed and destroyed.
    if (sameTask && record->count < record->target) {
        return;
    }
    processorMap.erase(mine);
    processor->Destroy();
}

const std::string* EpisodeTaskManager::GetGoalItem(const StaticRecord*) const {
    const EpisodeTaskProgressInfo* record = GetCurrentEpisodeTaskProgress();
    if (!record) {
        return nullptr;
    }
    const auto* action = Service::StaticDataController->GetOptional<EpisodeTaskActionVO>(record->actionUID);
    // Points into the action record's own string, so the caller must not free it.
    return action ? &action->Item() : nullptr;
}

GoalType EpisodeTaskManager::GetGoalType(const StaticRecord*) const {
    const EpisodeTaskProgressInfo* record = GetCurrentEpisodeTaskProgress();
    if (!record) {
        return GoalType::Invalid;
    }
    const auto* action = Service::StaticDataController->GetOptional<EpisodeTaskActionVO>(record->actionUID);
    // A data cell: "train_troop" names TrainTroop, as the objectives' types read.
    return action ? StringUtils::ParseEnum<GoalType>(action->Type()) : GoalType::Invalid;
}

}  // namespace kelvos
