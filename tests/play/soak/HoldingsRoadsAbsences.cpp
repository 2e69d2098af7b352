#include "game/startup/states/HomeState.h"
#include "play/soak/HoldingsWalk.h"

namespace kelvos::holdings {

// The player leaves the game open and looks away: it goes to the background, or his machine sleeps with it, which
// tells it nothing. The other player searches in the stop's last seconds. A stop within which the game comes back as
// it was must find the base offered to nobody; a longer one starts the game again, and the attack that it may meet
// is shown at once. Either way the look finds what the battle log says came meanwhile, and the next command keeps it.
std::string HoldingsWalk::StopWithTheGameOpen() {
    // Each in turn: a stop in the background, then a sleep.
    const std::vector<int32_t> inTheBackground = {3, 10, 29, 40};
    const std::vector<int32_t> asleepFor = {10, 50};
    const bool asleep = GetOr(tally, std::string(STOP_WITH_THE_GAME_OPEN), 0) % 2 == 1;
    int32_t minutes = asleep ? OneOf(asleepFor) : OneOf(inTheBackground);
    if (asleep && walkLength >= EVERY_ROAD_WITHIN && !tally.contains(ASLEEP_WHILE_ATTACKED)) {
        minutes = asleepFor.back();
    }
    openStop = {asleep ? Absence::Asleep : Absence::InTheBackground, minutes};
    openStopTaken.clear();
    RestartAndCompare(currentStep);
    openStop.reset();
    return openStopTaken;
}

std::optional<HoldingsWalk::Attack> HoldingsWalk::StopAndComeBack(
    Absence stop, int32_t minutes, const Holdings& before, const std::string& champion, const std::string& me,
    const std::string& planet, const std::vector<std::string>& keys,
    const std::map<std::string, std::pair<int32_t, uint32_t>>& generators, const std::function<void()>& meanwhile) {
    // As late as he can before the game comes back.
    constexpr double SEARCH_BEFORE_THE_END = 5;
    const bool background = stop == Absence::InTheBackground;
    const auto logins = [this] { return std::ranges::count(game.SentActions(), "player.login"); };
    const auto loginsBefore = logins();
    if (background) {
        game.Application().SetPaused(true);
    }
    game.Clock().Advance(minutes * 60.0 - SEARCH_BEFORE_THE_END);
    if (meanwhile) {
        meanwhile();
    }
    std::optional<Attack> attack = AttackByTheOtherPlayer(before, {}, champion, me, planet, keys, generators);
    otherHeardAt = game.ServerNow();
    game.Clock().Advance(SEARCH_BEFORE_THE_END);
    if (background) {
        game.Application().SetPaused(false);
    }
    // Back as it was, or started again.
    game.Advance(2s);
    game.WaitForState<HomeState>(90s);
    openStopRestarted = logins() > loginsBefore;
    if (attack && !background) {
        ++tally[ASLEEP_WHILE_ATTACKED];
    }
    openStopTaken = Concat(background ? "in the background" : "asleep", " for ", minutes, " min, ",
                           attack ? "attacked by the other player" : "offered to nobody",
                           openStopRestarted ? ", started again" : ", back as it was");
    return attack;
}

}  // namespace kelvos::holdings
