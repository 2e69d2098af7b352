#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingTypeVO;
class SmartEntity;

// Shows how full storages and generators are, by up to three meshes attached to them.
class StorageEffects final : public Object, public virtual IEventObserver {
public:
    StorageEffects();

    // Works out the building's fullness anew, and shows it.
    void UpdateFillState(SmartEntity* entity, const BuildingTypeVO* buildingVO);
    // Fullness runs from 0 to 1.
    void UpdateFillStateFX(SmartEntity* entity, const BuildingTypeVO* buildingVO, float currentFullness,
                           float previousFullness);
    // The fullness from which anything shows.
    static float GetCollectNotificationPercentage(const BuildingTypeVO* buildingVO);
    static void UpdateFillStateMeshes(engine::SceneObject* fillStateInstance, SmartEntity* parentEntity,
                                      float currentFullness);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float FILL_STATE_THRESHOLD_1 = 0.05f;
    static constexpr float FILL_STATE_THRESHOLD_2 = 0.5f;
    static constexpr float FILL_STATE_THRESHOLD_3 = 0.99f;
};

}  // namespace kelvos
