#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/containers/ObjectPool.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;
class SpecialAttack;

// A flat mark that spins and shrinks onto a target.
class TargetReticle final : public Object, public virtual IViewFrameTimeObserver {
public:
    // Asks for its model at once.
    explicit TargetReticle(int32_t number);

    // Waits for the model if need be.
    void SetTarget(SmartEntity* entity);
    // In cells. Does nothing before the model has arrived.
    void SetWorldTarget(float boardX, float boardZ, float width, float depth);
    void Deactivate();

    void OnViewFrameTime(float dt) override;

    Ref<engine::SceneObject> View;

private:
    static constexpr float LOCKON_SCALE_FACTOR = 3.0f;
    static constexpr float LOCKON_ROTATION = 180.0f;
    static constexpr float LOCKON_SPIN_DURATION = 0.5f;
    static constexpr float LOCKON_SCALE_DURATION = 0.3f;

    void OnLoad(engine::EngineObject* asset, const Cookie& cookie);
    void StartLockon();
    void ApplyLockon();

    std::string name;
    Ref<SmartEntity> pendingTarget;
    float reticleScale = 1.0f;
    float age = 0.0f;
};

// Marks where strikes and creatures will land, and the first target of each attacking troop.
class TargetIdentifier final : public ObjectPool<TargetReticle>, public virtual IEventObserver {
public:
    TargetIdentifier();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float RETICLE_LIFE_TIME = 1.5f;
    static constexpr float STARSHIP_RETICLE_OFFSET = 0.5f;

    void MarkLanding(const SpecialAttack* attack);
    void MarkFirstTarget(SmartEntity* troop);
    TargetReticle* ShowReticleFor(float seconds);
    void DeactivateTargetReticle(uint32_t timerId, const Cookie& reticle);
};

}  // namespace kelvos
