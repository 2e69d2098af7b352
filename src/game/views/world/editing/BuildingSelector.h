#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingController;
class DynamicRadiusView;
class LongPressView;
class SmartEntity;

// Owns the selection (an anchor, plus the rest of a wall line) and, while the base is only looked
// at, turns taps into selections and long presses into a wish to edit. It never eats a touch.
class BuildingSelector final : public Object, public virtual IUserInputObserver, public virtual IEventObserver {
public:
    static constexpr int FINGER_ID = 0;
    static constexpr float LIFT_TIMEOUT = 1.0f;
    static constexpr float EDIT_MODE_TIMEOUT = 1.0f;

    explicit BuildingSelector(BuildingController* buildingController);

    // A disabled selector keeps its selection.
    void SetEnabled(bool enabled);

    SmartEntity* SelectedBuilding() const;
    std::vector<SmartEntity*> AdditionalSelectedBuildings() const;
    bool IsPartOfSelection(SmartEntity* building) const;
    SmartEntity* GetBuildingEntity(engine::SceneObject* target) const;

    void SelectBuilding(SmartEntity* building, Vec3 offset, bool silent = false);
    void DeselectSelectedBuilding();
    void EnsureDeselectSelectedBuilding();
    void AddBuildingToSelection(SmartEntity* building);
    void SelectAdjacentWalls(SmartEntity* wall);
    void CancelEditModeTimer();
    void RedrawRadiusView(SmartEntity* building);
    void ApplySelectedEffect(SmartEntity* building);

    EatResponse OnPress(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // From the pressed model to the touched ground point; the mover keeps it under the finger.
    Vec3 GrabPoint;

private:
    void StartEditModeTimer(Vec3 groundPosition);
    void StartLifting(SmartEntity* building);
    void CancelLifting();
    void OnBuildingTapped(SmartEntity* building);
    void OnLiftTimer(uint32_t id, const Cookie& cookie);
    void OnEditModeTimer();
    void OnGameStateChanged(TypeId previous);
    void ApplyDeselectedEffect(SmartEntity* building);
    DynamicRadiusView* EnsureRadiusView();

    Weak<BuildingController> buildingController;
    Ref<SmartEntity> selectedBuilding;
    std::vector<Ref<SmartEntity>> additionalSelectedBuildings;
    Vec2 pressScreenPosition;
    bool dragged = false;
    uint32_t liftTimerId = 0;
    Ref<SmartEntity> liftingBuilding;
    uint32_t editModeTimerId = 0;
    Ref<DynamicRadiusView> radiusView;
    Ref<LongPressView> longPress;
};

}  // namespace kelvos
