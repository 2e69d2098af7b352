#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos {

class EntityRef;
class SceneObjectViewComponent;

// Turns the messages of animation clips into game events and calls.
class AnimationEventManager final : public Object {
public:
    struct Message {
        std::string name;
        int32_t value = 0;
    };

    AnimationEventManager();

    // The reference may be null for messages that concern no entity.
    void ProcessAnimationEvent(const EntityRef* entityRef, const std::string& message);
    // Reads "name:number". Anything else gives an empty name, and an error the first time.
    Message ParseMessage(const std::string& message);

private:
    static void ProcessBuildingCue(const Message& cue, SceneObjectViewComponent* view);

    std::unordered_map<std::string, Message> animationEventMap;
};

// Passes the events of its object's clips on to the manager. In a bundle: "AnimationEventReceiver".
class AnimationEventReceiver final : public engine::Component {
public:
    void OnAnimationEvent(const std::string& message) override;
};

}  // namespace kelvos
