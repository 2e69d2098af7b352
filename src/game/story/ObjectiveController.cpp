#include "game/story/ObjectiveController.h"

#include "game/core/Service.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"

namespace kelvos {

ObjectiveManager::ObjectiveManager() {
    Service::ObjectiveManager = this;
}

void ObjectiveManager::RefreshFromServer() {
    NotBuilt();
}

void ObjectiveManager::Relocate() {
    NotBuilt();
}

int32_t ObjectiveManager::GetCompletedObjectivesCount() const {
    NotBuilt();
    return 0;
}

GoalType ObjectiveManager::GetGoalType(const ObjectiveVO* objective) const {
    return objective->ObjectiveType();
}

ObjectiveController::ObjectiveController() {
    Service::ObjectiveController = this;
}

bool ObjectiveController::ShouldShowObjectives() const {
    NotBuilt();
    return false;
}

ObjectiveProgress* ObjectiveController::GetNextCompletedObjective() {
    NotBuilt();
    return nullptr;
}

void ObjectiveController::GetTimeData(Lang*, ObjectiveGroup*, bool& isGrace, std::string& text) const {
    NotBuilt();
    isGrace = false;
    text.clear();
}

void ObjectiveController::UpdateObjectiveEntry(ObjectiveViewData*, bool) {
    NotBuilt();
}

void ObjectiveController::HandleCrateClicked(ObjectiveProgress*, UXButton*) {
    NotBuilt();
}

void ObjectiveController::OnCrateClickedFromDetail(UXButton*) {
    NotBuilt();
}

}  // namespace kelvos
