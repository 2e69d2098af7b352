#include "game/squadwar/WarBoardControllers.h"

#include "game/core/Service.h"
#include "game/player/Map.h"
#include "game/server/PositionMap.h"

namespace kelvos {

WarBoardViewController::WarBoardViewController() {
    Service::WarBoardViewController = this;
}

void WarBoardViewController::ShowWarBoard() {
    NotBuilt();
}

void WarBoardViewController::HideWarBoard() {
    NotBuilt();
}

WarBoardBuildingController::WarBoardBuildingController() {
    Service::WarBoardBuildingController = this;
}

WarBaseEditController::WarBaseEditController() {
    Service::WarBaseEditController = this;
}

void WarBaseEditController::EnterWarBaseEditing(Map*) {
    NotBuilt();
}

void WarBaseEditController::ExitWarBaseEditing() {
    NotBuilt();
}

void WarBaseEditController::CheckForNewBuildings() {
    NotBuilt();
}

void WarBaseEditController::SaveWarBaseMap(PositionMap*) {
    NotBuilt();
}

}  // namespace kelvos
