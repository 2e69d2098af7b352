#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class ShooterComponent;
class SmartEntity;
class WeaponTrail;
class ZevbladeHitEffect;

// The state of one troop's ability.
class DeployedTroop final : public Object {
public:
    DeployedTroop(std::string uid, SmartEntity* entity);

    std::string Uid;
    Ref<SmartEntity> Entity;
    bool Activated = false;
    uint32_t AbilityTimer = 0;
    uint32_t CoolDownTimer = 0;
    int32_t AbilityClipCount = 0;

    bool EffectsSetup = false;
    Ref<ZevbladeHitEffect> ZevbladeHitFx;
    Ref<kelvos::WeaponTrail> WeaponTrail;
    float WeaponTrailActivateLifetime = 0.0f;
    float WeaponTrailDeactivateLifetime = 0.0f;
};

// Switches a troop to its ability's weapon and speed for a time or a number of clips, then back.
//
// Requests are only queued, and served at the start of a step by ProcessPendingAbilities. That way a
// tap and its replay take effect at the same point of the same step.
class TroopAbilityController final : public Object, public virtual IEventObserver {
public:
    TroopAbilityController();

    void OnTroopSpawned(SmartEntity* troop);
    void UserActivateAbility(uint32_t entityId);
    // For replays, which know the hero only by its uid.
    void ActivateHeroAbility(const std::string& heroUid);
    void ProcessPendingAbilities();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    DeployedTroop* FindDeployedTroop(uint32_t entityId) const;
    bool CanAutoActivateAbility(uint32_t entityId) const;
    bool ActivateAbility(uint32_t entityId);
    void DeactivateAbility(DeployedTroop* deployed);
    void StartCoolDown(DeployedTroop* deployed);
    void EndCoolDown(DeployedTroop* deployed);
    void ResetTargetAndSendEvent(SmartEntity* troop, EventId id);
    void OnClipUsed(ShooterComponent* shooter);
    void Forget(uint32_t entityId);

    static void EnableEffects(DeployedTroop* deployed);
    static void DisableEffects(DeployedTroop* deployed);
    static void StopHitEffect(DeployedTroop* deployed);

    // In order of spawning.
    OrderedMap<uint32_t, Ref<DeployedTroop>> deployedTroops;
    std::vector<uint32_t> userActivatedEntityIDs;
    std::vector<uint32_t> autoActivatedEntityIDs;
};

}  // namespace kelvos
