/*
 * Listens on the input service's Screen layer and counts a press when the current transition is
 * changing or soft wiping. It answers NotEaten to each event, so the watching takes no input from
 * the game.
 */
#include "support/WorldChangeWatch.h"

#include "game/core/Service.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/views/camera/input/UserInputManager.h"

namespace kelvos {

WorldChangeWatch::WorldChangeWatch() : input(Service::UserInputManager) {
    input->RegisterObserver(this, UserInputLayer::Screen);
}

void WorldChangeWatch::Keep(Ref<WorldChangeWatch>& watch) {
    // The weak pointer no longer matches once the service is another; the new watch then counts
    // from zero. While there is no service, the old watch stays.
    if (Service::UserInputManager && (!watch || watch->input.Get() != &*Service::UserInputManager)) {
        watch = New<WorldChangeWatch>();
    }
}

EatResponse WorldChangeWatch::OnPress(int32_t, engine::SceneObject*, Vec2, Vec3) {
    // Asked of the transition, since the transitioner logs a question put before the first one, as in a reload.
    const AbstractTransition* change =
        Service::WorldTransitioner ? Service::WorldTransitioner->GetCurrentTransition() : nullptr;
    PressesWhileChanging += change && (change->IsTransitioning() || change->IsSoftWipeing()) ? 1 : 0;
    return EatResponse::NotEaten;
}

EatResponse WorldChangeWatch::OnDrag(int32_t, engine::SceneObject*, Vec2, Vec3) {
    return EatResponse::NotEaten;
}

EatResponse WorldChangeWatch::OnRelease(int32_t) {
    return EatResponse::NotEaten;
}

EatResponse WorldChangeWatch::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

}  // namespace kelvos
