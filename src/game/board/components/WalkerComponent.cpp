/*
 * Sets up walking units with one speed record held twice, as the current one and as the original.
 */
#include "game/board/components/WalkerComponent.h"

#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/CivilianRecords.h"

namespace kelvos {

WalkerComponent::WalkerComponent(std::string assetName, ISpeedVO* speedVO)
    : AssetComponent(std::move(assetName)), SpeedVO(speedVO), OriginalSpeedVO(speedVO) {}

// OriginalSpeedVO is left alone, so the first speed can be put back later.
void WalkerComponent::SetVOData(ISpeedVO* speedVO) {
    SpeedVO = speedVO;
}

CivilianComponent::CivilianComponent(CivilianTypeVO* civilianType)
    : WalkerComponent(civilianType->AssetName(), civilianType), CivilianType(civilianType) {}

}  // namespace kelvos
