#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/SoakSettings.h"

namespace kelvos {
namespace {

// Home, a battle, its replay and home again, over and over in one game, without a reload.
class Rounds {
public:
    static constexpr int32_t TROOPS_PER_BATTLE = 8;
    // Enough to keep the starports full to the end, so that their contents look alike in every round.
    static constexpr int32_t TROOPS_IN_RESERVE = 200;

    explicit Rounds(int32_t count) {
        game.options.faction = SoakSeed() % 2 ? FactionType::Empire : FactionType::Rovuz;
        troop = (game.options.faction == FactionType::Empire ? "empire" : "rovuz") + std::string("Rifleman1");
        game.StartWith([&](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "credits", 5000);
            PlayerEdits::SetUnits(player, "troop", troop, TROOPS_PER_BATTLE * count + TROOPS_IN_RESERVE);
        });
    }

    // Ends at home, once everything that the round let go of is gone. Gives the opponent's id.
    std::string Play() {
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        game.Tap(Concat("CheckboxTroop (", troop, ")"));
        for (int32_t unit = 0; unit < TROOPS_PER_BATTLE; ++unit) {
            game.TapCell(static_cast<float>(unit - TROOPS_PER_BATTLE / 2), -21);
        }
        WaitForResult();

        game.Tap("ButtonReplayBattle");
        game.WaitForState<BattlePlaybackState>();
        WaitForResult();

        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>();
        game.Advance(5s);
        return Log().back()->DefenderID();
    }

    // The objects alive at home, less those of the battle log, which rightly grows by one entry a battle.
    static size_t Level() {
        size_t logged = 0;
        for (const BattleEntry* entry : Log()) {
            logged += 1 + !!entry->Attacker + !!entry->Defender + !!entry->AttackerDeployedData +
                      !!entry->DefenderDeployedData + entry->AttackerCreatureTraps.size() +
                      entry->DefenderCreatureTraps.size();
        }
        return Object::LiveCount() - logged;
    }

    GameHarness game;

private:
    static const std::vector<Ref<BattleEntry>>& Log() {
        return Service::CurrentPlayer->BattleHistory->GetBattleHistory();
    }

    void WaitForResult() {
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
        game.Advance(2s);
    }

    std::string troop;
};

// The opponents come in turn, and the game keeps the looks of each kind of building that it has
// loaded and a little of the last opponent until the next battle. So levels are taken from the
// second time round the opponents on, and a round is held against the last that met its opponent.
// No two battles are alike, and a pool grows by one when a battle first needs one more at once, so a
// round may differ by a few objects; a world left behind is hundreds.
TEST(Soak, RoundsLeaveTheNumberOfObjectsLevel) {
    constexpr double POOL_GROWTH = 3;
    // Six opponents fit the new player, so the first comes a third time in round thirteen.
    const int32_t count = SoakCount(14);
    Rounds rounds(count);
    std::set<std::string> met;
    std::map<std::string, size_t> levelAfterOpponent;
    std::vector<std::string> figures;
    bool secondTimeRound = false;
    int32_t compared = 0;
    for (int32_t round = 1; round <= count; ++round) {
        const std::string opponent = rounds.Play();
        const size_t level = Rounds::Level();
        figures.push_back(Concat(level, " after ", opponent));
        secondTimeRound = secondTimeRound || !met.insert(opponent).second;
        if (levelAfterOpponent.contains(opponent)) {
            EXPECT_NEAR(static_cast<double>(level), static_cast<double>(levelAfterOpponent[opponent]), POOL_GROWTH)
                << "round " << round << "; objects after each round: " << Text::Join(figures, ", ");
            ++compared;
        }
        if (secondTimeRound) {
            levelAfterOpponent[opponent] = level;
        }
    }
    EXPECT_GT(compared, 0) << "no opponent came a third time; play more rounds";
    fmt::print("{} rounds, objects after each: {}\n", count, Text::Join(figures, ", "));
}

}  // namespace
}  // namespace kelvos
