#pragma once

#include "game/board/TeamType.h"
#include "game/core/IEventObserver.h"
#include "game/core/math/IntPosition.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// Turns taps on the ground into deployments of one kind while it is in its mode. It decides only when
// and where; the spawners decide whether. Presses are never eaten, so that a drag still pans the map.
class AbstractDeployer : public Object, public virtual IUserInputObserver {
public:
    virtual void ExitMode();

    // The landing effect and camera shake of a unit that has one.
    static void PlaySpawnEffect(SmartEntity* entity);

    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) final;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) final;
    EatResponse OnRelease(int32_t id) final;
    EatResponse OnScroll(float delta, Vec2 screenPosition) final;

protected:
    static constexpr int32_t FINGER_ID = 0;

    void BeginMode();
    virtual void Deploy() = 0;
    virtual void OnFingerPressed() {}
    virtual EatResponse OnFingerDragged(Vec3 groundPosition);
    // Deploys once on a tap.
    virtual void OnFingerReleased();

    bool IsNotDraggedAndReleasingOwnPress() const { return !dragged && pressScreenPosition.has_value(); }
    // False while the battle is paused or ending.
    static bool IsBattleAcceptingUnits();
    // Tells the player when the count is 0.
    bool CheckAnyLeft(int32_t count) const;
    static TeamType PlayerTeam();
    IntPosition DeployPosition() const;

    Vec3 currentWorldPosition;
    bool dragged = false;

private:
    void ResetPress();

    std::optional<Vec2> pressScreenPosition;
};

}  // namespace kelvos
