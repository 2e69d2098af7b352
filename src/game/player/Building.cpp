/*
 * Creates, saves and copies the state of one building, and writes its line of checksum text. New
 * buildings draw their key from a counter on the current player's map, so that map must exist
 * first.
 */
#include "game/player/Building.h"

#include "game/board/components/TransformComponent.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"

namespace kelvos {

Building* Building::FromBuildingTypeVO(BuildingTypeVO* buildingType) {
    auto* building = New<Building>();
    building->Uid = buildingType->Uid();
    // The counter moves on with each call: at 7 this gives "bld_7" and leaves 8 for the next
    // building. The position stays at 0, 0 until a caller sets it.
    building->Key = Concat(BUILDING_ID_PREFIX, Service::CurrentPlayer->Map->NextBuildingNumber++);
    if (buildingType->Type() == BuildingType::Trap) {
        building->CurrentStorage = GetInitialTrapState(buildingType);
    }
    return building;
}

int32_t Building::GetInitialTrapState(BuildingTypeVO* buildingType) {
    // A creature trap is empty until it has caught something; any other comes armed.
    const auto* trap = Service::StaticDataController->Get<TrapTypeVO>(buildingType->TrapUid());
    return trap->EventType() == TrapEventType::CreatureSpecialAttack ? 0 : 1;
}

void Building::ToJson(Serializer& serializer) const {
    // Without the collect time: this form goes into battle records.
    serializer.AddString("key", Key).AddInt("x", X).AddInt("z", Z);
    serializer.AddString("uid", Uid).AddInt("currentStorage", CurrentStorage);
}

void Building::FromObject(const Json& obj) {
    Key = obj.At("key").AsString();
    X = obj.At("x").ToInt();
    Z = obj.At("z").ToInt();
    Uid = obj.At("uid").AsString();
    obj.Read("lastCollectTime", LastCollectTime);
    obj.Read("currentStorage", CurrentStorage);
}

Building* Building::Clone() const {
    return New<Building>(*this);
}

void Building::SyncWithTransform(TransformComponent* transform) {
    // The transform holds board coordinates, while the saved state is in grid units.
    X = Units::BoardToGridX(transform->X);
    Z = Units::BoardToGridZ(transform->Z);
}

void Building::AddString(std::string& text, const std::string& uidOverride, uint32_t timeOverride) const {
    AddString(text, uidOverride, timeOverride, X, Z);
}

void Building::AddString(std::string& text, const std::string& uidOverride, uint32_t timeOverride, int32_t manualX,
                         int32_t manualZ) const {
    const std::string& uid = uidOverride.empty() ? Uid : uidOverride;
    const uint32_t time = timeOverride == 0 ? LastCollectTime : timeOverride;
    // Gives, for example, "bld_7|4|9|someUid|0|1|" and a line break. Field order and the closing
    // bar are part of the checksum text, so changing either changes the checksum. The overrides
    // affect only this text and leave the building as it is.
    fmt::format_to(std::back_inserter(text), "{}|{}|{}|{}|{}|{}|\n", Key, manualX, manualZ, uid, time, CurrentStorage);
}

}  // namespace kelvos
