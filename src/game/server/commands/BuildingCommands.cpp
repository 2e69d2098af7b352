/*
 * Fills in the building requests that need a checksum of their own and decides what becomes of a
 * refused war base save. Each checksum is worked out while its request is being constructed, after
 * the model has changed; ToJson later only writes the fields. An instant job passes
 * CalculateChecksum a contract made just for that purpose, while other jobs pass null. The war
 * base save turns on the failure status alone: one status is eaten and the rest take the usual
 * GameCommand path.
 */
#include "game/server/commands/BuildingCommands.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/player/ContractTO.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {
namespace {

// A job that ends as it begins. It is in no list, so the checksum has to be told of it.
Contract* MakeInstantContract(const std::string& buildingKey, const std::string& productUid,
                              DeliveryType deliveryType) {
    // The job opens at the current server time with a length of 0. The product is the new
    // building's uid for a construction and the next level's uid for an upgrade.
    return Contract::Open(productUid, deliveryType, 0, buildingKey, ServerTime::Time());
}

}  // namespace

// The body has to read the member BuildingUid, because the parameter of nearly the same name has
// been moved from by then. The key serves the instant contract alone and is not kept.
BuildingConstructRequest::BuildingConstructRequest(const std::string& buildingKey, std::string buildingUid,
                                                   kelvos::Position position, bool payWithHardCurrency, bool instant,
                                                   bool prestige, std::string tag)
    : BuildingUid(std::move(buildingUid)),
      Position(position),
      PayWithHardCurrency(payWithHardCurrency),
      Tag(std::move(tag)) {
    const DeliveryType deliveryType = prestige ? DeliveryType::BuildingPrestige : DeliveryType::Building;
    // The server lists even an instant construction among the running contracts.
    CalculateChecksum(instant ? MakeInstantContract(buildingKey, BuildingUid, deliveryType) : nullptr, false, true);
}

void BuildingConstructRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer);
    serializer.AddString("buildingUid", BuildingUid);
    serializer.AddObject("position", Position);
    serializer.AddBool("payWithHardCurrency", PayWithHardCurrency);
    serializer.AddStringOrNull("tag", Tag);
}

// The delegated constructor fills the fields first, then the checksum is taken. The last argument
// is true for a job being started and false for a cancel or buyout.
BuildingContractRequest::BuildingContractRequest(std::string buildingKey, bool isCancelOrBuyout, std::string tag)
    : BuildingContractRequest(std::move(buildingKey), std::move(tag)) {
    CalculateChecksum(nullptr, false, !isCancelOrBuyout);
}

// A std::string as second argument picks this overload. A string literal would convert to bool and
// pick the public one instead.
BuildingContractRequest::BuildingContractRequest(std::string buildingKey, std::string tag)
    : buildingKey(std::move(buildingKey)), tag(std::move(tag)) {}

void BuildingContractRequest::ToJson(Serializer& serializer) const {
    // The building's key goes out as "instanceId", not under the member's name.
    GetStartedSerializer(serializer).AddString("instanceId", buildingKey);
    RequestArgIfSet<"tag">::Write(serializer, tag);
}

BuildingInstantUpgradeRequest::BuildingInstantUpgradeRequest(const std::string& buildingKey,
                                                             const std::string& nextLevelUid, const std::string& tag,
                                                             bool prestige)
    : BuildingContractRequest(buildingKey, tag) {
    // The uid has to name a BuildingTypeVO, since its type is read straight away. A prestige
    // upgrade of anything but a starport passes an UpgradeBuildingPrestige contract, then true and
    // true.
    const DeliveryType deliveryType = prestige ? DeliveryType::UpgradeBuildingPrestige : DeliveryType::UpgradeBuilding;
    // A starport's new room is not there yet, so which units would fit cannot be simulated.
    const bool isStarport =
        Service::StaticDataController->Get<BuildingTypeVO>(nextLevelUid)->Type() == BuildingType::Starport;
    CalculateChecksum(MakeInstantContract(buildingKey, nextLevelUid, deliveryType), true, !isStarport);
}

OnCompleteAction WarBaseSaveCommand::OnFailure(uint32_t status, const Json& data) {
    if (status != ServerConstants::STATUS_CODE_NOT_IN_GUILD) {
        return GameCommand::OnFailure(status, data);
    }
    // The player is told and caught up before the failure is eaten, and GameCommand::OnFailure
    // does not run for this status.
    Service::SquadController->TellAndCatchUp(SquadUtils::NOT_IN_SQUAD);
    return EatFailure(status, data);
}

}  // namespace kelvos
