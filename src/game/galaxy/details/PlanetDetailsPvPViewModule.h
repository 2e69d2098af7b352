#pragma once

#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class PlanetDetailsScreen;
class TournamentVO;

// The card that finds an opponent. It works only on the planet that the base is on.
class PlanetDetailsPvPViewModule final : public AbstractPlanetDetailsViewModule {
public:
    explicit PlanetDetailsPvPViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void UpdatePvpPanel(bool showTournamentRating, TournamentVO* tournamentVO);
    void OnClose();

private:
    void OnPvpButtonClicked();
    void OnNotEnoughCreditsModalResult(const Cookie& result, const Cookie& cookie);
    void OnConfirmInvalidation(const Cookie& result, const Cookie& cookie);
    void PurchaseNextBattle();
};

}  // namespace kelvos
