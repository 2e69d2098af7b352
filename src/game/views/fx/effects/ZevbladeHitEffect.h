#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class EntityFlasher;
class SmartEntity;

// A hero's melee sweep: a swirl round the hero, and hits that flash on each building in reach in turn.
class ZevbladeHitEffect final : public Object {
public:
    // The radius and the place are in cells. Without a hero it does nothing.
    ZevbladeHitEffect(int32_t radius, int32_t gridX, int32_t gridZ, engine::Transform* hero,
                      const std::string& swirlAssetName, FactionType faction);

    void StopFxAndDestroy();

private:
    static constexpr float HIT_POS_OFFSET = 1.0f;
    static constexpr float HIT_ROT_OFFSET = 40.0f;
    static constexpr float FLASH_FX_DELAY = 1.0f;
    static constexpr float FLASH_FX_DURATION = 0.3f;
    static constexpr float FX_HIT_DESTROY_DELAY = 1.0f;
    static constexpr float FX_SWIRL_DESTROY_DELAY = 3.0f;

    void FindClosest(SmartEntity* target);
    void OnSwirlLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnHitLoaded(engine::EngineObject* asset, const Cookie& sideHitAssetName);
    void OnSideHitLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void ScheduleHit(engine::SceneObject* instance, float delay, SmartEntity* buildingToFlash);
    engine::SceneObject* InstantiateAndPlace(engine::SceneObject* prototype, engine::SceneObject* locator,
                                             int32_t index);
    void DestroyHits();
    void DestroySwirl();

    Ref<engine::Transform> heroTrans;
    Ref<engine::SceneObject> circularFx;
    Ref<engine::SceneObject> hitFx;
    std::vector<Ref<SmartEntity>> targetBuildings;
    std::vector<Ref<engine::SceneObject>> targetLocators;  // One for each of those buildings.
    std::vector<Ref<engine::SceneObject>> adjescentLocators;
    std::vector<Ref<engine::SceneObject>> fxInstances;
    Ref<EntityFlasher> entityFlasher;
    AssetHandle circularHitFxHandle{};
    AssetHandle hitFxHandle{};
    AssetHandle adjHitFxHandle{};
    bool stopped = false;
};

}  // namespace kelvos
