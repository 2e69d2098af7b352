/*
 * Small helpers for the world's views that order buildings by their saved cell, leave base editing
 * and show or hide a model's parts.
 */
#include "game/views/world/GameUtilsViews.h"

#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/player/Building.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::GameUtils {

// Orders by x, and by z only when x is equal: (4, 9) against (6, 1) gives -2, while (4, 9) against
// (4, 1) gives 8.
int32_t CompareLastSavedBuildingLocation(Building* a, Building* b) {
    const BaseLayoutToolController* layoutTool = Service::BaseLayoutToolController;
    const int32_t byX = layoutTool->GetBuildingLastSavedX(a->Key) - layoutTool->GetBuildingLastSavedX(b->Key);
    return byX != 0 ? byX : layoutTool->GetBuildingLastSavedZ(a->Key) - layoutTool->GetBuildingLastSavedZ(b->Key);
}

void ExitEditState() {
    // In any other state this does nothing, so callers need not check first.
    if (Service::GameStateMachine->IsIn<EditBaseState>()) {
        HomeState::GoToHomeState(nullptr, false);
    }
}

void ToggleSceneObjectViewVisibility(SceneObjectViewComponent* view, bool visible) {
    engine::SceneObject* model = view ? view->MainSceneObject() : nullptr;
    if (!engine::IsAlive(model)) {
        return;
    }
    // Only the direct children are switched and the model's own active flag stays as it was. A
    // null view or a model that is no longer alive is ignored.
    for (engine::SceneObject* child : model->Children()) {
        child->SetActive(visible);
    }
}

}  // namespace kelvos::GameUtils
