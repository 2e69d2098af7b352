/*
 * Extends the turret info screen by overriding its set-up steps, which prepare both pages before
 * OnLoaded picks the first. From then on the click handlers move between the pages or lead through
 * payment to the contract.
 */
#pragma once

#include "game/ui/screens/building/TurretInfoScreen.h"

namespace kelvos {

class BuildingTypeVO;
class IGeometryVO;
class SmartEntity;
class StoreItemTag;
class UXButton;
class UXCheckbox;
class UXGrid;

// A turret's upgrade view, with a second page on which it is swapped for another kind of the same level.
class TurretUpgradeScreen final : public TurretInfoScreen {
public:
    TurretUpgradeScreen(SmartEntity* selectedBuilding, bool showSwapPageOnly);

    void OnDestroyElement() override;

private:
    // Limits the upgrade cost as well as the swap costs on the cards.
    static constexpr int MAX_SWAP_COST_LENGTH = 150;

    void InitGroups() override;
    void InitLabels() override;
    void InitButtons() override;
    void InitImages() override;
    IGeometryVO* GetImageGeometryConfig() override;
    void OnLoaded() override;

    void UpdatePage(bool showSwapPage);
    void SetupProjectorWithUpdatedConfig(BuildingTypeVO* level);
    void UpdateTitleText(bool isSwapping);
    void UpdateHQUpgradeDesc(bool showText);
    bool CanSwapNow() const;
    void ShowSwapAndUpgradeButtons();
    void ShowSwapConfirmAndCancelButtons();
    void SetupGrid();
    void AddSwapCard(BuildingTypeVO* turret, bool unlocked, BuildingTypeVO* requirement);

    void OnSwapButtonClicked();
    void OnSwapItemCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void OnSwapInfoButtonClicked(UXButton* button);
    void OnSwapInfoLabelButtonClicked(UXButton* button);
    void OnSwapConfirmButtonClicked();
    void OnSwapCancelButtonClicked();
    void OnSwapPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void OnSwapPayMeForKobitResult(const Cookie& result, const Cookie& cookie);
    void SwapIfKobitIsFree();
    void OnSwapStartContractSuccess();

    // Null until the swap page is first shown; SetupGrid takes a non-null grid as already filled.
    Ref<UXGrid> itemGrid;
    // Tag of the card selected last, null before that. It may belong to the turret's own kind.
    Ref<StoreItemTag> selectedTurret;
    // When set, cancelling closes the screen.
    bool showSwapPageOnly;
};

}  // namespace kelvos
