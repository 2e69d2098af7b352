/*
 * Turns a player's victory rating into an icon level, picks the sprite and atlas for it, and
 * queues a celebration when the current player's level has passed the last one celebrated. The
 * levels come from static data, sorted once and then reused by each lookup. Two transition events
 * lead to the check in OnEvent; showing the screen also saves the level, which stops the next
 * event from celebrating it again.
 */
#include "game/economy/FactionIconUpgradeController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/world/SettingRecords.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/ScreenInfo.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/celebrations/FactionIconCelebScreen.h"

namespace kelvos {
namespace {

// Stores the last celebrated level. Under another key the saved value would no longer be found,
// and the check would run without it.
constexpr const char* PREF_CELEBRATED_ICON_LEVEL = "fi_bl";

}  // namespace

FactionIconUpgradeController::FactionIconUpgradeController() {
    Service::FactionIconUpgradeController = this;
    Service::EventManager->RegisterObserver(this,
                                            {EventId::WorldInTransitionComplete, EventId::HomeStateTransitionComplete});
}

EatResponse FactionIconUpgradeController::OnEvent(EventId, const Cookie&) {
    // Both registered events run this same test, so whichever arrives first in the home state
    // shows the screen. Outside that state nothing is saved, and the celebration waits for a later
    // event.
    if (Service::GameStateMachine->IsIn<HomeState>() && ShouldShowIconUpgradeCelebration()) {
        ShowIconUpgradeCelebrationScreen();
    }
    return EatResponse::NotEaten;
}

const std::vector<Ref<IconUpgradeVO>>& FactionIconUpgradeController::SortedLevels() {
    // Filled on first use and kept from then on. If static data has no rows the list stays empty,
    // and the next call asks again.
    if (iconUpgradeList.empty()) {
        iconUpgradeList = ToRefs(Service::StaticDataController->GetAll<IconUpgradeVO>());
        std::ranges::stable_sort(iconUpgradeList, std::less(), &IconUpgradeVO::Level);
    }
    return iconUpgradeList;
}

int32_t FactionIconUpgradeController::RatingToLevel(int32_t rating) {
    // The search stops at the first row above the rating and steps back one, so ratings must rise
    // with level. With ratings 0, 100 and 300, a rating of 150 stops at 300 and gives the level of
    // the 100 row; 500 reaches the end and gives the last row's level.
    const std::vector<Ref<IconUpgradeVO>>& rows = SortedLevels();
    // The search starts at the second row, so an empty list has to leave first.
    if (rows.empty()) {
        return 0;
    }
    // Everybody has the first row's level, whatever its rating.
    const auto notReached = std::find_if(rows.begin() + 1, rows.end(),
                                         [rating](const IconUpgradeVO* row) { return row->Rating() > rating; });
    return (*std::prev(notReached))->Level();
}

int32_t FactionIconUpgradeController::RatingOfRow(int32_t position) {
    const std::vector<Ref<IconUpgradeVO>>& rows = SortedLevels();
    // The position is clamped, so asking for the row after the last one gives the last row's
    // rating again.
    return rows.empty() ? 0 : rows[Clamp(position, 0, CountOf(rows) - 1)]->Rating();
}

int32_t FactionIconUpgradeController::GetCurrentPlayerVictoryRating() const {
    return GameUtils::CalculatePlayerVictoryRating(Service::CurrentPlayer);
}

int32_t FactionIconUpgradeController::GetTotalVictoryRatingToCurrentLevel() {
    const int32_t level = GetCurrentPlayerLevel();
    return level < 1 ? 0 : RatingOfRow(level);
}

int32_t FactionIconUpgradeController::GetTotalVictoryRatingToNextLevel() {
    // The level serves as a row position here. With levels 0, 1 and 2 in rows 0, 1 and 2, a player
    // at level 1 reads row 2, and one at level 2 is clamped to row 2 as well.
    return RatingOfRow(GetCurrentPlayerLevel() + 1);
}

bool FactionIconUpgradeController::UseUpgradeImage(int32_t rating) {
    return GameConstants::ENABLE_FACTION_ICON_UPGRADES && RatingToLevel(rating) > 0;
}

std::string FactionIconUpgradeController::GetIconPostfixFromRating(int32_t rating) {
    // Level 1 is the first sprite, so the index starts from 0 while row and column are printed
    // from 1. With five columns, level 5 gives "0105", level 6 gives "0201" and level 7 gives
    // "0202". Level 0 has no sprite and gives an empty postfix.
    const int32_t index = RatingToLevel(rating) - 1;
    return index < 0 ? "" : Format("{0:D2}{1:D2}", index / FACTION_COL_LENGTH + 1, index % FACTION_COL_LENGTH + 1);
}

std::string FactionIconUpgradeController::GetIcon(FactionType factionType, int32_t rating) {
    // Past this point the level is at least 1, so the postfix below is not empty.
    if (!UseUpgradeImage(rating)) {
        return UXUtils::GetIconNameFromFactionType(factionType);
    }
    // Any faction other than Rovuz gets the Empire prefix.
    const char* prefix = factionType == FactionType::Rovuz ? FACTION_SPRITE_ROVUZ_PREFIX : FACTION_SPRITE_EMPIRE_PREFIX;
    return prefix + GetIconPostfixFromRating(rating);
}

std::string FactionIconUpgradeController::GetAtlas(int32_t hqLevel, FactionType faction) const {
    return Service::BuildingUpgradeCatalog->IsHQLevelPrestige(hqLevel, faction) ? FACTION_PRESTIGE_ATLAS
                                                                                : FACTION_ATLAS;
}

bool FactionIconUpgradeController::ShouldShowIconUpgradeCelebration() {
    return GameConstants::ENABLE_FACTION_ICON_UPGRADES &&
           Service::SharedPlayerPrefs->GetPref<int32_t>(PREF_CELEBRATED_ICON_LEVEL) < GetCurrentPlayerLevel();
}

void FactionIconUpgradeController::ShowIconUpgradeCelebrationScreen() {
    auto* screen =
        New<FactionIconCelebScreen>(GetIcon(Service::CurrentPlayer->Faction(), GetCurrentPlayerVictoryRating()));
    Service::ScreenController->AddScreen(screen, false, true, QueueScreenBehavior::QueueAndDeferTillClosed);
    SaveIconProgress();
}

void FactionIconUpgradeController::SaveIconProgress() {
    // The level is saved before the event goes out, so the record is written by the time observers
    // react.
    Service::SharedPlayerPrefs->SetPref(PREF_CELEBRATED_ICON_LEVEL, Concat(GetCurrentPlayerLevel()));
    Service::EventManager->SendEvent(EventId::FactionIconUpgraded);
}

}  // namespace kelvos
