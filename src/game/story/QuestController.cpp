#include "game/story/QuestController.h"

#include "game/core/Service.h"
#include "game/startup/flow/RUFManager.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

bool AutoStoryTrigger::IsPreSatisfied() const {
    NotBuilt();
    return false;
}

void AutoStoryTrigger::ToJson(Serializer&) const {
    NotBuilt();
}

AbstractRUFTask* AutoStoryTriggerUtils::GetRUFTaskForAutoTrigger(StoryTriggerVO*) {
    NotBuilt();
    return nullptr;
}

QuestController::QuestController() {
    Service::QuestController = this;
}

void QuestController::ActivateTrigger(IStoryTrigger*, bool) {
    NotBuilt();
}

void QuestController::SavePendingTriggers(const Json&) {
    NotBuilt();
}

bool QuestController::HasPendingTriggers() const {
    NotBuilt();
    return false;
}

bool QuestController::DoesPendingTriggersContainPrefix(const std::string&) const {
    NotBuilt();
    return false;
}

void QuestController::StartPendingTriggers() {
    NotBuilt();
}

void QuestController::RestoreLastQuest() {
    NotBuilt();
}

}  // namespace kelvos
