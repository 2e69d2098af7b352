#pragma once

namespace kelvos::engine {
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class PathView;
class SceneObjectViewComponent;
class SmartEntity;
class StateComponent;

// Keeps the models of units in step with the simulation: position, facing and animation state.
class EntityRenderController final : public Object {
public:
    // Unit models face +z, while a board angle of 0 points along +x.
    static constexpr float ROTATION_OFFSET_TROOP = -PI / 2;
    static constexpr const char* ANIM_PROP_MOTIVATOR = "Motivation";
    static constexpr const char* FX_SMOKE = "effectSmoke";

    EntityRenderController();

    void UpdateNewEntityView(SmartEntity* entity);
    // Slides the model toward its path's next turn and gives the displacement of this frame.
    Vec3 MoveSceneObject(SceneObjectViewComponent* view, PathView* pathView, int troopWidth);
    void RotateSceneObject(SmartEntity* entity, float dx, float dz, float dt);
    void UpdateAnimationState(SceneObjectViewComponent* view, StateComponent* state, bool isAbilityModeActive = false);
    void UpdateAnimationSpeed(SceneObjectViewComponent* view, float speed);
    void SetSpeed(float speed);
    bool EntityCanHaveNullTarget(SmartEntity* entity) const;
    void SetTroopRotation(engine::Transform* transform, float degrees);
    void UpdateChampionAnimationStateInHomeOrWarBoardMode(SmartEntity* entity, bool underRepair);

private:
    // Also shows the model, the first time that the unit has a reason to face anywhere.
    float ChooseWantedAngle(SmartEntity* entity, float dx, float dz);
};

}  // namespace kelvos
