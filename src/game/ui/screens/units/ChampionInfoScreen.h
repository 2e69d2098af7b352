#pragma once

#include "game/ui/screens/units/DeployableInfoScreen.h"

namespace kelvos {

class BuildingTypeVO;
class IUpgradeableVO;
class SmartEntity;
class TroopTypeVO;
class UXButton;
class UXElement;

// The champion that stands on a platform. Its upgrade is an upgrade of the platform.
class ChampionInfoScreen final : public DeployableInfoScreen {
public:
    ChampionInfoScreen(SmartEntity* platformBuilding, TroopTypeVO* championType, bool forUpgrade);

    void OnDestroyElement() override;

private:
    void OnScreenLoaded() override;
    void SetupPerksButton() override;
    void SetupBar3() override;
    void ShowUpgradePrice(IUpgradeableVO* level) override;
    void OnPurchaseClicked(UXButton* button) override;

    void MoveRow(const std::string& row, const std::string& toPlaceOf);
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie);
    void UpgradeIfKobitIsFree();
    void ConfirmUpgrade();

    Ref<BuildingTypeVO> nextBuildingInfo;
    Ref<BuildingTypeVO> maxBuildingInfo;
    // The layout is cached and shared with the other units, so moved rows must be put back.
    std::vector<std::pair<Ref<UXElement>, Vec3>> movedRows;
};

}  // namespace kelvos
