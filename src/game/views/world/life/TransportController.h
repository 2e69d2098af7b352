#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class Contract;
class ContractEventData;
class LinearSpline;
class SmartEntity;
class TransportTroopEffect;
class TransportTypeVO;
class TroopTypeVO;
class ViewFader;

// Shows trained units on their way into storage: a ship carries each vehicle from its factory to a
// starport, and infantry walks there to board the shuttle.
class TransportController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* TRANSPORT_SHIP_EMPIRE = "Vornhulk1";
    static constexpr const char* TRANSPORT_SHIP_ROVUZ = "Marrowkeel1";
    static constexpr const char* FACTORY_PRODUCT = "FactoryProduct";
    static constexpr const char* FACTORY_VEHICLE_LOCATOR = "locator_vehicle";
    static constexpr int MAX_TROOP_EFFECTS_PER_STARPORT = 10;

    TransportController();

    void SpawnTransport(ContractEventData* contractData);
    void SpawnInfantry(ContractEventData* contractData);
    // Shows the vehicle under construction inside its factory.
    void SpawnVehicle(Contract* contract, SmartEntity* factory);
    bool DespawnVehicle(SmartEntity* factory);
    void BuildSpline(LinearSpline* spline, Vec3 startPosition, Vec3 pickupPosition, Vec3 dropoffPosition,
                     SmartEntity* starport, ContractEventData* contractData);
    SmartEntity* FindIdleTransport(TransportTypeVO* type);
    // The least full starport, with room reserved there for the contract's unit.
    SmartEntity* FindIdleStarport(ContractEventData* contractData);
    // False when the factory already has a ship on its way.
    bool CountTransportRequest(ContractEventData* contractData);
    void RemoveTransportRequest(ContractEventData* contractData);
    void OnTroopEffectFinished(SmartEntity* troop, SmartEntity* starport);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr Vec3 SPAWN_POSITION{60, 12, 60};
    static constexpr Vec3 FACTORY_ORIENTATION{-1, 0, 0};
    static constexpr Vec3 STARPORT_ORIENTATION{-1, 0, 0};
    static constexpr Vec3 DOCK_OFFSET{0, 1, 3.8f};
    static constexpr float FACTORY_WALL_HEIGHT = 1.7f;
    static constexpr float VEHICLE_SCALE = 0.8f;
    static constexpr const char* LANDING_EFFECT = "fx_landing_lrg";
    static constexpr const char* TAKEOFF_EFFECT = "fx_takeoff_lrg";
    static constexpr float LANDING_EFFECT_DELAY = 0.2f;
    static constexpr float TAKEOFF_EFFECT_DELAY = 5.0f;
    static constexpr float VEHICLE_SPAWN_DELAY = 3.0f;

    // The dust of one flight at its starport.
    struct FlightEffects {
        std::vector<AssetHandle> handles;
        std::vector<Ref<engine::SceneObject>> objects;
    };

    bool DispatchShip(ContractEventData* contractData);
    void ArrivingAtBuilding();
    void FactoryReached(ContractEventData* contractData);
    void StarportReached(SmartEntity* starport, ContractEventData* contractData);
    void LoadAndPlayEffects(int effectKey, Vec3 position);
    void OnEffectLoaded(engine::SceneObject* dust, int effectKey, Vec3 position, float delay);
    void UnloadEffects(int effectKey);
    void CallbackSpawnVehicle(uint32_t timerId, const Cookie& factory);
    void OnVehicleAssetLoadSuccess(engine::SceneObject* instance, SmartEntity* factory);
    void OnTroopReachedPathEnd(SmartEntity* walker);
    void OnBuildingReplaced(SmartEntity* building);
    void OnWorldReset();

    Ref<ViewFader> entityFader;
    OrderedMap<int, FlightEffects> effectsByFlight;
    int nextEffectKey = 0;
    OrderedMap<Ref<SmartEntity>, Ref<TroopTypeVO>> busyEntities;  // factories that show a vehicle
    OrderedMap<Ref<SmartEntity>, Ref<TransportTroopEffect>> troopEffectsByEntity;
    OrderedMap<Ref<SmartEntity>, int> numTroopEffectsByStarport;
    std::vector<Ref<SmartEntity>> busyTransportByFactory;
};

}  // namespace kelvos
