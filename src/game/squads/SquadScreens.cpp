#include "game/squads/SquadScreens.h"

#include "game/board/SmartEntity.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos {

SquadTroopRequestScreen::SquadTroopRequestScreen(std::string, bool) {
    NotBuilt();
}

ActivePerksInfoScreen::ActivePerksInfoScreen(BuildingTypeVO*) {
    NotBuilt();
}

SquadLevelUpCelebrationScreen::SquadLevelUpCelebrationScreen(int32_t, std::vector<PerkVO*>) {
    NotBuilt();
}

SquadBuildingScreen::SquadBuildingScreen(SmartEntity*) {
    NotBuilt();
}

SquadUpgradeScreen::SquadUpgradeScreen(SmartEntity*) {
    NotBuilt();
}

CurrencyTrayType SquadScreenAdvancementView::GetDisplayCurrencyTrayType() const {
    NotBuilt();
    return CurrencyTrayType::Default;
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

}  // namespace kelvos
