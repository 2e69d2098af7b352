#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;
class UXGrid;

// The next headquarters level, with the buildings it unlocks.
// The prestige level needs no worker: it is what brings the prestige Kobit.
class HQUpgradeScreen final : public BuildingInfoScreen {
public:
    explicit HQUpgradeScreen(SmartEntity* selectedBuilding);

    void OnDestroyElement() override;

private:
    void InitGroups() override;
    void InitLabels() override;
    void OnLoaded() override;
    bool NeedsKobit() override;
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) override;
    void OnPostUpgradeButtonClicked() override;
    void OnPostInstantUpgradeConfirmed() override;

    void SetupItemGrid();
    void AwardPrestigeKobit();

    Ref<UXGrid> itemGrid;
};

}  // namespace kelvos
