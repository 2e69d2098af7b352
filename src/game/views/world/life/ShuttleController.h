/*
 * Declares the keeper of the ships, which holds at most one per building and is driven by events
 * and by direct calls from elsewhere. The fill level and the kind of ship passed to UpdateShuttle
 * decide whether a ship exists, which model it has and how it is animated.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos::engine {
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

class ShuttleAnim;
class SmartEntity;

// Keeps a ship at every starport that holds troops, at contraband generators and at a busy armory.
class ShuttleController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* FACTORY_VEHICLE_LOCATOR = "locator_vehicle";
    static constexpr const char* LANDING_EFFECT = "fx_landing_lrg";
    static constexpr const char* TAKEOFF_EFFECT = "fx_takeoff_lrg";
    static constexpr const char* ROVUZ_SHUTTLE_ASSET = "orlicant_rvz-mod";
    static constexpr const char* EMPIRE_SHUTTLE_ASSET = "tessivane_emp-mod";
    static constexpr const char* CONTRABAND_SHUTTLE_ASSET = "contrabandship_con-mod";
    static constexpr const char* ARMORY_SHUTTLE_ASSET = "supplyship_smg-ani";
    // Above 0, so the ship is not removed, and below 1, so it does not lift off.
    static constexpr float DEFAULT_ANIM_PERCENTAGE = 0.5f;

    ShuttleController();

    void UpdateContrabandShuttle(SmartEntity* generator);
    void UpdateArmoryShuttle(SmartEntity* armory);
    // Works for any building with a ship, not just starports; null when there is none.
    ShuttleAnim* GetShuttleForStarport(SmartEntity* building) const;
    void RemoveStarportShuttle(SmartEntity* building);
    // Only once the ship has parked, or when no equipment is active.
    void DestroyArmoryShuttle(SmartEntity* armory);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // Picks the asset, and is kept on the ship as two flags that later choose its animation rules.
    enum class ShuttleType { Regular, Contraband, Armory };

    void SortShuttleAssetDataByFactionAndLevel();
    std::string AssetNameFor(SmartEntity* building, ShuttleType type) const;
    void UpdateShuttle(SmartEntity* building, float percent, ShuttleType type);
    void Animate(ShuttleAnim* shuttle);
    void AnimateShuttle(ShuttleAnim* shuttle, float percent);
    void AnimateContrabandShuttle(ShuttleAnim* shuttle, float percent);
    void AnimateArmoryShuttle(ShuttleAnim* shuttle);
    // The cookie of each load is the ShuttleAnim that asked for it, so one handler serves all
    // ships.
    void OnAssetSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void OnAssetFailure(const Cookie& cookie);
    void OnLandingFxSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void OnTakeOffFxSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void OnEntityDestroyed(uint32_t entityId);

    // An entry is made when loading starts, so a ship here may not have a model yet.
    OrderedMap<Ref<SmartEntity>, Ref<ShuttleAnim>> shuttles;
    // Asset names by starport level.
    OrderedMap<int, std::string> rovuzShuttles;
    OrderedMap<int, std::string> empireShuttles;
};

}  // namespace kelvos
