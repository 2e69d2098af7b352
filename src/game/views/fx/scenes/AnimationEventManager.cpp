/*
 * Routes the text messages of animation clips. The receiver finds the EntityRef at or above its
 * object and passes it on with the message, and the manager first compares the message with fixed
 * names that need no entity. What is left is read as a "name:number" cue for the building that the
 * entity stands for.
 */
#include "game/views/fx/scenes/AnimationEventManager.h"

#include "game/board/EntityRef.h"
#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/views/world/life/BuildingAnimationController.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

AnimationEventManager::AnimationEventManager() {
    Service::AnimationEventManager = this;
}

void AnimationEventManager::ProcessAnimationEvent(const EntityRef* entityRef, const std::string& message) {
    EventManager* events = Service::EventManager;
    if (message == "ExitedHyperspace") {
        if (Service::PlanetRelocationController) {
            Service::PlanetRelocationController->HyperspaceComplete();
        }
    } else if (message == "PlayCrateVFXAndRewardShowComplete") {
        // Both events carry true here and nothing in the single messages below, which lets an
        // observer tell the joined message apart.
        events->SendEvent(EventId::PlayCrateAnimVfx, true);
        events->SendEvent(EventId::CrateRewardAnimDone, true);
    } else if (message == "PlayCrateVFX") {
        events->SendEvent(EventId::PlayCrateAnimVfx);
    } else if (message == "RewardShowComplete") {
        events->SendEvent(EventId::CrateRewardAnimDone);
    } else if (message == "PlayCrateHopSound") {
        events->SendEvent(EventId::CrateRewardIdleHop);
    } else if (entityRef && entityRef->Entity && entityRef->Entity->SceneObjectViewComp && !message.empty()) {
        // Only messages that match no fixed name come this far. Without an entity that has a view
        // they are dropped without a log entry.
        ProcessBuildingCue(ParseMessage(message), entityRef->Entity->SceneObjectViewComp);
    }
}

void AnimationEventManager::ProcessBuildingCue(const Message& cue, SceneObjectViewComponent* view) {
    BuildingAnimationController* buildings = Service::BuildingAnimationController;
    // A message that could not be parsed arrives with an empty name and matches neither cue.
    if (buildings && cue.name == "FactorySpark") {
        buildings->FactorySpark(cue.value, view);
    } else if (buildings && cue.name == "StarShipDepotSpark") {
        buildings->DepotSpark(cue.value, view);
    }
}

AnimationEventManager::Message AnimationEventManager::ParseMessage(const std::string& message) {
    // The empty entry goes in before parsing and stays if parsing fails, so a faulty message in a
    // looping clip is logged once. "FactorySpark:2" is stored as "FactorySpark" and 2.
    const auto [entry, isNew] = animationEventMap.try_emplace(message);
    if (isNew) {
        const std::vector<std::string> parts = Text::Split(message, ':');
        const std::optional<int32_t> value = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
        if (value) {
            entry->second = {parts[0], *value};
        } else {
            Service::Logger->Error("Incorrect Animation-Event Message");
        }
    }
    return entry->second;
}

void AnimationEventReceiver::OnAnimationEvent(const std::string& message) {
    if (Service::AnimationEventManager) {
        Service::AnimationEventManager->ProcessAnimationEvent(GetSceneObject()->GetComponentInParent<EntityRef>(),
                                                              message);
    }
}

}  // namespace kelvos
