#pragma once

#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos {

class UserInputManager;

// Counts the presses that reach the game while it changes worlds, which none should: a button pressed then could
// begin a second change, which the first refuses half way.
class WorldChangeWatch final : public Object, public virtual IUserInputObserver {
public:
    WorldChangeWatch();

    // After a reload there is another input service to listen to.
    static void Keep(Ref<WorldChangeWatch>& watch);

    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int32_t id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;

    int32_t PressesWhileChanging = 0;

private:
    Weak<UserInputManager> input;
};

}  // namespace kelvos
