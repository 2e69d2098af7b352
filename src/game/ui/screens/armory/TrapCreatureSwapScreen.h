/*
 * Declares a screen that chooses and tracks a trap's creature and observes a clock while a capture
 * counts down. The layout and the associated fields are derived together from the trap and the
 * current highlight, and the drawing methods read them. The methods that take cookies are the
 * later steps of dialogs opened from the buttons.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/screens/SelectedBuildingScreen.h"

namespace kelvos {

class Contract;
class CreatureTrapData;
class GeometryProjector;
class SmartEntity;
class TrapTypeVO;
class TroopTypeVO;
class UXButton;
class UXCheckbox;
class UXGrid;

// Chooses the creature that a creature trap captures, and shows how that capture stands.
class TrapCreatureSwapScreen final : public SelectedBuildingScreen, public virtual IViewClockTimeObserver {
public:
    explicit TrapCreatureSwapScreen(SmartEntity* selectedBuilding);

    void OnDestroyElement() override;
    void OnViewClockTime(float dt) override;

private:
    static constexpr const char* TUTORIAL_PREF = "PresChampionTut";
    // Stored when a capture starts from FirstUse; a smaller stored value keeps the screen in that
    // layout.
    static constexpr int TUTORIAL_DONE = 2;

    // All but FirstUse require a creature in the trap: one being captured, one with neither a
    // contract nor the ready flag, or one that is ready.
    enum class Layout { FirstUse, Capturing, Expended, Ready };

    void OnScreenLoaded() override;
    void InitButtons() override;
    void SetSelectedBuilding(SmartEntity* building) override;

    void InitElements();
    void UpdateAll();
    void UpdateData();
    void PopulateCreatureList();
    Contract* FindCaptureContract() const;
    int CaptureSecondsLeft() const;
    int FinishNowPrice() const;

    void UpdateGrid();
    void AddCreatureCard(TroopTypeVO* creature);
    void SelectInitialGridItem();
    void Highlight(UXElement* item);
    void UpdateImage();
    void UpdateStats();
    void UpdateSingleStats();
    void UpdateComparisonStats();
    void UpdateInstantBuyButton();

    void OnCreaturePressed(UXCheckbox* item, bool selected);
    void OnCreatureInfoClicked(UXButton* button);
    void OnActionButtonClicked();
    void FinishStartCapture(const Cookie& result, const Cookie& cookie);
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void StartCapture();
    void OnInstantButtonClicked();
    void FinishInstantCapture(const Cookie& result, const Cookie& cookie);

    Layout layout = Layout::FirstUse;
    std::string buildingKey;
    Ref<TrapTypeVO> trapVO;
    std::vector<Ref<TroopTypeVO>> creaturesList;
    Ref<CreatureTrapData> associatedCreatureTrapData;
    // The trap's creature or, while it has none, the highlighted one.
    Ref<TroopTypeVO> associatedCreatureVO;
    // Null when the building has no capture contract; the seconds left then count as 0.
    Ref<Contract> associatedCreatureContract;
    Ref<TroopTypeVO> highlightedCreatureVO;
    // Belongs to highlightedCreatureVO and changes with it. A locked creature can be viewed and
    // compared but not captured.
    bool highlightedIsUnlocked = false;
    Ref<UXGrid> creatureGrid;
    Ref<GeometryProjector> currentImage;
};

}  // namespace kelvos
