/*
 * Declares the view that shows the base layout tool in the HUD and follows game events as an
 * observer. Other HUD code drives it through the public refresh methods, while the private click
 * and popup handlers answer the player. The tray shows stashed buildings as cards in a grid that
 * are addressed by building UID, and the grid, the scroll position and the pending card id are
 * state that the refresh methods share.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class AbstractUXList;
class BuildingTypeVO;
class HUD;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;

// The HUD's side of the base layout tool: the top bar, the tray of stashed buildings, and the
// confirmations on the way out. The stashing itself is BaseLayoutToolController's.
class HUDBaseLayoutToolView final : public Object, public virtual IEventObserver {
public:
    explicit HUDBaseLayoutToolView(HUD* hud);

    void Initialize();
    void AddHUDBaseLayoutToolElements(std::vector<Ref<UXElement>>& genericConfigElements);
    void RegisterObservers();
    void UnregisterObservers();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void ConfigureBaseLayoutToolStateHUD();
    void RefreshNewJewelStatus();
    void RefreshStashModeCheckBox();
    void RefreshSaveLayoutButtonStatus();
    // Takes a building type's UID, not one building. HUD::StashSelection calls it once for each
    // distinct UID, after all the buildings in the selection are stashed.
    void RefreshStashedBuildingCount(const std::string& buildingUID);
    void RefreshWholeStashTray();
    void ClearStashedBuildingTray();
    float GetStashedBuildingTrayHeight() const;
    // Asks first when there are changes to lose.
    void CancelBaseLayoutTool();
    void LayoutCanceled();

    Ref<UXLabel> SelectedBuildingLabel;
    bool IsBuildingPendingPurchase = false;

private:
    using Confirmation = void (HUDBaseLayoutToolView::*)(const Cookie& result, bool selected);

    void RefreshInstructionLabel();
    void RefreshCurrencyTray(bool selected);
    void CreateBuildingTrayItem(BuildingTypeVO* building, int count);
    int GetGridIndexOfBuildingUID(const std::string& buildingUID) const;
    void OnRepositionComplete(AbstractUXList* list);
    void ResetScrollViewAfterFullRefresh();
    void UnstashBuilding(const std::string& buildingUID);
    // Both popup handlers below match the Confirmation signature, so either can be passed as
    // onClosed.
    void AskToConfirm(const std::string& titleId, const std::string& bodyId, Confirmation onClosed);
    void SaveAndExit();
    void ExitBaseLayoutTool(bool afterSave);
    void OnWarPhaseChanged(const Cookie& phase);

    void OnEnterBLTButtonClicked();
    void OnSaveButtonClicked();
    bool WarnOfUnfinishedBase();
    void OnStashAllButtonClicked();
    void OnStashModeClicked();
    void OnStashedBuildingClicked(UXCheckbox* checkBox, bool selected);
    void OnCancelConfirmationPopupClosed(const Cookie& result, bool selected);
    void OnSaveConfirmationPopupClosed(const Cookie& result, bool selected);
    void OnForceExitScreenClosed();

    // Weak, so this view does not keep the HUD alive.
    Weak<HUD> hud;
    Ref<UXSprite> stashTray;
    Ref<UXButton> saveLayoutButton;
    Ref<UXGrid> stashedBuildingsGrid;
    Ref<UXLabel> bltTitleLabel;
    Ref<UXLabel> stashInstructionsLabel;
    // Kept as a member so that the tray's scroll position can outlast a single call.
    float lastScrollPosition = 0;
    // The card to scroll to after the next layout pass, if any.
    std::string addedBuildingCardUID;
};

}  // namespace kelvos
