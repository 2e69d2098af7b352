#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class IAssetVO;
class ShieldBuildingInfo;
class SmartEntity;

// Builds and animates the dome of every shield generator. A request for a generator whose assets have
// not come yet is carried out when they have.
class ShieldEffects final : public Object {
public:
    ShieldEffects();

    void CreateEffect(SmartEntity* building);
    void UpdateShieldScale(SmartEntity* building);
    // An idle shield comes up without its spark and its sound.
    void PlayEffect(SmartEntity* building, bool idle, float delay = 0.0f);
    // One after another, unless idle.
    void PlayAllEffects(bool idle);
    void StopEffect(SmartEntity* building);
    void PowerDownShieldEffect(SmartEntity* building);
    void PlayDestructionEffect(SmartEntity* building);
    void ApplyHitEffect(SmartEntity* building, Vec3 worldPosition);
    void CleanupShield(SmartEntity* building);
    void Cleanup();

    static std::vector<IAssetVO*> GetEffectAssetTypes();

private:
    static constexpr float INITIAL_DELAY = 0.5f;
    static constexpr float DELAY_INTERVAL = 0.65f;
    static constexpr float IMPACT_CLEANUP_DELAY = 1.2f;

    using Request = Delegate<void(ShieldBuildingInfo* info)>;

    ShieldBuildingInfo* FindInfo(const SmartEntity* building) const;
    void WhenLoaded(SmartEntity* building, Request request);
    ShieldBuildingInfo* LoadEffectsForBuilding(SmartEntity* building);
    static void OnEffectsComplete(const Cookie& cookie);
    static void Release(ShieldBuildingInfo* info, bool detach);
    void PlayDelayedEffect(uint32_t timerId, const Cookie& building);
    void ShowImpact(ShieldBuildingInfo* info, Vec3 worldPosition);
    engine::SceneObject* GetImpactFromPool(ShieldBuildingInfo* info);

    std::vector<Ref<ShieldBuildingInfo>> buildings;
    OrderedMap<Ref<SmartEntity>, uint32_t> delayTimers;
    std::map<FactionType, std::vector<Ref<engine::SceneObject>>> impactPool;
};

}  // namespace kelvos
