/*
 * Picks the footer artwork for the viewed planet and passes the screen's calls on to the
 * tournaments view, which it creates for the same screen. Loading and a change of planet both go
 * through RefreshScreenForPlanetChange, which sets the texture and then refreshes that view.
 */
#include "game/galaxy/details/PlanetDetailsFeaturedViewModule.h"

#include "game/core/Service.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/galaxy/details/PlanetDetailsTournamentsViewModule.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/elements/UXTexture.h"

namespace kelvos {

PlanetDetailsFeaturedViewModule::PlanetDetailsFeaturedViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen), tournamentsView(New<PlanetDetailsTournamentsViewModule>(screen)) {}

void PlanetDetailsFeaturedViewModule::OnScreenLoaded() {
    tournamentsView->OnScreenLoaded();
    RefreshScreenForPlanetChange();
}

void PlanetDetailsFeaturedViewModule::RefreshScreenForPlanetChange() {
    const PlanetVO* planet = ViewedPlanet();
    TournamentVO* conflict = TournamentController::GetActiveTournamentOnPlanet(planet->Uid());
    // There may be no conflict, so the pointer is tested before the live check. A planet with an
    // active conflict that is not live keeps its plain footer.
    const bool live = conflict && Service::TournamentController->IsThisTournamentLive(conflict);
    ui.Texture("PlanetFooterTexture")->LoadTexture(live ? planet->FooterConflictTexture() : planet->FooterTexture());
    tournamentsView->RefreshView();
}

void PlanetDetailsFeaturedViewModule::ShowNoActiveEventsAvailable() {
    ui.Hide("TournamentSelection");
}

void PlanetDetailsFeaturedViewModule::OnAnimateShowUI() {
    if (tournamentsView->isAnimatingShowNext) {
        tournamentsView->AnimateShowNext();
    }
}

void PlanetDetailsFeaturedViewModule::Destroy() {
    tournamentsView->Destroy();
}

}  // namespace kelvos
