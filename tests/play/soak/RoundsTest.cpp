#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/fx/audio/AudioManager.h"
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
        WarmTheSoundEffects();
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

    // The objects alive at home, less those of the battle log, which rightly grows by one entry a battle, and
    // the shots' views that wait in their pool, which holds as many as were ever in flight at once.
    static size_t Level() {
        size_t logged = 0;
        for (const BattleEntry* entry : Log()) {
            logged += 1 + !!entry->Attacker + !!entry->Defender + !!entry->AttackerDeployedData +
                      !!entry->DefenderDeployedData + entry->AttackerCreatureTraps.size() +
                      entry->DefenderCreatureTraps.size();
        }
        const auto pooled = static_cast<size_t>(Service::ProjectileViewManager->PooledCount());
        return Object::LiveCount() - logged - pooled;
    }

    // At home every shot has landed, or gone with its world.
    static int32_t ShotsInFlight() { return Service::ProjectileViewManager->ActiveCount(); }

    GameHarness game;

private:
    static const std::vector<Ref<BattleEntry>>& Log() {
        return Service::CurrentPlayer->BattleHistory->GetBattleHistory();
    }

    // A sound effect is kept once it has been heard, such as a stinger first heard at the first win with three
    // stars, many rounds in: they are all heard once before the count begins.
    void WarmTheSoundEffects() {
        for (const AudioTypeVO* sound : Service::StaticDataController->GetAll<AudioTypeVO>()) {
            if (sound->Category() == AudioCategory::Effect) {
                Service::AudioManager->LoadAudio(sound->Uid());
            }
        }
        game.Advance(5s);
    }

    void WaitForResult() {
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
        game.Advance(2s);
    }

    std::string troop;
};

// What the rounds left behind, round by round: the objects alive after each, and every round that left more than
// the last round against the same opponent had, from the second time round the opponents on.
struct RoundsOutcome {
    std::vector<std::string> figures;
    std::vector<std::string> growths;
    int32_t compared = 0;
};

// The opponents come in turn, and the game keeps the looks of each kind of building that it has loaded and a
// little of the last opponent until the next battle, so a round is held against the last that met its opponent.
// Pools and the sounds that are kept once heard are not growth (see Level and WarmTheSoundEffects); anything
// else that a round leaves behind is, however small.
RoundsOutcome PlayRounds(int32_t count, const std::function<void()>& afterEachRound = {}) {
    Rounds rounds(count);
    RoundsOutcome outcome;
    std::set<std::string> met;
    std::map<std::string, size_t> levelAfterOpponent;
    bool secondTimeRound = false;
    for (int32_t round = 1; round <= count; ++round) {
        const std::string opponent = rounds.Play();
        if (afterEachRound) {
            afterEachRound();
        }
        const size_t level = Rounds::Level();
        outcome.figures.push_back(Concat(level, " after ", opponent));
        EXPECT_EQ(Rounds::ShotsInFlight(), 0) << "round " << round;
        secondTimeRound = secondTimeRound || !met.insert(opponent).second;
        if (const auto before = levelAfterOpponent.find(opponent); before != levelAfterOpponent.end()) {
            if (level > before->second) {
                outcome.growths.push_back(Concat("round ", round, ": ", level - before->second, " more"));
            }
            ++outcome.compared;
        }
        if (secondTimeRound) {
            levelAfterOpponent[opponent] = level;
        }
    }
    return outcome;
}

TEST(Soak, RoundsLeaveTheNumberOfObjectsLevel) {
    // Six opponents fit the new player, so the first comes a third time in round thirteen.
    const int32_t count = SoakCount(14);
    const RoundsOutcome outcome = PlayRounds(count);
    EXPECT_EQ(outcome.growths, std::vector<std::string>())
        << "objects after each round: " << Text::Join(outcome.figures, ", ");
    EXPECT_GT(outcome.compared, 0) << "no opponent came a third time; play more rounds";
    fmt::print("{} rounds, objects after each: {}\n", count, Text::Join(outcome.figures, ", "));
}

// A game that holds on to one object more after every round.
class LeftBehind final : public Object {};

TEST(Soak, ALeakOfOneObjectARoundIsFoundByTheRounds) {
    std::vector<Ref<LeftBehind>> kept;
    const RoundsOutcome outcome = PlayRounds(14, [&] { kept.emplace_back(New<LeftBehind>()); });
    EXPECT_EQ(outcome.growths.size(), static_cast<size_t>(outcome.compared));
    EXPECT_GT(outcome.compared, 0);
}

}  // namespace
}  // namespace kelvos
