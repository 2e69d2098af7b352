#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Touches are offered from Screen down to Ground. InternalNone marks a touch that hit nothing.
KELVOS_ENUM(UserInputLayer, InternalNone = 0, Ground = 1, World = 2, UX = 3, Screen = 4, InternalLowest = Ground,
            InternalHighest = Screen);

// Whoever reacts to fingers. `id` is the finger's slot, 0 or 1. Screen positions are pixels from the
// lower left; a ground position is zero when there is none.
class IUserInputObserver {
public:
    virtual ~IUserInputObserver() = default;

    virtual EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) = 0;
    // Every frame while the finger is down, also when it rests; `target` is what the press hit.
    virtual EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) = 0;
    virtual EatResponse OnRelease(int32_t id) = 0;
    // Positive zooms in.
    virtual EatResponse OnScroll(float delta, Vec2 screenPosition) = 0;
};

}  // namespace kelvos
