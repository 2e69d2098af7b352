#pragma once

namespace kelvos {

class BuildingTypeVO;
class Contract;
class SmartEntity;

// The cookie of the contract events.
class ContractEventData final : public Object {
public:
    Ref<kelvos::Contract> Contract;
    bool Silent;
    bool SendBILog;
    Ref<SmartEntity> Entity;
    Ref<BuildingTypeVO> BuildingVO;  // as it was when the event was made
    std::string BuildingKey;

    ContractEventData(kelvos::Contract* contract, SmartEntity* entity, bool silent, bool sendBILog = true);
};

}  // namespace kelvos
