/*
 * Plays the screens that tell the player something or ask for an answer: terms, consent, credits,
 * celebrations, the prestige pages and the sharing of a replay. A screen comes up in the start-up,
 * through Show, or through the screen controller's queue, where QueueAndDeferTillClosed keeps
 * later screens waiting until the one before is gone. The tests then tap elements by name and let
 * game time run, because screens need time to open, act and close. The replay test also prepares
 * the server's world directly and reads the result from it.
 */
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerConstants.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenInfo.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/armory/PrestigeScreen.h"
#include "game/ui/screens/armory/PrestigeUIStateRandomizer.h"
#include "game/ui/screens/battle/BattleReplayShareScreen.h"
#include "game/ui/screens/celebrations/FactionIconCelebScreen.h"
#include "game/ui/screens/celebrations/RigCelebrationScreen.h"
#include "game/ui/screens/celebrations/UnlockCelebrationScreens.h"
#include "game/ui/screens/notices/CreditsScreen.h"
#include "game/ui/screens/notices/NewUserTOSScreen.h"
#include "game/ui/screens/notices/PlayerConsentScreen.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"

namespace kelvos {
namespace {

using Notices = ScreensTest;

TEST_F(Notices, TheTermsAreShownOnTheFirstStartOnly) {
    // Has to be set before Launch, so that the start-up meets terms that are not accepted.
    // HomeState is awaited only after the tap, since the terms stand before it.
    game.options.termsAccepted = false;
    game.Launch();
    game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the terms");
    game.Advance(1s);
    Look("terms");
    EXPECT_TRUE(Opened<NewUserTOSScreen>());
    game.Tap("BtnPrimary");
    game.WaitForState<HomeState>();

    // The test does not set the option back, so the tap itself must have been remembered.
    game.Restart();
    EXPECT_FALSE(Opened<NewUserTOSScreen>());
}

TEST_F(Notices, ConsentCanBeExplainedBeforeItIsGiven) {
    game.Start();
    bool given = false;
    auto* screen = New<PlayerConsentScreen>(ServerConstants::TRANSFER_CONSENT_REQUIRED);
    // Set before the screen is shown, so that no answer can be missed. The flag is a local that
    // the handler holds by reference, and it outlives the screen's use here.
    screen->OnModalResult =
        Bind(screen, [&given](const Cookie& result, const Cookie&) { given = static_cast<bool>(result); });
    Show(screen);
    Look("consent");
    game.Tap("BtnSecondary");
    // The explanation offers no consent button: the player has to go back to the first page to
    // agree.
    EXPECT_FALSE(game.IsShown("BtnPrimary"));
    game.Tap("BtnBack");
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_TRUE(given);
}

TEST_F(Notices, TheCreditsRollAndCloseThemselves) {
    game.Start();
    // The values are noted before the credits run and compared at the end, so the screen must
    // leave the shared UX camera as it found it.
    const engine::Camera& camera = *Service::CameraManager->UXCamera()->Camera();
    const float fieldOfView = camera.FieldOfView;
    const bool orthographic = camera.Orthographic;
    // A celebration holds the credits back until it is gone.
    Service::ScreenController->AddScreen(New<FactionIconCelebScreen>("FactionUpEmp0101"), false, true,
                                         QueueScreenBehavior::QueueAndDeferTillClosed);
    game.Advance(1s);
    ASSERT_TRUE(Opened<FactionIconCelebScreen>());
    // Needs neither Show nor AddScreen: making the screen is enough to put it in the queue.
    New<CreditsScreen>();
    game.Advance(1s);
    EXPECT_FALSE(Opened<CreditsScreen>());
    game.WaitUntil([] { return !Opened<FactionIconCelebScreen>(); }, "the end of the celebration");
    // The credits must still be up after 12 seconds and gone after 40 more, without a tap.
    game.Advance(12s);
    Look("credits");
    ASSERT_TRUE(Opened<CreditsScreen>());
    game.Advance(40s);
    EXPECT_FALSE(Opened<CreditsScreen>());
    // The store button can be tapped again, so nothing is left over the HUD.
    EXPECT_TRUE(game.CanTap("ButtonStore"));
    EXPECT_EQ(camera.FieldOfView, fieldOfView);
    EXPECT_EQ(camera.Orthographic, orthographic);
}

TEST_F(Notices, UnlocksAreCelebrated) {
    StartRich({"empireArmory1", "empireFleetCommand1"});
    // Each celebration is closed by its button before the next is shown, and the 2 seconds give it
    // time to go. The one check by RigCelebrationScreen serves all three calls, and the name tells
    // which of them failed.
    const auto celebrate = [this](const std::string& name, ScreenBase* screen) {
        Show(screen);
        game.Advance(2s);
        Look("celebration-" + name);
        game.Tap("ButtonPrimaryAction");
        game.Advance(2s);
        EXPECT_FALSE(Opened<RigCelebrationScreen>()) << name;
    };
    celebrate("troop", New<DeployableUnlockedCelebrationScreen>(RecordOf<TroopTypeVO>("empireRifleman1"), false, true));
    celebrate("starship",
              New<DeployableUnlockedCelebrationScreen>(RecordOf<SpecialAttackTypeVO>("empireStrafer2"), true, false));
    celebrate("equipment", New<EquipmentUnlockedCelebrationScreen>(RecordOf<EquipmentVO>("empireTurretCoils1")));

    // The rank celebration gets no tap: it has to close by itself within the 10 seconds.
    Show(New<FactionIconCelebScreen>("FactionUpEmp0302"));
    Look("celebration-rank");
    EXPECT_TRUE(game.IsShown("TextureFactionIcon"));
    game.Advance(10s);
    EXPECT_FALSE(Opened<FactionIconCelebScreen>());
}

// A screen that waited for another to end hides the HUD as it comes in, as its record asks, though the one before it
// let the HUD show: the unlock celebrations hide it themselves, the prestige pages only by their record.
TEST_F(Notices, AScreenThatWaitedItsTurnHidesTheHud) {
    StartRich({"empireArmory1"});
    Service::ScreenController->AddScreen(New<FactionIconCelebScreen>("FactionUpEmp0101"), false, true,
                                         QueueScreenBehavior::QueueAndDeferTillClosed);
    game.Advance(1s);
    ASSERT_TRUE(Opened<FactionIconCelebScreen>());
    // The HUD has to be visible here, or finding it hidden later would prove nothing about the
    // waiting screen.
    EXPECT_TRUE(Service::UXController->HUD->Visible());

    // Added without a queue behaviour of its own, it still waits, because the celebration in front
    // defers what follows. The equipment celebration then lines up behind it.
    Service::ScreenController->AddScreen(New<PrestigeScreen>());
    Service::ScreenController->AddScreen(
        New<EquipmentUnlockedCelebrationScreen>(RecordOf<EquipmentVO>("empireTurretCoils1")), true,
        QueueScreenBehavior::QueueAndDeferTillClosed);
    game.Advance(1s);
    EXPECT_FALSE(Opened<PrestigeScreen>());
    game.WaitUntil([] { return !Opened<FactionIconCelebScreen>(); }, "the end of the first celebration");
    game.Advance(2s);
    ASSERT_TRUE(Opened<PrestigeScreen>());
    EXPECT_FALSE(Service::UXController->HUD->Visible());

    // Closing the pages lets the last screen in, and the HUD must be hidden for that one too.
    game.Tap("BtnClose");
    game.Advance(2s);
    ASSERT_TRUE(Opened<EquipmentUnlockedCelebrationScreen>());
    EXPECT_FALSE(Service::UXController->HUD->Visible());
}

TEST_F(Notices, PrestigeIsExplainedOnFourPages) {
    game.Start();
    Show(New<PrestigeScreen>());
    // Three taps, on pages 1 to 3, lead to page 4, where the button to go on is gone.
    for (int page = 1; page < 4; ++page) {
        Look(Concat("prestige-", page));
        game.Tap("BtnNext");
    }
    EXPECT_FALSE(game.IsShown("BtnNext"));
}

// The gleam over the first page's picture crosses it from either side, as the state that it passes through draws.
TEST_F(Notices, ThePrestigeGleamTakesEitherTurn) {
    game.Start();
    Show(New<PrestigeScreen>());
    // The animator sits on the root object of the gleam's element, not on the screen.
    const Ref<engine::Animator> animator =
        Opened<PrestigeScreen>()->GetElement<UXElement>("SpriteGleamA")->Root()->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    std::set<std::string> turns;
    // At most 600 steps of 0.1 seconds, so 60 seconds of game time; the loop ends early once both
    // turns were seen.
    for (int step = 0; step < 600 && turns.size() < 2; ++step) {
        game.Advance(0.1s);
        const std::string state = animator->CurrentStateName();
        // Other states, between two crossings, are passed over.
        if (state == "FromLeft" || state == "FromRight") {
            // The parameter has to agree with the state at each step that finds a crossing: 0 from
            // the left, 1 from the right.
            EXPECT_EQ(animator->GetInteger(PrestigeUIStateRandomizer::PARAMETER), state == "FromLeft" ? 0 : 1);
            turns.insert(state);
        }
    }
    // If one side did not come up in time, the set is short and the comparison names what was
    // seen.
    EXPECT_EQ(turns, (std::set<std::string>{"FromLeft", "FromRight"}));
}

TEST_F(Notices, AReplayIsSharedWithAMessage) {
    game.Start();
    const std::string playerId = Service::CurrentPlayer->PlayerId;
    std::string squadId;
    game.Server().WithWorld([&](server::World& world) {
        squadId = world.AddSquad({.name = "Sharers", .faction = "empire"});
        world.AddMember(squadId, playerId, server::SquadRank::Member, 0);
        // The server shares only a battle of the player's own log.
        nlohmann::json player = world.Player(playerId);
        // Each inner pair begins with a string, so nlohmann::json reads the braces as one object
        // and appends a single battle.
        player["playerModel"]["battleLogs"].push_back(
            {{"battleId", "battle-1"},
             {"attacker", {{"playerId", playerId}, {"name", "Me"}, {"faction", "empire"}}},
             {"defender", {{"playerId", "someone"}, {"name", "Them"}, {"faction", "rovuz"}}}});
        world.SavePlayer(playerId, player);
    });
    auto* entry = New<BattleEntry>();
    // Must equal the battleId in the server's log above, by which the shared battle is found.
    entry->RecordID = "battle-1";
    Show(New<BattleReplayShareScreen>(entry));
    Look("share");
    // The tap puts the input in the field, so it comes before any text is queued.
    game.Tap("LabelInputNameSquad");
    engine::Input::QueueText("Race 2 ");
    game.Step();
    // The last letters come in the frame in which the click on Send begins, and are sent all the same.
    const Vec2 send = game.PointOfElement("BtnSend").value();
    engine::Input::QueueText("at Grel!");
    game.Press(send);
    game.Release(send);
    game.Advance(1s);
    EXPECT_FALSE(Opened<BattleReplayShareScreen>());
    game.Server().WithWorld([&](server::World& world) {
        // Reading from 0 takes in the whole feed, so a size of 1 also shows that the click was not
        // sent twice.
        const std::vector<server::SquadMessage> feed = world.MessagesSince(squadId, playerId, 0);
        // ASSERT leaves only this lambda, but that is enough to keep feed[0] from being read in an
        // empty list.
        ASSERT_EQ(feed.size(), 1u);
        EXPECT_EQ(feed[0].type, "shareBattle");
        EXPECT_EQ(feed[0].body["data"]["battleId"], "battle-1");
        // "Race 2 " from the earlier frame and "at Grel!" from the frame of the click arrive
        // joined, in order.
        EXPECT_EQ(feed[0].body["text"], "Race 2 at Grel!");
    });
}

}  // namespace
}  // namespace kelvos
