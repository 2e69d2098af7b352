/*
 * Declares the module for the planet's objective list, whose rows exist only after a delayed load;
 * a refresh before then does nothing.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class ObjectiveGroup;
class ObjectiveViewData;
class PlanetDetailsScreen;
class UXGrid;

// The full list of the planet's objectives, which slides in beside the planet.
class PlanetDetailsLargeObjectivesViewModule final : public AbstractPlanetDetailsViewModule,
                                                     public virtual IViewClockTimeObserver {
public:
    explicit PlanetDetailsLargeObjectivesViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void Show();
    void Hide();
    void OnBackButtonClicked();
    void OnClose();
    void OnViewClockTime(float dt) override;

private:
    // The number of rows built. Objectives beyond it are not shown, and with fewer the spare rows
    // are hidden.
    static constexpr int MAX_OBJECTIVES = 3;

    void OnDelayedLoad();
    ObjectiveViewData* MakeRow(const std::string& itemUid);
    void ShowRows(const ObjectiveGroup* group, bool inGrace);
    void ShowSpecialArt(bool visible);

    // Set by the delayed load.
    Ref<UXGrid> grid;
    // Zero until a load is scheduled, and again once it has run.
    uint32_t delayedLoadTimerId = 0;
};

}  // namespace kelvos
