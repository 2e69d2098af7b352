#pragma once

namespace kelvos {
class Building;
class SceneObjectViewComponent;
}  // namespace kelvos

// What the views of the world share: models, and the base as it is being edited.
namespace kelvos::GameUtils {

// Negative when `a` comes first in the layout that the layout tool last saved.
int32_t CompareLastSavedBuildingLocation(Building* a, Building* b);
// Leaves the editing of the base for the home base, if it is being edited.
void ExitEditState();
void ToggleSceneObjectViewVisibility(SceneObjectViewComponent* view, bool visible);

}  // namespace kelvos::GameUtils
