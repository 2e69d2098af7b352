/*
 * Works the settings window as a player would and compares three things: the boxes on it, the
 * values in PlayerSettings and what the game does, such as the volume it plays at. Whatever a test
 * needs to be different, be it a constant, a stored volume or the list of languages, is set before
 * the window opens. Later tests go on from the window to the support notice, the language question
 * and the switch between an account's two bases. The last one leaves the window aside and watches
 * how the games service takes the sounds and the idle timer and gives them back.
 */
#include "game/core/PlayerSettings.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/screens/account/SettingsScreen.h"
#include "game/ui/screens/account/SupportScreens.h"
#include "game/views/fx/audio/AudioManager.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/base/ScopeGuard.h"
#include "runtime/engine/Application.h"
#include "runtime/kits/IGameServices.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

class Settings : public ScreensTest {
protected:
    // A fatal check in gtest returns only from the function it stands in, and that function must
    // return void. A failure here is recorded, but the calling test runs on.
    void OpenSettings() {
        game.Tap("ButtonSettings");
        game.Advance(1s);
        ASSERT_TRUE(Opened<SettingsScreen>());
    }

    // Call it only while the settings window is open, since it reads the box straight from that
    // window.
    static bool Ticked(const std::string& name) {
        return Opened<SettingsScreen>()->GetElement<UXCheckbox>(name)->Selected();
    }

    static float Volume(AudioCategory category) { return Service::AudioManager->GetVolume(category); }
    // True only while both are on. The effects volume stands for all sounds, so the player's own
    // setting for effects must not be at zero.
    static bool IdleTimerAndSoundsOn() {
        return Service::GameIdleController->Enabled && Volume(AudioCategory::Effect) > 0.0f;
    }
};

// A device that has a games service account, whose sign-in answers when the test says.
class AccountGameServices final : public Object, public virtual kits::IGameServices {
public:
    bool HasPlatformAccount() const override { return true; }
    // Keeps the callback and calls nothing, so the sign-in stays open until the test calls answer
    // itself. A second sign-in would replace the first callback.
    void SignIn(Delegate<void(const std::optional<SignedIn>&)> onAnswer) override { answer = std::move(onAnswer); }
    void SignOut() override {}
    bool IsConnected() const override { return false; }
    void UnlockAchievement(const std::string&) override {}
    void AddScoreToLeaderboard(int32_t, const std::string&) override {}
    void ShowAchievements() override {}
    void ShowLeaderboard(const std::string&) override {}
    void Share(const std::string&, const std::string&, const std::string&) override {}

    Delegate<void(const std::optional<SignedIn>&)> answer;
};

TEST_F(Settings, EachSwitchActsAtOnceAndIsFoundAgainAfterARestart) {
    game.Start();
    OpenSettings();
    Look("settings");
    EXPECT_TRUE(Ticked("BtnMusic"));
    // One box rules two categories: music takes ambience with it, and sound effects below take
    // dialogue.
    game.Tap("BtnMusic");
    EXPECT_EQ(PlayerSettings::GetMusicVolume(), 0.0f);
    EXPECT_EQ(Volume(AudioCategory::Music), 0.0f);
    EXPECT_EQ(Volume(AudioCategory::Ambience), 0.0f);
    game.Tap("BtnSoundEffects");
    EXPECT_EQ(PlayerSettings::GetSfxVolume(), 0.0f);
    EXPECT_EQ(Volume(AudioCategory::Effect), 0.0f);
    EXPECT_EQ(Volume(AudioCategory::Dialogue), 0.0f);
    game.Tap("BtnVisualFX");
    Look("settings visual effects");
    game.Tap("BtnDayNight");
    EXPECT_FALSE(PlayerSettings::GetTimeOfDayEnabled());

    game.Restart();
    // Read before the settings are opened, so it is the start-up that must have applied the stored
    // volumes and not the window.
    EXPECT_EQ(Volume(AudioCategory::Music), 0.0f);
    EXPECT_EQ(Volume(AudioCategory::Effect), 0.0f);
    OpenSettings();
    EXPECT_FALSE(Ticked("BtnMusic"));
    EXPECT_FALSE(Ticked("BtnSoundEffects"));
    // The box sits on the visual effects page, but its state can be read without going there.
    EXPECT_FALSE(Ticked("BtnDayNight"));
    // Switched on again, the music plays at full volume, whatever it was before.
    game.Tap("BtnMusic");
    game.Advance(2s);
    EXPECT_EQ(PlayerSettings::GetMusicVolume(), 1.0f);
    EXPECT_EQ(Volume(AudioCategory::Music), 1.0f);
}

TEST_F(Settings, ThePrestigeFlairBoxAndItsWordsShowOnlyWhereTheTiltEffectIsMade) {
    game.Start();
    for (const bool tilts : {false, true}) {
        SCOPED_TRACE(tilts ? "with the tilt effect" : "without it");
        // Puts the old value back at the end of each turn, also when the fatal check below leaves
        // the test early.
        const ScopedValue keep(GameConstants::GYRO_ENABLED, tilts);
        OpenSettings();
        game.Tap("BtnVisualFX");
        game.Advance(0.5s);
        EXPECT_EQ(game.IsShown("BtnFlair"), tilts);
        EXPECT_EQ(game.IsShown("LabelFlair"), tilts);
        if (tilts) {
            // The box exists only in the turn with the effect, so only there can it be tapped.
            game.Tap("BtnFlair");
            EXPECT_FALSE(PlayerSettings::GetPrestigeFlairEnabled());
        }
        game.Tap("BtnClose");
        game.Advance(1s);
        // The next turn needs a window made under the other value. One left open would still show
        // the boxes of this turn.
        ASSERT_FALSE(Opened<SettingsScreen>());
    }
}

TEST_F(Settings, AnyStoredVolumeAboveNothingShowsTheBoxTicked) {
    game.Start();
    // Neither nothing nor full, the two volumes that the switch itself sets. The box has only two
    // states, and 0.3 has to count as on.
    PlayerSettings::SetMusicVolume(0.3f);
    OpenSettings();
    EXPECT_TRUE(Ticked("BtnMusic"));
}

TEST_F(Settings, TheAboutPageNamesThePlayerAndTheBackKeyReturnsToTheOptions) {
    game.Start();
    OpenSettings();
    game.Tap("BtnAbout");
    Look("settings about");
    EXPECT_TRUE(Says(Service::CurrentPlayer->PlayerId));
    EXPECT_FALSE(game.IsShown("BtnMusic"));
    // The first press leaves the about page for the options, and only the second closes the
    // window.
    game.Back();
    game.Advance(0.5s);
    EXPECT_TRUE(game.IsShown("BtnMusic"));
    game.Back();
    game.Advance(1s);
    EXPECT_FALSE(Opened<SettingsScreen>());
}

// With more languages than the one shipped, the list shows the others by their names in order, and a tap on one
// asks whether to change to it.
TEST_F(Settings, TheLanguagesAreListedByNameAndATapOnOneAsksToChangeToIt) {
    game.Start();
    // The two lists belong together by position, so de_DE is German. German is given before French
    // on purpose of the order: by name French comes first, and English, being in use, is left out,
    // which gives the places 0 and 1 below.
    Service::Lang->SetupAvailableLocales("en_US|de_DE|fr_FR", "English|German|French");
    OpenSettings();
    game.Tap("BtnLanguage");
    game.Advance(1s);
    // The list names each item by its place and its locale; the current language is not on it.
    EXPECT_TRUE(game.CanTap("00000000_fr_FR"));
    EXPECT_TRUE(game.CanTap("00000001_de_DE"));
    EXPECT_FALSE(game.IsShown("00000002_en_US"));
    game.Tap("00000000_fr_FR");
    game.Advance(1s);
    // The tap closes the settings, and the question stands alone in their place.
    EXPECT_FALSE(Opened<SettingsScreen>());
    EXPECT_TRUE(Says(Service::Lang->Get("SETTINGS_CONFIRMLANGUAGE", "French")));
}

TEST_F(Settings, TheSupportNoticeCopiesTheIdAndPinOnOneLine) {
    game.Start();
    OpenSettings();
    game.Tap("BtnHelp");
    game.Advance(1s);
    Look("support");
    ASSERT_TRUE(Opened<ContactCSScreen>());
    game.Tap("BtnSecondary");
    const std::string copied = engine::Application::Clipboard();
    // Together the three checks fix the form of the text: it holds the player's id, it has a dash
    // with spaces as the divider, and no line break comes anywhere in it.
    EXPECT_TRUE(Text::Contains(copied, Service::CurrentPlayer->PlayerId)) << copied;
    EXPECT_TRUE(Text::Contains(copied, " - ")) << copied;
    EXPECT_EQ(copied.find('\n'), std::string::npos) << copied;
}

TEST_F(Settings, ConnectingToTheSocialNetworkSaysThatThereIsNone) {
    game.Start();
    OpenSettings();
    game.Tap("BtnFacebookGoogle");
    game.Advance(1s);
    Look("no social network");
    EXPECT_TRUE(Says(Service::Lang->Get("FACEBOOK_PERMISSION_ERROR_MESSAGE")));
    // Closes only the message. The settings below are still open and must say that nothing is
    // connected.
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelBtnFacebookGoogle"), Service::Lang->Get("SETTINGS_NOTCONNECTED"));
}

TEST_F(Settings, AnAccountWithOneBaseOffersNoFactionSwap) {
    game.Start();
    OpenSettings();
    // The counterpart is the next test, where the account has two identities and the button
    // appears.
    EXPECT_FALSE(game.IsShown("BtnFactionSwap"));
}

// The account's other identity is a base of its own, on the other side; the settings offer the way back.
TEST_F(Settings, AnAccountSwitchesToItsOtherSideAndBack) {
    // The flip open from the start, for the game and its server.
    game.options.contentPatch = {{"GameConstants", "uid,value\nfaction_flipping_unlock_level,1"}};
    game.Start();
    // The id is copied, because the current player is another one after the switch.
    const std::string first = Player().PlayerId;
    const auto switchTo = [&](const std::string& playerId) {
        // There may be no current player for a while during the switch, so the pointer is tested
        // before its id. A matching id is not enough to go on: the home state must be reached as
        // well.
        game.WaitUntil([&] { return Service::CurrentPlayer && Service::CurrentPlayer->PlayerId == playerId; },
                       "the other identity");
        game.WaitForState<HomeState>();
    };
    Service::PlayerIdentityController->SwitchToNewIdentity();
    // The new identity has the id of the first with _1 added.
    switchTo(first + "_1");
    EXPECT_EQ(Player().Faction(), FactionType::Rovuz);
    EXPECT_EQ(Player().NumIdentities, 2);

    OpenSettings();
    Look("settings of an account with two sides");
    EXPECT_TRUE(game.IsShown("BtnFactionSwap"));
    // While the Rovuz base is played, the button names the side that a tap would lead to, the
    // Empire.
    EXPECT_EQ(game.TextOf("LabelBtnFactionSwap"), Service::Lang->Get("FACTION_FLIP_PLAY_EMPIRE"));
    CloseScreen();

    Service::PlayerIdentityController->SwitchIdentity(first);
    switchTo(first);
    EXPECT_EQ(Player().Faction(), FactionType::Empire);
}

// Only a window of the games service covers the game. This machine has no account for it, so nothing opens and
// nothing may take the sounds and the idle timer, which no answer would give back.
TEST_F(Settings, TheGamesServiceTakesTheSoundsAndIdleTimerOnlyWhileItsWindowCoversTheGame) {
    game.Start();
    // The first half holds only on a device without a service, so the test stops if there is one.
    ASSERT_FALSE(GameServicesManager::HasPlatformService());
    // Lambdas that capture nothing turn into plain function pointers, which lets calls of
    // different shapes share one table.
    const std::pair<const char*, void (*)()> calls[] = {
        {"sign-in", [] { GameServicesManager::SignIn(); }},
        {"achievements", [] { GameServicesManager::ShowAchievements(); }},
        {"leaderboard", [] { GameServicesManager::ShowLeaderboard("leaders"); }},
        {"share", [] { GameServicesManager::Share("text", "", ""); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        call();
        // Time enough for a call to take the sounds if it were going to, since that need not
        // happen within the call itself.
        game.Step(60);
        EXPECT_TRUE(IdleTimerAndSoundsOn());
    }

    // Where there is an account, its sign-in window covers the game until the service names the player.
    const ScopeGuard restore([] { GameServicesManager::Init(); });
    const Ref<AccountGameServices> device = New<AccountGameServices>();
    // The order of these declarations matters. They are undone from the last to the first, so the
    // real service is put back before the guard above runs Init, which then finds it again.
    const ScopedValue<Ref<kits::IGameServices>> keep(kits::GameServices, device.Get());
    // The manager takes up the replaced service only when it is initialized again.
    GameServicesManager::Init();
    ASSERT_TRUE(GameServicesManager::HasPlatformService());
    GameServicesManager::SignIn();
    game.Step(60);
    // Sixty steps have passed without an answer, so the window still counts as covering the game.
    EXPECT_FALSE(IdleTimerAndSoundsOn());
    // The answer names a player, and one step later the sounds and the timer must be back.
    device->answer(kits::IGameServices::SignedIn{"player-1", "token"});
    game.Step();
    EXPECT_TRUE(IdleTimerAndSoundsOn());
}

}  // namespace
}  // namespace kelvos
