#pragma once

#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class CampaignVO;
class PlanetDetailsScreen;

// The campaign's card in the planet's overview: the current chapter and the way into its missions.
class PlanetDetailsPvEViewModule final : public AbstractPlanetDetailsViewModule {
public:
    explicit PlanetDetailsPvEViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void OnClose();

private:
    void ShowChapter(CampaignVO* campaign);
    void OnPveButtonClicked();
};

}  // namespace kelvos
