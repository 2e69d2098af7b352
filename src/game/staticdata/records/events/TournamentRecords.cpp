/*
 * Turns the two date cells of a tournament into timestamps and gives the lengths of its upcoming
 * and closing phases in seconds.
 */
#include "game/staticdata/records/events/TournamentRecords.h"

#include "game/core/utils/DateUtils.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void TournamentVO::ReadRow(const Row& row) {
    SetStartTimestamp(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("startDate")));
    SetEndTimestamp(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("endDate")));
}

int32_t TournamentVO::GetUpcomingDurationSeconds() const {
    // Taken from the game constants rather than the row, so it is the same for all tournaments.
    return GameConstants::TOURNAMENT_HOURS_UPCOMING * DateUtils::SECONDS_IN_HOUR;
}

int32_t TournamentVO::GetClosingDurationSeconds() const {
    return GameConstants::TOURNAMENT_HOURS_CLOSING * DateUtils::SECONDS_IN_HOUR;
}

}  // namespace kelvos
