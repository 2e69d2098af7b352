#include "game/squads/SquadScreens.h"

#include "game/board/SmartEntity.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos {

SquadBuildingScreen::SquadBuildingScreen(SmartEntity*) {
    NotBuilt();
}

SquadUpgradeScreen::SquadUpgradeScreen(SmartEntity*) {
    NotBuilt();
}

SquadSlidingScreen::SquadSlidingScreen() : PersistentAnimatedScreen("gui_dialog_small") {
    NotBuilt();
}

void SquadSlidingScreen::OnScreenLoaded() {
    NotBuilt();
    SetVisible(false);
}

void SquadSlidingScreen::AnimateOpen() {
    NotBuilt();
}

void SquadSlidingScreen::RefreshVisibility() {
    NotBuilt();
    SetVisible(false);
}

bool SquadSlidingScreen::IsDonationViewOpen() const {
    NotBuilt();
    return false;
}

void SquadSlidingScreen::CloseDonationView() {
    NotBuilt();
}

void SquadSlidingScreen::RefreshViews() {
    NotBuilt();
}

void SquadSlidingScreen::UpdateBadges() {
    NotBuilt();
}

void SquadSlidingScreen::ToggleSquadSlideScren() {
    NotBuilt();
}

void SquadSlidingScreen::OpenDonationView(const std::string&, const std::string&, int32_t, int32_t, int32_t,
                                          const std::string&, bool, int32_t, TroopDonationProgress*) {
    NotBuilt();
}

}  // namespace kelvos
