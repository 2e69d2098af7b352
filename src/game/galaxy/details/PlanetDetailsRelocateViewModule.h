#pragma once

#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class PlanetDetailsScreen;

// The relocate button, or the notice that the planet is still locked.
class PlanetDetailsRelocateViewModule final : public AbstractPlanetDetailsViewModule {
public:
    explicit PlanetDetailsRelocateViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void OnRelocateButton();
};

}  // namespace kelvos
