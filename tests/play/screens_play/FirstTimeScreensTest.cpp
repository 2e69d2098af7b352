#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/GarbageCollector.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/screens/firsttime/ChooseFactionScreen.h"
#include "game/ui/screens/firsttime/FactionFlipConfirmationScreen.h"
#include "game/ui/screens/firsttime/FactionFlipScreen.h"
#include "game/ui/screens/firsttime/ParleyxScreen.h"
#include "game/ui/screens/firsttime/RateAppScreen.h"
#include "game/ui/screens/firsttime/SetCallsignScreen.h"
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"
#include "game/ui/screens/firsttime/WhatsNextFUEScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/base/Text.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"

namespace kelvos {
namespace {

// Counts one event, for as long as it lives.
class EventCounter final : public Object, public virtual IEventObserver {
public:
    explicit EventCounter(EventId id) : id(id) { Service::EventManager->RegisterObserver(this, id); }
    void Stop() { Service::EventManager->UnregisterObserver(this, id); }
    EatResponse OnEvent(EventId, const Cookie&) override {
        ++count;
        return EatResponse::NotEaten;
    }

    EventId id;
    int count = 0;
};

class FirstTimeScreens : public ScreensTest {
protected:
    // The rich base of a newcomer whom the story brings to the choice of his side, and the choice that it shows.
    void StartAtTheChoiceOfASide(const Names& added = {}) {
        StartRich(added, [](nlohmann::json& player) {
            player["isFueInProgress"] = true;
            player["currentQuest"] = "fue_intro_choose";
        });
        game.WaitUntil([] { return Opened<ChooseFactionScreen>() != nullptr; }, "the choice of a side");
        game.Advance(1s);
    }

    void TypeName(const std::string& name) {
        game.Tap("LabelInput");
        engine::Input::QueueText(name);
        game.Step(2);
    }

    static std::string InputText() {
        return Opened<SetCallsignScreen>()->GetElement<UXInput>(SetCallsignScreen::INPUT_TEXT_FIELD)->Text();
    }
};

// Each screen for each side: its pictures have come and no text is a bare string id.
class FirstTimeLooks : public FirstTimeScreens, public testing::WithParamInterface<FactionType> {};

TEST_P(FirstTimeLooks, EveryScreenIsDressedForTheSide) {
    const FactionType side = GetParam();
    game.options.faction = side;
    StartRich();
    const std::string name = Text::ToLower(ToString(side));
    const std::vector<std::pair<std::string, std::function<ScreenBase*()>>> screens = {
        {"choose", [] { return New<ChooseFactionScreen>(); }},
        {"callsign", [] { return New<SetCallsignScreen>(true); }},
        {"join", [side] { return New<TwoButtonFueScreen>(true, OnScreenModalResult{}, side, "", false); }},
        {"ask",
         [] {
             return New<TwoButtonFueScreen>(false, OnScreenModalResult{}, Cookie{}, "notif_auth_alert_message", true);
         }},
        {"rate", [] { return New<RateAppScreen>(); }},
        {"next", [] { return New<WhatsNextFUEScreen>(); }},
        {"flip", [] { return New<FactionFlipScreen>(); }},
    };
    for (const auto& [screenName, make] : screens) {
        ScreenBase* screen = make();
        Show(screen);
        game.Advance(1s);
        Look(Concat("firsttime_", screenName, "_", name));
        EXPECT_TRUE(game.BlankPictures().empty()) << screenName << ": " << Text::Join(game.BlankPictures(), ", ");
        if (screenName == "ask") {
            // The reward for saying yes reads as one line: its two texts stand either side of the crystal.
            const std::vector<Rect> amount = game.AreasOf("LabelCrystalIncentive");
            ASSERT_EQ(amount.size(), 2u);
            const auto [first, second] =
                amount[0].x < amount[1].x ? std::pair{amount[0], amount[1]} : std::pair{amount[1], amount[0]};
            EXPECT_LT(second.x - first.XMax(), 60.0f);
            EXPECT_NEAR(first.y + first.height / 2, second.y + second.height / 2, 4.0f);
        }
        Ref<ScreenBase> kept = screen;
        kept->Close({});
        game.Advance(1s);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, FirstTimeLooks, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

TEST_F(FirstTimeScreens, ACallSignIsCleanedCheckedAndSent) {
    StartRich();
    struct Case {
        std::string typed;
        std::string kept;  // in the input afterwards
        std::string refusal;
    };
    const std::string tooShort =
        Service::Lang->Get("CALL_SIGN_ERROR_TOO_SHORT", GameConstants::USER_NAME_MIN_CHARACTERS);
    const std::string invalid = Service::Lang->Get("CALL_SIGN_ERROR_INVALID");
    const std::vector<Case> cases = {
        {"ab", "ab", tooShort},                 // too short, and kept for mending
        {"   ", "", tooShort},                  // spaces only, which trimmed leave nothing
        {"The_Admin", "", invalid},             // a reserved word, in any case: the input is emptied
        {"Da-mn it", "", invalid},              // a word split by separators is still found
        {"Jo@#n!?", "Jon", ""},                 // the forbidden characters never arrive
        {"Red__Fox---One", "Red_Fox-One", ""},  // runs of one separator shrink to one
        {"A _B", "A _B", ""},                   // two different separators are left alone
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        Show(New<SetCallsignScreen>(true));
        TypeName(test.typed);
        game.Tap(SetCallsignScreen::NEXT_BUTTON);
        game.Advance(1s);
        if (!test.refusal.empty()) {
            EXPECT_EQ(InputText(), test.kept);
            EXPECT_TRUE(Says(test.refusal));
            Opened<SetCallsignScreen>()->Close({});
            game.Advance(1s);
            continue;
        }
        EXPECT_FALSE(Opened<SetCallsignScreen>());
        EXPECT_EQ(Player().PlayerName(), test.kept);
    }
    EXPECT_EQ(Sent("player.name.set"), 3);
}

TEST_F(FirstTimeScreens, QuickKeysWithinOneFrameEditTheCallSignAsPressed) {
    StartRich();
    Show(New<SetCallsignScreen>(true));
    game.Tap("LabelInput");
    engine::Input::QueueText("ab");
    engine::Input::QueueKey(engine::InputKey::Backspace);
    engine::Input::QueueKey(engine::InputKey::Backspace);
    engine::Input::QueueText("NovaRex");
    game.Step(2);
    EXPECT_EQ(InputText(), "NovaRex");
    game.Tap(SetCallsignScreen::NEXT_BUTTON);
    game.Advance(1s);
    EXPECT_EQ(Player().PlayerName(), "NovaRex");
}

TEST_F(FirstTimeScreens, ACallSignStopsAtTheLimitAndWithoutTheServerStaysLocal) {
    StartRich();
    Show(New<SetCallsignScreen>(false));
    game.Tap(SetCallsignScreen::NEXT_BUTTON);  // nothing typed: nothing happens
    EXPECT_TRUE(Opened<SetCallsignScreen>());
    // Each of these letters is two UTF-16 units, which the limit counts.
    TypeName("𝔸𝔹𝔻𝔼𝔽𝔾𝕀𝕁𝕂");
    EXPECT_EQ(Text::Utf16Length(InputText()), GameConstants::USER_NAME_MAX_CHARACTERS);
    game.Tap(SetCallsignScreen::NEXT_BUTTON);
    game.Advance(1s);
    EXPECT_FALSE(Opened<SetCallsignScreen>());
    EXPECT_EQ(Player().PlayerName(), "𝔸𝔹𝔻𝔼𝔽𝔾𝕀𝕁");
    EXPECT_EQ(Sent("player.name.set"), 0);
}

TEST_F(FirstTimeScreens, ChoosingASideConvertsTheBaseAndTellsTheServer) {
    Ref<EventCounter> chosen;
    StartAtTheChoiceOfASide();
    chosen = New<EventCounter>(EventId::FactionChosen);
    game.Tap("ButtonSelectRight");
    game.WaitForState<HomeState>();
    EXPECT_FALSE(Opened<ChooseFactionScreen>());
    EXPECT_EQ(Player().Faction(), FactionType::Rovuz);
    for (const Building* building : Player().Map->Buildings) {
        EXPECT_FALSE(building->Uid.starts_with("empire")) << building->Uid;
    }
    EXPECT_EQ(Sent("player.faction.set"), 1);
    EXPECT_EQ(chosen->count, 1);
    chosen->Stop();
    game.Log().Take("No equivalent building");
}

class FirstTimeSides : public FirstTimeScreens, public testing::WithParamInterface<FactionType> {};

// The game converts the base on the board as the player takes his side, and the server the saved base: a base with a
// building of each kind that has more than one twin of a side, the traps that share one kind, of each currency's
// generator and storage and of two turrets, is the same on both after, whether the side is the base's own, whose
// buildings stay as they are, or the other.
TEST_P(FirstTimeSides, ChoosingASideLeavesTheGameAndTheServerWithTheSameBase) {
    StartAtTheChoiceOfASide({"empireStrikeTrap1", "empireTurretTrap1", "empireCreatureTrap1", "empireMortarTurret1",
                             "empireContrabandGenerator1", "empireContrabandStorage1"});
    const std::string playerId = PlayerCredentials::PlayerId();
    const auto saved = [&] {
        nlohmann::json model;
        game.Server().WithWorld([&](server::World& world) { model = world.Player(playerId)["playerModel"]; });
        return model;
    };
    const auto savedUids = [&] {
        std::map<std::string, std::string> uids;
        const nlohmann::json model = saved();
        for (const nlohmann::json& building : model["map"]["buildings"]) {
            uids[building["key"]] = building["uid"];
        }
        return uids;
    };
    const std::map<std::string, std::string> before = savedUids();
    game.Tap(GetParam() == FactionType::Empire ? "ButtonSelectLeft" : "ButtonSelectRight");
    game.WaitForState<HomeState>();
    game.WaitUntil([&] { return saved()["faction"] == Text::ToLower(ToString(GetParam())); }, "the side saved");
    std::map<std::string, std::string> onTheBoard;
    for (const Building* building : Player().Map->Buildings) {
        onTheBoard[building->Key] = building->Uid;
    }
    EXPECT_EQ(onTheBoard, savedUids());
    if (GetParam() == FactionType::Empire) {
        EXPECT_EQ(onTheBoard, before) << "a base of the side stays as it is";
    }
    game.Log().Take("No equivalent building");
}

INSTANTIATE_TEST_SUITE_P(Sides, FirstTimeSides, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

// Past the story the side is the player's: a choice shown all the same changes nothing and tells the server nothing.
TEST_F(FirstTimeScreens, PastTheStoryTheSideStaysAsItIs) {
    StartRich();
    Show(New<ChooseFactionScreen>());
    game.Tap("ButtonSelectRight");
    game.Advance(1s);
    EXPECT_FALSE(Opened<ChooseFactionScreen>());
    EXPECT_EQ(Player().Faction(), FactionType::Empire);
    EXPECT_TRUE(Player().Map->Buildings.front()->Uid.starts_with("empire"));
    EXPECT_EQ(Sent("player.faction.set"), 0);
    EXPECT_EQ(game.Log().Take("The side stays as it is"), 1);
}

TEST_F(FirstTimeScreens, TheConfirmationOfASideCanBeDeclined) {
    StartAtTheChoiceOfASide();
    GameConstants::FACTION_CHOICE_CONFIRM_SCREEN_ENABLED = true;
    game.Tap("ButtonSelectLeft");
    game.Advance(1s);
    ASSERT_TRUE(Opened<TwoButtonFueScreen>());
    game.Tap("BtnCloseFaction");
    game.Advance(1s);
    EXPECT_TRUE(Opened<ChooseFactionScreen>());
    EXPECT_EQ(Sent("player.faction.set"), 0);
    game.Tap("ButtonSelectLeft");
    game.Tap("BtnPrimary_2optionFaction");
    game.WaitForState<HomeState>();
    EXPECT_EQ(Player().Faction(), FactionType::Empire);
    EXPECT_EQ(Sent("player.faction.set"), 1);
}

TEST_F(FirstTimeScreens, TheTwoButtonPopupAnswersTrueOrNothing) {
    StartRich();
    struct Case {
        const char* button;
        bool yes;
    };
    for (const Case test :
         {Case{"BtnPrimary_2option", true}, Case{"BtnSecondary", false}, Case{"BtnCloseFaction", false}}) {
        std::optional<Cookie> result;
        std::optional<Cookie> cookie;
        auto* screen = New<TwoButtonFueScreen>(false, OnScreenModalResult{}, 7, "notif_auth_alert_message", false);
        screen->OnModalResult = Bind(screen, [&result, &cookie](const Cookie& value, const Cookie& back) {
            result = value;
            cookie = back;
        });
        Show(screen);
        game.Tap(test.button);
        game.Advance(1s);
        ASSERT_TRUE(result) << test.button;
        EXPECT_EQ(static_cast<bool>(*result), test.yes) << test.button;
        EXPECT_EQ(cookie->As<int32_t>(), 7);
    }
}

TEST_F(FirstTimeScreens, RatingTellsTheAnswerAndEarnsCrystalsOnce) {
    StartRich();
    GameConstants::RATE_APP_INCENTIVE_GRANT_ANDROID = true;
    GameConstants::RATE_APP_INCENTIVE_CRYSTALS = 25;
    const int32_t crystals = Player().CurrentCrystalsAmount();
    for (const char* button : {"BtnSecondary", "BtnPrimary", "BtnPrimary"}) {
        Ref<RateAppScreen> screen = New<RateAppScreen>();
        Show(screen);
        game.Tap(button);
        game.Advance(1s);
        EXPECT_EQ(screen->ClosedWithConfirmation, std::string_view(button) == "BtnPrimary");
        game.SyncWithServer();
    }
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 25);
    EXPECT_EQ(Sent("player.award.rateMyApp"), 1);
}

TEST_F(FirstTimeScreens, TheRatingCharacterWaitsForTheLayout) {
    // The character's art comes long before the layout.
    game.assetDelay = [](const std::string& asset) { return asset == "gui_rateapp" ? 20 : 0; };
    StartRich();
    Show(New<RateAppScreen>());
    game.Advance(2s);
    EXPECT_TRUE(game.IsShown("TarvoskFigure"));
    EXPECT_TRUE(game.CanTap("BtnPrimary"));
}

TEST_F(FirstTimeScreens, TheDialogueMovesOnOnlyWhileAButtonShows) {
    StartRich();
    Ref<EventCounter> next = New<EventCounter>(EventId::StoryNextButtonClicked);
    Ref<EventCounter> gone = New<EventCounter>(EventId::ParleyxScreenDestroyed);
    Ref<ParleyxScreen> screen = New<ParleyxScreen>();
    Service::ScreenController->AddScreen(screen, true);
    game.Advance(1s);
    // A line without a translation shows as written, whether or not it looks like a string id.
    for (const char* line : {"s_NoSuchLine", "The camp has fallen."}) {
        screen->AddDialogue(line, "");
        EXPECT_EQ(game.TextOf(ParleyxScreen::REGULAR_BODY_LABEL), line);
    }
    game.TapAt({100, 600});
    EXPECT_EQ(next->count, 0);

    screen->ShowButton(ParleyxScreen::NEXT_BUTTON);
    game.TapAt({100, 600});
    EXPECT_EQ(next->count, 1);
    // The store button moves later lines to the other box.
    screen->ShowButton(ParleyxScreen::STORE_BUTTON);
    screen->AddDialogue("CALL_SIGN_DESCRIPTION", "");
    EXPECT_TRUE(game.IsShown(ParleyxScreen::STORE_TEXT_BOX_GROUP));
    EXPECT_TRUE(game.IsShown(ParleyxScreen::REGULAR_TEXT_BOX_GROUP));

    // The screen stays while any part of it shows.
    screen->ShowInfoPanel("PlanetEnvIcon-que", "s_WhatsNextTitle", "", true);
    screen->RemoveDialogue();
    screen->ShowButton(ParleyxScreen::NEXT_BUTTON);
    screen->RemoveDialogue();
    EXPECT_FALSE(game.IsShown(ParleyxScreen::REGULAR_TEXT_BOX_GROUP));
    EXPECT_EQ(gone->count, 0);
    screen->HideInfoPanel();
    game.Advance(1s);
    EXPECT_EQ(gone->count, 1);
    EXPECT_FALSE(Opened<ParleyxScreen>());
    next->Stop();
    gone->Stop();
}

// Once a character has come, what the pictures before it left behind is cleared away.
TEST_F(FirstTimeScreens, TheDialogueAsksForACleanUpOnceItsCharacterShows) {
    StartRich();
    Service::ScreenController->AddScreen(New<ParleyxScreen>(), true);
    game.Advance(2s);
    const auto pending = [] { return Service::Engine->GetSceneObject()->GetComponent<GarbageCollector>() != nullptr; };
    ASSERT_FALSE(pending());
    Service::EventManager->SendEvent(EventId::ShowHologramComplete);
    EXPECT_TRUE(pending());
}

TEST_F(FirstTimeScreens, AFlipIsLockedBelowItsLevelAndAsksWhenTold) {
    StartRich();  // headquarters 5, below the level that opens the flip
    Show(New<FactionFlipScreen>());
    EXPECT_TRUE(Says(
        Service::Lang->Get("FACTION_FLIP_LOCKED", "Rovuz", "Empire", GameConstants::FACTION_FLIPPING_UNLOCK_LEVEL)));
    CloseScreen();

    GameConstants::FACTION_FLIPPING_UNLOCK_LEVEL = 5;
    // The rules' tables read the constants as the content loads.
    Service::StaticDataController->RulesContent.reset();
    Service::SharedPlayerPrefs->SetPref("ffsc", "0");
    Show(New<FactionFlipScreen>());
    game.Tap("BtnFactionSwap");
    game.Advance(1s);
    ASSERT_TRUE(Opened<FactionFlipConfirmationScreen>());
    Look("firsttime_flip_confirmation");
    game.Tap("BtnSecondary");  // stay: the flip screen comes back
    game.Advance(1s);
    EXPECT_TRUE(Opened<FactionFlipScreen>()->Visible());
    game.Tap("BtnFactionSwap");
    game.Advance(1s);
    game.Tap("BtnClose");  // neither answer: both go
    game.Advance(1s);
    EXPECT_FALSE(Opened<FactionFlipConfirmationScreen>());
    EXPECT_FALSE(Opened<FactionFlipScreen>());
}

}  // namespace
}  // namespace kelvos
