#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class ActivatedPerkData;
class BuildingTypeVO;
class UXElement;
class UXGrid;

// The member's active perks that touch one kind of building, with the time left of each and their effects,
// greyed where an effect does not apply to that building. It closes itself once no such perk is left.
class ActivePerksInfoScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    static constexpr const char* TITLE_LABEL = "LabelTitleModalActivePerks";
    static constexpr const char* PERK_BUILDING_INFO_SUMMARY_TITLE = "PERK_BUILDING_INFO_SUMMARY_TITLE";

    explicit ActivePerksInfoScreen(BuildingTypeVO* building);

    void OnScreenLoaded() override;
    void OnViewClockTime(float dt) override;
    void RefreshPerkStates();
    void OnDestroyElement() override;

private:
    static constexpr float TICK_SECONDS = 1.0f;

    void InitializePerksGrid();
    void AddPerkToGrid(ActivatedPerkData* record, int position);
    void UpdatePerkTimer(UXElement* row);
    void StopClock();

    Ref<UXGrid> perksGrid;
    bool needsPerkStateRefresh = false;
    Ref<BuildingTypeVO> buildingVO;
    bool observingClock = false;
};

}  // namespace kelvos
