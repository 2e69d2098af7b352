#pragma once

#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class CampaignVO;
class PlanetDetailsScreen;
class UXButton;
class UXGrid;

// The grid of all chapters of the campaign.
class PlanetDetailsChaptersViewModule final : public AbstractPlanetDetailsViewModule {
public:
    explicit PlanetDetailsChaptersViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    // Shows the grid, building it the first time.
    void InitCampaignGrid();
    void Destroy();

private:
    void AddCampaignCard(CampaignVO* campaign);
    void OnCampaignItemButtonClicked(UXButton* button);
    void OnBackButtonClicked();
    void CloseCampaignClicked();

    Ref<UXGrid> campaignGrid;
};

}  // namespace kelvos
