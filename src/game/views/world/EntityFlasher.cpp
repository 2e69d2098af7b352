/*
 * Keeps a list of running flashes and steps them each frame until they end, are removed or their
 * entity's view is purged. Every ending goes through StopWhere and StopFlashing, which keep the
 * list, the view's IsFlashing flag and the observer registrations in step.
 */
#include "game/views/world/EntityFlasher.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/views/world/FlashingEntity.h"

namespace kelvos {

void EntityFlasher::AddFlashing(SmartEntity* entity, float flashDuration, float flashDelay) {
    SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    if (!view || view->IsFlashing) {
        return;
    }
    view->IsFlashing = true;
    if (flashingEntities.empty()) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
        Service::EventManager->RegisterObserver(this, EventId::ViewObjectsPurged);
    }
    flashingEntities.emplace_back(New<FlashingEntity>(entity, view->MainSceneObject(), flashDuration, flashDelay));
}

void EntityFlasher::RemoveFlashing(SmartEntity* entity) {
    StopWhere([entity](FlashingEntity* item) { return item->Entity() == entity; });
}

void EntityFlasher::RemoveFlashingFromAllEntities() {
    StopWhere([](FlashingEntity*) { return true; });
}

void EntityFlasher::OnViewFrameTime(float dt) {
    // Flash both advances an item and tells whether it is over, so StopWhere must call it once for
    // each item and never leave its loop early.
    StopWhere([dt](FlashingEntity* item) { return item->Flash(dt); });
}

EatResponse EntityFlasher::OnEvent(EventId, const Cookie& cookie) {
    RemoveFlashing(cookie.As<SmartEntity>());
    return EatResponse::NotEaten;
}

void EntityFlasher::StopWhere(const std::function<bool(FlashingEntity*)>& shouldStop) {
    // The loop walks a copy, because StopFlashing removes items from the list itself.
    const std::vector<FlashingEntity*> items = ToPointers(flashingEntities);
    bool stoppedAny = false;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (shouldStop(*item)) {
            StopFlashing(*item);
            stoppedAny = true;
        }
    }
    // Sent once after the whole pass, however many flashes stopped.
    if (stoppedAny && GameConstants::SEND_RESET_EVENT_ON_ENTITY_STOP_FLASHING) {
        Service::EventManager->SendEvent(EventId::ShaderResetOnEntity);
    }
}

void EntityFlasher::StopFlashing(FlashingEntity* item) {
    item->Complete();
    RemoveFirst(flashingEntities, item);
    if (flashingEntities.empty()) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        Service::EventManager->UnregisterObserver(this, EventId::ViewObjectsPurged);
    }
    // The view can be gone by now. Where it remains, clearing the flag lets AddFlashing accept the
    // entity again.
    if (SceneObjectViewComponent* view = item->Entity()->SceneObjectViewComp) {
        view->IsFlashing = false;
    }
}

}  // namespace kelvos
