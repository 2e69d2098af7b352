#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/QuestController.h"
#include "runtime/engine/io/Input.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// A new player's first start, played by touch on either side.
class FirstTime : public testing::TestWithParam<FactionType> {
protected:
    FirstTime() {
        game.options.firstTime = true;
        game.options.faction = GetParam();
    }

    std::string Side() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }
    static CurrentPlayer& Player() { return *Service::CurrentPlayer; }
    void Station(const std::string& name) { game.Screenshot(Side() + "-" + name); }

    // Taps the dialogue screen's next button as often as the character speaks.
    void Listen(int lines = 1) {
        for (int line = 0; line < lines; ++line) {
            game.Tap("BtnNext");
            game.Advance(1s);
        }
    }

    // The battle that a first start opens in, fought with the units that it gives, before the player has a side.
    void FightTheFirstBattle() {
        game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the first words of the story", 90s);
        EXPECT_TRUE(Service::GameStateMachine->IsIn<FueBattleStartState>());
        EXPECT_TRUE(Player().CampaignProgress->FueInProgress);
        EXPECT_FALSE(game.IsShown("ButtonHome"));
        Station("first-battle-intro");
        Listen(2);
        game.WaitUntil([&] { return game.CanTap(FIRST_TROOP); }, "the troops", 30s);
        Station("first-battle");
        game.Tap(FIRST_TROOP);
        for (int troop = 0; troop < 14; ++troop) {
            game.TapCell(static_cast<float>(-7 + troop), -12);
        }
        game.Advance(2s);
        Station("first-battle-fought");
        game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word after the battle", 400s);
        const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
        EXPECT_EQ(battle->Type, BattleType::PveFue);
        EXPECT_EQ(battle->EarnedStars, 3);
        // The server never hears of this battle, and so counts none of its stars toward a move to another planet.
        EXPECT_EQ(Player().GetRawRelocationStarsCount(), 0);
        Station("first-battle-won");
        Listen();
        game.WaitForState<HomeState>(60s);
    }

    void ChooseSide() {
        game.Tap(GetParam() == FactionType::Empire ? "ButtonSelectLeft" : "ButtonSelectRight");
        if (game.CanTap("BtnPrimary_2optionFaction")) {
            game.Tap("BtnPrimary_2optionFaction");
        }
        game.WaitForState<HomeState>(60s);
        game.Advance(2s);
    }

    // A screen that asks cannot be left: the back key asks whether to quit the game instead, and answers no itself.
    void AnswerTheQuestionOfQuittingNoByTheBackKey() {
        const std::string question = Service::Lang->Get("EXIT_APP_SCREEN_MESSAGE");
        const auto asks = [&] {
            const std::vector<std::string> texts = game.VisibleTexts();
            return std::ranges::find(texts, question) != texts.end();
        };
        game.Back();
        game.Advance(1s);
        EXPECT_TRUE(asks());
        game.Back();
        game.Advance(1s);
        EXPECT_FALSE(asks());
        EXPECT_FALSE(game.Application().QuitRequested());
    }

    void TakeCallSign(const std::string& name) {
        game.Tap("LabelInput");
        engine::Input::QueueText(name);
        game.Advance(1s);
        game.Tap("BtnPrimary");
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
        game.Advance(2s);
    }

    static constexpr const char* FIRST_TROOP = "CheckboxTroop (rovuzRifleman1)";

    GameHarness game;
};

TEST_P(FirstTime, ANewPlayerIsLedFromTheFirstStartToTheBase) {
    game.Launch();
    FightTheFirstBattle();
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the first words at home", 90s);
    Station("intro");
    EXPECT_TRUE(Player().CampaignProgress->FueInProgress);
    Listen(2);
    Station("choice");
    ChooseSide();
    EXPECT_EQ(Player().Faction(), GetParam());

    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the welcome", 60s);
    Station("welcome");
    Listen();
    TakeCallSign("Ace_Pilot");
    EXPECT_EQ(Player().PlayerName(), "Ace_Pilot");
    Station("named");

    // Collecting from the generator.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on collecting", 60s);
    Listen();
    game.Advance(2s);
    Station("collect");
    const int32_t credits = Player().CurrentCreditsAmount();
    game.TapBuilding("bld_3");
    game.Advance(2s);
    EXPECT_GT(Player().CurrentCreditsAmount(), credits);

    // A building bought, placed and finished.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on building", 60s);
    Listen();
    Station("build");
    // Each press waits for the arrow of the one before to move on, as a player's eye would.
    game.Tap("ButtonStore");
    game.Advance(2s);
    game.Tap("TabStructures");
    game.Advance(2s);
    Station("store");
    // The instruction stands clear of the cards that it speaks of.
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
    game.Tap("ButtonItemCard (" + Side() + "MaterialsGenerator1)");
    game.Advance(1s);
    Station("placing");
    game.Tap("buttonAccept");
    if (game.CanTap("BtnPay")) {
        game.Tap("BtnPay");
    }
    game.Advance(2s);
    Station("finish");
    game.Tap("ButtonContext (ButtonContextParent_Finish_Now)");
    if (game.CanTap("BtnPay")) {
        game.Tap("BtnPay");
    }
    game.Advance(3s);

    // Troops.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on training", 60s);
    Listen();
    Station("train");
    game.TapBuilding("bld_6");
    game.Advance(2s);
    game.Tap("ButtonContext (ButtonContextParent_Train)");
    game.Advance(2s);
    Station("training");
    for (int troop = 0; troop < 3; ++troop) {
        game.Tap("ButtonTroopItemCard (" + Side() + "Rifleman1)");
    }
    game.Advance(2s);

    // The first mission, and whatever its own story says before it.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on the mission", 60s);
    Listen();
    Station("mission");
    game.WaitUntil([&] { return game.CanTap("BtnNext") || game.CanTap("CheckboxTroop (" + Side() + "Rifleman1)"); },
                   "the mission", 90s);
    while (game.CanTap("BtnNext")) {
        Listen();
    }
    Station("battle");
    // The mission holds its battle while its own intro is told.
    game.WaitUntil([] { return !Service::SimTimeEngine->IsPaused(); }, "the mission's intro", 30s);
    game.Tap("CheckboxTroop (" + Side() + "Rifleman1)");
    for (int troop = 0; troop < 3; ++troop) {
        game.TapCell(static_cast<float>(-2 + troop), -21);
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's end", 400s);
    Station("result");
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(60s);

    // The last word, what comes next, and the end of the first-time experience.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the last word", 60s);
    Listen();
    // The chapter's crawl, which the back key cuts short.
    game.Advance(3s);
    Station("crawl");
    game.Back();
    // What comes next is the last screen of the story, which ends with it.
    game.WaitUntil([&] { return !Player().CampaignProgress->FueInProgress; }, "what comes next", 60s);
    game.Advance(2s);
    Station("whats-next");
    game.Tap("BtnNext");
    game.Advance(2s);
    Station("base");
    game.SyncWithServer();
    EXPECT_NE(std::ranges::find(game.SentActions(), "player.fue.complete"), game.SentActions().end());
}

TEST_P(FirstTime, ARestartInTheMiddleResumesWhereTheStoryStopped) {
    game.Launch();
    // Nothing is saved before a side is chosen: a restart in the first battle begins it again.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the first words of the story", 90s);
    Listen();
    game.Quit();
    game.Launch();
    FightTheFirstBattle();
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the first words at home", 90s);
    Listen(2);
    ChooseSide();
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the welcome", 60s);
    Listen();
    TakeCallSign("Restarter");
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on collecting", 60s);

    game.Restart();
    // Neither the choice of a side nor the call sign is asked again; the lesson on collecting is.
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on collecting again", 90s);
    Station("resumed");
    EXPECT_EQ(Player().Faction(), GetParam());
    EXPECT_EQ(Player().PlayerName(), "Restarter");
    EXPECT_TRUE(Player().CampaignProgress->FueInProgress);
    EXPECT_FALSE(game.IsShown("ButtonSelectLeft"));
    Listen();
    game.Advance(2s);
    const int32_t credits = Player().CurrentCreditsAmount();
    game.TapBuilding("bld_3");
    game.Advance(2s);
    EXPECT_GT(Player().CurrentCreditsAmount(), credits);
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on building", 60s);
}

// While a character speaks the back key moves on as the next button does; the screens that ask cannot be left, and
// the back key there only asks whether to quit.
TEST_P(FirstTime, ABackPressMovesTheDialogueOnAndLeavesNoQuestionUnanswered) {
    game.Launch();
    FightTheFirstBattle();
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the first words at home", 90s);
    game.Back();
    game.Advance(1s);
    EXPECT_TRUE(game.CanTap("BtnNext"));
    game.Back();
    game.WaitUntil([&] { return game.CanTap("ButtonSelectLeft"); }, "the choice of a side", 30s);
    AnswerTheQuestionOfQuittingNoByTheBackKey();
    EXPECT_TRUE(game.CanTap("ButtonSelectLeft"));
    ChooseSide();
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the welcome", 60s);
    Listen();
    game.WaitUntil([&] { return game.CanTap("LabelInput"); }, "the call sign", 30s);
    AnswerTheQuestionOfQuittingNoByTheBackKey();
    Station("back-on-call-sign");
    EXPECT_TRUE(game.CanTap("LabelInput"));
    TakeCallSign("Backer");
    game.WaitUntil([&] { return game.CanTap("BtnNext"); }, "the word on collecting", 60s);
}

INSTANTIATE_TEST_SUITE_P(Sides, FirstTime, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
