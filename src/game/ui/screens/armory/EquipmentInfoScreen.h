/*
 * Declares the state behind the equipment screen and the steps that draw it. Select and
 * FollowResearchedLevel keep the shown level, the next level and the browsed list in line, and the
 * drawing methods read them along with the two mode flags. The remaining fields serve closing and
 * the parts that OnDestroyElement has to release.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/screens/SelectedBuildingScreen.h"

namespace kelvos {

class ContractWatcher;
class EquipmentVO;
class GeometryProjector;
class SmartEntity;
class UXButton;
class UXGrid;

// One piece of equipment at one level. Its main button activates it when opened from the armory,
// researches it when opened from the research lab, and is absent otherwise.
class EquipmentInfoScreen final : public SelectedBuildingScreen {
public:
    // With the defaults there is no browsing, no building and no main button. If both flags are
    // set, the lab takes precedence in drawing and in clicks.
    explicit EquipmentInfoScreen(EquipmentVO* selectedEquipment, std::vector<Ref<EquipmentVO>> equipmentList = {},
                                 SmartEntity* selectedBuilding = nullptr, bool forResearchLab = false,
                                 bool forArmoryScreen = false);

    void OnCreated() override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void Close(const Cookie& modalResult) override;
    bool IsFullScreen() const override { return true; }
    bool WantTransitions() const override { return wantsTransition; }

private:
    static constexpr int BAR_COUNT = 3;
    // Buffs fill at most two of the three bars, and DisplayBarsForEquipmentBuffs hides the rest.
    static constexpr int MAX_EFFECT_BARS = 2;
    static constexpr int LEFT_ROW_COUNT = 4;

    void OnScreenLoaded() override;
    void SetupPerksButton() override;

    void Select(EquipmentVO* equipment);
    void FollowResearchedLevel(const std::string& researchedUid);
    bool IsResearchingNextLevel() const;
    bool IsOwned() const;
    void Redraw();
    void SetupImage();
    void SetTitleText(const std::string& titleId, int level);
    void SetProgressBarElements();
    int CalculateFragmentsNeededForUnlock(int cost) const;
    void PopulateAvailablePlanetsPanel();
    void ShowUpgradeTime(const std::string& captionId, int seconds);
    UXButton* ShowMainButton(const std::string& captionId, bool enabled);
    void DisplayBarsForEquipmentBuffs();
    static std::string GetBuffString(BuffModify modify);
    void SetupBar(int index, const std::string& label, int current, int next);
    void SetupLeftTable();
    std::string GetAffectedUnit() const;
    void SetUpResearchLabScreenInfo();
    std::string ResearchRequirementText() const;
    void SetUpArmoryScreenInfo();
    void UpdateContractTimers();
    void ShowResearchCountdown();

    void OnMainButtonClicked();
    void StartResearch();
    void OnFinishClicked();
    void FinishContract(const Cookie& result, const Cookie& cookie);
    void CloseFromResearchScreen();
    void OnBackButtonClicked();
    void OnPrevOrNextButtonClicked(UXButton* button);
    void ToggleParentScreenVisibility(bool visible);

    Ref<EquipmentVO> selectedEquipment;
    // Null at the maximum level. Only Select writes it, always together with the selection.
    Ref<EquipmentVO> nextEquipmentVoUpgrade;
    // May be empty, which turns browsing off.
    std::vector<Ref<EquipmentVO>> equipmentList;
    bool forResearchLab;
    bool forArmoryScreen;
    bool wantsTransition = false;
    // True until the back button or the first run of Close clears it.
    bool shouldCloseParent = true;
    Weak<ClosableScreen> hiddenParent;
    // Exists in every mode but is given a building only in the lab.
    Ref<ContractWatcher> research;
    Ref<GeometryProjector> equipmentImage;
    Ref<UXGrid> planetsGrid;
};

}  // namespace kelvos
