#pragma once

#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class PlanetDetailsScreen;
class PlanetDetailsTournamentsViewModule;

// The footer's artwork, and the conflict panel that lies on it.
class PlanetDetailsFeaturedViewModule final : public AbstractPlanetDetailsViewModule {
public:
    explicit PlanetDetailsFeaturedViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void ShowNoActiveEventsAvailable();
    void OnAnimateShowUI();
    void Destroy();

private:
    Ref<PlanetDetailsTournamentsViewModule> tournamentsView;
};

}  // namespace kelvos
