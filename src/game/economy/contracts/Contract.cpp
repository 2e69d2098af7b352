/*
 * Builds timed jobs and works out how long they still run. Open pairs a contract with its
 * ContractTO, whose end time is then measured against the server clock.
 */
#include "game/economy/contracts/Contract.h"

#include "game/core/Service.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/ContractTO.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"

namespace kelvos {

// The remaining time starts at the full duration, so a view shows that until the first
// UpdateRemainingTime. ContractTO is left unset here; Open attaches one.
Contract::Contract(std::string productUid, kelvos::DeliveryType deliveryType, int32_t totalTime, double startTime,
                   std::string tag)
    : ProductUid(std::move(productUid)),
      DeliveryType(deliveryType),
      TotalTime(totalTime),
      Tag(std::move(tag)),
      LastUpdateTime(startTime),
      internalRemainingTime(totalTime) {}

Contract* Contract::Open(const std::string& productUid, kelvos::DeliveryType deliveryType, int32_t totalTime,
                         const std::string& buildingKey, uint32_t endTime) {
    auto* contract = New<Contract>(productUid, deliveryType, totalTime, Service::ServerAPI->ServerTimePrecise());
    contract->ContractTO = New<kelvos::ContractTO>();
    contract->ContractTO->Uid = productUid;
    contract->ContractTO->BuildingKey = buildingKey;
    contract->ContractTO->EndTime = endTime;
    contract->ContractTO->ContractType = ContractUtils::GetContractType(deliveryType);
    return contract;
}

bool Contract::IsUnit() const {
    // Reads the ContractTO, which must be attached by then.
    return ContractUtils::IsTroopType(ContractTO->ContractType);
}

int32_t Contract::GetRemainingTimeForSim() const {
    const uint32_t now = ServerTime::Time();
    // Without a ContractTO there is no end time, so nothing is left to wait for. With a total of
    // 60, an end at 1,000 and the clock at 900, the 100 seconds between are cut to 60; from 1,000
    // on the answer is 0.
    if (!ContractTO || now >= ContractTO->EndTime) {
        return 0;
    }
    // A unit that waits its turn has all of its time left, and no more.
    return std::min(TotalTime, GameUtils::GetTimeDifferenceSafe(ContractTO->EndTime, now));
}

void Contract::AddString(std::string& text) const {
    ContractTO->AddString(text);
}

}  // namespace kelvos
