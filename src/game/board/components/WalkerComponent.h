#pragma once

#include "game/board/components/AssetComponent.h"

namespace kelvos {

class CivilianTypeVO;
class ISpeedVO;

// A unit that walks.
class WalkerComponent : public AssetComponent {
public:
    WalkerComponent(std::string assetName, ISpeedVO* speedVO);

    void SetVOData(ISpeedVO* speedVO);

    Ref<ISpeedVO> SpeedVO;
    Ref<ISpeedVO> OriginalSpeedVO;

    // Kept by the view while the model turns on the spot.
    bool HighSpeedTurning = false;
    float HighSpeedTurningTime = 0.0f;
};

// The record of a worker unit.
class CivilianComponent final : public WalkerComponent {
public:
    explicit CivilianComponent(CivilianTypeVO* civilianType);

    Ref<CivilianTypeVO> CivilianType;
};

}  // namespace kelvos
