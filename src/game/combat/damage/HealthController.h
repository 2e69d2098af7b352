#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Buff;
struct HealthFragment;
class IHealthComponent;
class SmartEntity;
class ViewFader;

// Every change of health in a battle goes through here, and so does every death.
class HealthController final : public Object, public virtual IEventObserver {
public:
    HealthController();

    // Both answer the signed change of health. `damageMultipliers` are percentages by armour type.
    int32_t ApplyHealthFragment(IHealthComponent* health, const HealthFragment& fragment, bool fromSplash);
    int32_t ApplyHealthFragment(IHealthComponent* health, const HealthFragment& fragment,
                                std::span<const int32_t> damageMultipliers, int32_t damagePercentage, bool fromSplash,
                                bool fromBeam, SmartEntity* source);
    // Kills at once, whatever the health. A building is gone afterwards; a troop stays to fade out.
    void KillEntity(SmartEntity* entity);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float FADE_OUT_DELAY = 5.0f;
    static constexpr float FADE_OUT_TIME = 2.0f;

    void HandleHealthChange(SmartEntity* entity, IHealthComponent* health, int32_t delta);
    void KillOtherHalfOfShield(SmartEntity* entity);
    void DisposeOfTroop(SmartEntity* troop);
    void OnFadeOutComplete(const Cookie& fadedObject);
    void ProcBuffOnTarget(const Buff* buff, SmartEntity* target);
    void ApplyProcHealthChange(IHealthComponent* health, const Buff* buff);

    Ref<ViewFader> entityFader;
};

}  // namespace kelvos
