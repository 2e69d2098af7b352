#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class ObjectiveGroup;
class ObjectiveViewData;
class PlanetDetailsScreen;
class PlanetVO;
class UXButton;

// The summary of the planet's objectives in its overview: three crates with progress rings.
class PlanetDetailsObjectivesViewModule final : public AbstractPlanetDetailsViewModule,
                                                public virtual IViewClockTimeObserver {
public:
    explicit PlanetDetailsObjectivesViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void SendObjectiveDetailsClickedBiLog(PlanetVO* planetVo);
    void OnClose();
    void OnViewClockTime(float dt) override;

private:
    static constexpr int MAX_OBJECTIVES = 3;

    ObjectiveViewData* MakeSlot(int number);
    void ShowGroup(ObjectiveGroup* group);
    void ShowSpecialArt(bool visible);
    void OnCrateClicked(UXButton* button);
    void OnDetailsClicked();

    // Empty while objectives are still locked.
    std::vector<Ref<ObjectiveViewData>> data;
};

}  // namespace kelvos
