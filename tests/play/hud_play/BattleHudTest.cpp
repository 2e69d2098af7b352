/*
 * Plays the battle HUD through the running game: taps go in by element name, and the checks read
 * which controls and texts are on the screen. SetUp gives the player a small known army and leaves
 * the game in front of an opponent, so a test can deploy at once through Deploy, with OnCard
 * naming a troop card's elements. Most of the tests then move on from scouting to the fight, the
 * next opponent or home, and the order of taps matters because each control is there only in its
 * own phase.
 */
#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/values/HudConfig.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/hud/HUD.h"
#include "play/hud_play/HudFixture.h"
#include "runtime/engine/Backend.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

// Each test begins in front of an opponent's base.
class BattleHud : public HudTest {
protected:
    static constexpr const char* RIFLEMEN = "empireRifleman1";
    static constexpr const char* HEAVY = "empireHeavy1";

    void SetUp() override {
        // Twelve riflemen outlast the ten that the first test deploys, while a single heavy is
        // spent by one tap.
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::SetUnits(player, "troop", RIFLEMEN, 12);
            PlayerEdits::SetUnits(player, "troop", HEAVY, 1);
        });
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        game.Advance(1s);
    }

    static std::string OnCard(const char* part, const char* uid) { return UXUtils::FormatAppendedName(part, uid); }

    // The tap on the card chooses the troop, and each tap on the cell then puts down one unit, so
    // count must not exceed what SetUp gave.
    void Deploy(const char* uid, int count) {
        game.Tap(OnCard("CheckboxTroop", uid));
        for (int unit = 0; unit < count; ++unit) {
            game.TapCell(-4, -21);
        }
    }
};

TEST_F(BattleHud, ScoutingFightingAndReplayingEachHaveTheirControls) {
    // ShownControls answers in the fixture's fixed order, so the names here must keep that order.
    // A control too many fails the check just as a missing one does.
    EXPECT_EQ(ShownControls(),
              (Names{"OpponentInfo", "Currency", "ButtonHome", "AvailableLoot", "TroopsGrid", "ButtonNextBattle"}));
    EXPECT_TRUE(game.IsShown("PrecombatCountdown"));
    game.Screenshot("hud-scouting");

    Deploy(RIFLEMEN, 10);
    game.Advance(12s);
    EXPECT_EQ(ShownControls(),
              (Names{"OpponentInfo", "Currency", "AvailableLoot", "TroopsGrid", "ButtonEndBattle", "DamageStars"}));
    // 12 riflemen less the 10 deployed.
    EXPECT_EQ(game.TextOf(OnCard("LabelQuantity", RIFLEMEN)), "2");
    EXPECT_FALSE(game.IsShown("PrecombatCountdown"));
    game.Screenshot("hud-battle");

    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");
    game.Tap("ButtonReplayBattle");
    game.WaitForState<BattlePlaybackState>();
    game.Advance(2s);
    EXPECT_EQ(ShownControls(),
              (Names{"OpponentInfo", "Currency", "ButtonHome", "AvailableLoot", "DamageStars", "ReplayControls"}));
    const std::string normalSpeed = game.TextOf("LabelReplaySpeed");
    game.Tap("ButtonReplaySpeed");
    EXPECT_NE(game.TextOf("LabelReplaySpeed"), normalSpeed);
    game.Screenshot("hud-replay");
}

TEST_F(BattleHud, ASpentCardIsDimmedAndExplainsItself) {
    Deploy(HEAVY, 1);
    EXPECT_TRUE(game.IsShown(OnCard("SpriteTroopDim", HEAVY)));
    EXPECT_FALSE(game.IsShown(OnCard("SpriteTroopDim", RIFLEMEN)));

    // The riflemen are chosen first, so that the last check can tell that a tap on the spent card
    // leaves the earlier choice in place.
    game.Tap(OnCard("CheckboxTroop", RIFLEMEN));
    game.Tap(OnCard("CheckboxTroop", HEAVY));
    EXPECT_TRUE(Says(Service::Lang->Get("TROOP_INVALID")));
    EXPECT_TRUE(Hud()->GetElement<UXCheckbox>(OnCard("CheckboxTroop", RIFLEMEN))->Selected());
}

// A tap on the board for a troop that is all spent says so over the spot, even in a corner of the screen: the
// words stay on the screen and clear of the damage panel there.
TEST_F(BattleHud, ASpentTroopsWordOnTheBoardStaysOnTheScreen) {
    Deploy(HEAVY, 1);
    game.Advance(1s);
    const Vec2 screen = engine::Screen::Size();
    // The panel comes up only once a troop is deployed, and at(0) throws if there is none, so the
    // deployment has to come first.
    const Rect panel = game.AreasOf("DamageStars").at(0);
    // Just left of the damage panel, at its height.
    game.TapAt({panel.x - 40, panel.Center().y});
    ASSERT_TRUE(Says(Service::Lang->Get("TROOP_INVALID")));
    game.Screenshot("hud-spent-troop");
    const std::vector<Rect> words = game.AreasOf("BattleMessage");
    // An assertion, because the checks below index the first area.
    ASSERT_EQ(words.size(), 1u);
    // What the screen cuts off ends at its edge.
    EXPECT_GT(words[0].x, 0.0f);
    EXPECT_LT(words[0].XMax(), screen.x);
    EXPECT_FALSE(words[0].Overlaps(panel));
}

TEST_F(BattleHud, TheNextOpponentCostsCreditsAndHomeIsFree) {
    const int credits = Service::CurrentPlayer->CurrentCreditsAmount();
    const int cost = Service::PvpManager->GetPvpMatchCost();
    game.Tap("ButtonNextBattle");
    // The game is already in BattleStartState when the button is tapped, so without this second
    // the wait could be met by the old opponent.
    game.Advance(1s);
    game.WaitForState<BattleStartState>();
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>();
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), credits - cost);
    EXPECT_FALSE(game.IsShown(OnCard("CheckboxTroop", RIFLEMEN)));
}

TEST_F(BattleHud, AWarAttackWithoutAVerdictOnItsTargetIsRefused) {
    Hud()->ConfigureControls(New<HudConfig>(Names{"WarAttack", "WarAttackOpponent"}));
    UXButton* attack = Hud()->GetElement<UXButton>("BtnSquadwarAttack");
    game.Tap("BtnSquadwarAttack");
    // No verdict has been put on the button here, and the tap has to log exactly one refusal.
    EXPECT_EQ(game.Log().Take("invalid scouting state"), 1);

    // Nor may the verdict on an earlier target count.
    attack->Tag = SquadWarScoutState::AttackAvailable;
    Service::CombatController->GetCurrentBattle()->Type = BattleType::PvpAttackSquadWar;
    // The update has to replace the verdict left in Tag; any other state passes.
    Hud()->UpdateWarAttackState();
    EXPECT_NE(attack->Tag.As<SquadWarScoutState>(), SquadWarScoutState::AttackAvailable);
}

}  // namespace
}  // namespace kelvos
