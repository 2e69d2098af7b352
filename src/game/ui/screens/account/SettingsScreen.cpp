/*
 * Drives the options menu: a main view and three sub-views (language, about, visual effects) that
 * take its place one at a time. Loading fills the views up front; afterwards a tap writes a
 * setting and applies it to the running game, opens another screen, or starts a sign-in whose
 * outcome comes back later through a callback or an event. InitButtons finds the view groups that
 * later setup steps hide, so the order in OnScreenLoaded matters. A language choice outlives the
 * screen: it travels in a cookie from the tapped button to a dialog and then to a timer.
 */
#include "game/ui/screens/account/SettingsScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/platform/AccountSyncController.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/GameUtilsPlatform.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/commands/AccountCommands.h"
#include "game/squads/SocialDataController.h"
#include "game/startup/content/ContentManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "game/ui/screens/account/SupportScreens.h"
#include "game/ui/screens/firsttime/FactionFlipScreen.h"
#include "game/ui/screens/notices/CreditsScreen.h"
#include "game/views/fx/audio/AudioManager.h"
#include "game/views/fx/lighting/LightingEffectsController.h"
#include "game/views/fx/lighting/TimeOfDayLightingEffects.h"
#include "game/views/fx/lighting/WorldShaderControllers.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// The sound switches know only these two levels, so switching on means full volume, whatever was
// stored before.
constexpr float VOLUME_ON = 1.0f;
constexpr float VOLUME_OFF = 0.0f;
// Goes into the trademark text of the about view, ahead of the current year.
constexpr const char* ENGINE_VERSION = "Kelvos engine 1.0";

// The link opener asks before the game is left, and opens nothing on a restricted profile.
void OpenLink(const std::string& textId) {
    GameUtils::OpenURL(Service::Lang->Get(textId));
}

}  // namespace

SettingsScreen::SettingsScreen() : ClosableScreen("gui_settings") {
    overlapsEpisodeWidget = true;
}

// InitButtons must come before the three view setups, since it finds the groups they hide as their
// last step. The restricted-profile pass comes after all of them because earlier steps show some
// of the controls it hides.
void SettingsScreen::OnScreenLoaded() {
    InitLoginGroups();
    InitLabels();
    InitButtons();
    InitAboutView();
    InitLanguageView();
    InitVisualFxView();
    HideForRestrictedProfile();
    Service::EventManager->RegisterObserver(this, {EventId::GameServicesSignedIn, EventId::GameServicesSignedOut});
}

// The grid is set only by InitLanguageView, so it is still null if the screen is destroyed before
// it has loaded. Both registrations from OnScreenLoaded are undone here, so that no event reaches
// a destroyed screen.
void SettingsScreen::OnDestroyElement() {
    if (langGrid) {
        langGrid->Clear();
    }
    Service::EventManager->UnregisterObserver(this, EventId::GameServicesSignedIn);
    Service::EventManager->UnregisterObserver(this, EventId::GameServicesSignedOut);
    ClosableScreen::OnDestroyElement();
}

// The cookie's type is checked before it is read, and sign-ins of other providers are passed over.
// This is where the Google label changes when a platform sign-in or sign-out has really happened,
// not at the tap that asked for it.
EatResponse SettingsScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (cookie.Is<AccountProvider>() && cookie.As<AccountProvider>() == AccountProvider::GOOGLEPLAY) {
        if (id == EventId::GameServicesSignedIn) {
            SetGoogleLabel(true);
            // Reads the flag and clears it in one step, so a tap on achievements opens them once
            // and a later sign-in from the Google button does not open them again.
            if (std::exchange(achievementsClicked, false)) {
                GameServicesManager::ShowAchievements();
            }
        } else if (id == EventId::GameServicesSignedOut) {
            SetGoogleLabel(false);
        }
    }
    return UXFactory::OnEvent(id, cookie);
}

// The layout holds login controls for two platforms. Settling on the Google group here lets the
// later steps fill and bind that set alone.
void SettingsScreen::InitLoginGroups() {
    ui.Show("GoogleLogin");
    ui.Hide("iOSLogin");
}

void SettingsScreen::InitLabels() {
    ui.SetText("LabelSettingsTitle", lang->Get("SETTINGS_TITLE"));
    ui.SetText("LabelBtnMusic", lang->Get("SETTINGS_MUSIC"));
    ui.SetText("LabelBtnSoundEffects", lang->Get("SETTINGS_SFX"));
    // The language button carries the name of the language in use, not a fixed caption.
    ui.SetText("LabelBtnLanguage", lang->GetDisplayLanguage(lang->Locale()));
    ui.SetText("LabelBtnAbout", lang->Get("SETTINGS_ABOUT"));
    ui.SetText("LabelBtnHelp", lang->Get("SETTINGS_HELP"));
    ui.SetText("LabelBtnPrivacyPolicy", lang->Get("SETTINGS_PRIVACY"));
    ui.SetText("LabelBtnTOS", lang->Get("SETTINGS_TOS"));
    ui.SetText("LabelBtnVisualFX", lang->Get("settings_visual_fx_button"));
    ui.SetText("LabelBtnCredits", lang->Get("SETTINGS_CREDITS"));
    // InitButtons hides the forum button under the same constant, so its text is looked up only
    // when it can be seen.
    if (GameConstants::FORUMS_ENABLED) {
        ui.SetText("LabelBtnForums", lang->Get("SETTINGS_FORUMS"));
    }
    // These two captions depend on sign-in state and show it as it is on opening. Later changes
    // come through the Facebook handlers and OnEvent.
    RefreshFacebookState();
    SetGoogleLabel(GameServicesManager::IsUserAuthenticated());
}

void SettingsScreen::InitButtons() {
    ClosableScreen::InitButtons();
    UXCheckbox* music = ui.Checkbox("BtnMusic");
    // Any stored volume above zero counts as on. A stored 0.4 shows as ticked; unticking writes 0
    // and ticking again writes 1, so the 0.4 is not restored. The state is set before the handler
    // is attached, so this first fill is not taken for a choice by the player.
    music->SetSelected(PlayerSettings::GetMusicVolume() > 0.0f);
    music->OnSelected = Bind(this, &SettingsScreen::OnMusicSelected);
    UXCheckbox* sfx = ui.Checkbox("BtnSoundEffects");
    sfx->SetSelected(PlayerSettings::GetSfxVolume() > 0.0f);
    sfx->OnSelected = Bind(this, &SettingsScreen::OnSfxSelected);

    // The group and back button are assigned further down in this method. That works because the
    // lambda holds the screen and reads both members only when tapped.
    ui.OnClick("BtnLanguage", Bind(this, [this](UXButton*) { OpenSubView(langGroup, langBackButton); }));
    ui.OnClick("BtnFacebookGoogle", Bind(this, &SettingsScreen::OnFacebookClicked));
    ui.OnClick("BtnGoogle", Bind(this, &SettingsScreen::OnGoogleClicked));
    ui.OnClick("BtnAchievements", Bind(this, &SettingsScreen::OnAchievementsClicked));
    ui.OnClick("BtnAbout", Bind(this, [this](UXButton*) {
                   OpenSubView(aboutGroup, aboutBackButton);
                   Service::EventManager->SendEvent(EventId::SettingsAboutButtonClicked);
               }));
    // The support notice goes on top while this screen stays open, unlike the faction swap, which
    // closes it.
    ui.OnClick("BtnHelp", Bind(this, [](UXButton*) {
                   Service::ScreenController->AddScreen(New<ContactCSScreen>());
                   Service::EventManager->SendEvent(EventId::SettingsHelpButtonClicked);
               }));
    ui.OnClick("BtnPrivacyPolicy", [](UXButton*) { OpenLink("SETTINGS_LINK_PRIVACY"); });
    ui.OnClick("BtnTOS", [](UXButton*) { OpenLink("SETTINGS_LINK_TOS"); });
    ui.Show("BtnForums", GameConstants::FORUMS_ENABLED);
    ui.OnClick("BtnForums", [](UXButton*) {
        Service::EventManager->SendEvent(EventId::SettingsFanForumsButtonClicked);
        OpenLink("SETTINGS_LINK_FORUMS");
    });
    ui.OnClick("BtnVisualFX", Bind(this, [this](UXButton*) { OpenSubView(visualFxGroup, visualFxBackButton); }));
    // The credits put themselves on the stack once loaded; this screen stays beneath them.
    ui.OnClick("BtnCredits", [](UXButton*) { New<CreditsScreen>(); });

    const CurrentPlayer* player = Service::CurrentPlayer;
    // Swapping needs a second identity to swap to: with NumIdentities at 1 the button is hidden
    // and gets no handler, with 2 it is shown.
    const bool canSwap = player->NumIdentities > 1;
    ui.Show("BtnFactionSwap", canSwap);
    if (canSwap) {
        ui.OnClick("BtnFactionSwap", Bind(this, &SettingsScreen::OnFactionSwapClicked));
        // The button advertises the other side: a Rovuz player sees the Empire text and sprite,
        // and the reverse. For a player of neither faction both stay as the layout has them.
        if (player->Faction() == FactionType::Rovuz) {
            ui.SetText("LabelBtnFactionSwap", lang->Get("FACTION_FLIP_PLAY_EMPIRE"));
            ui.Sprite("SpriteBkgBtnFactionSwap")->SetSpriteName("btnEmpire");
        } else if (player->Faction() == FactionType::Empire) {
            ui.SetText("LabelBtnFactionSwap", lang->Get("FACTION_FLIP_PLAY_ROVUZ"));
            ui.Sprite("SpriteBkgBtnFactionSwap")->SetSpriteName("btnRovuz");
        }
    }

    // OpenSubView, OnSubViewBack and the view setups use these members without a null check, so
    // they have to be found before any of those runs.
    mainGroup = ui.Element("DefaultContainer");
    langGroup = ui.Element("LanguageContainer");
    aboutGroup = ui.Element("AboutContainer");
    visualFxGroup = ui.Element("VisualFXContainer");
    // OnClick hands back the button it bound. The pointer is kept because OpenSubView makes it the
    // current back button while its view is open.
    aboutBackButton = ui.OnClick("BtnBackAbout", Bind(this, &SettingsScreen::OnSubViewBack));
    langBackButton = ui.OnClick("BtnBack", Bind(this, &SettingsScreen::OnSubViewBack));
    visualFxBackButton = ui.OnClick("BtnBackVisualFX", Bind(this, &SettingsScreen::OnSubViewBack));
    BackButtons.push_back(langBackButton);
    BackButtons.push_back(aboutBackButton);
}

// The music switch also governs ambience. The stored setting serves the next opening of this
// screen, while the audio manager changes what is playing now, so both have to be written.
void SettingsScreen::OnMusicSelected(UXCheckbox*, bool selected) {
    const float volume = selected ? VOLUME_ON : VOLUME_OFF;
    PlayerSettings::SetMusicVolume(volume);
    Service::AudioManager->SetVolume(AudioCategory::Music, volume);
    Service::AudioManager->SetVolume(AudioCategory::Ambience, volume);
    Service::EventManager->SendEvent(EventId::SettingsMusicCheckboxSelected, selected);
}

// Dialogue follows the effects switch, so voices go silent together with effects, and music is
// left alone.
void SettingsScreen::OnSfxSelected(UXCheckbox*, bool selected) {
    const float volume = selected ? VOLUME_ON : VOLUME_OFF;
    PlayerSettings::SetSfxVolume(volume);
    Service::AudioManager->SetVolume(AudioCategory::Effect, volume);
    Service::AudioManager->SetVolume(AudioCategory::Dialogue, volume);
    Service::EventManager->SendEvent(EventId::SettingsSfxCheckboxSelected, selected);
}

// Needs visualFxGroup from InitButtons. Every control is filled while the group is still to be
// hidden, so opening the view later only changes visibility.
void SettingsScreen::InitVisualFxView() {
    ui.SetText("LabelVisualFXTitle", lang->Get("settings_visual_fx_title"));
    ui.SetText("LabelBtnDayNight", lang->Get("settings_visual_fx_daynight"));
    ui.SetText("LabelDayNight", lang->Get("settings_visual_fx_daynight_desc"));
    ui.SetText("LabelBtnFlair", lang->Get("settings_visual_fx_prestige_flair"));
    ui.SetText("LabelFlair", lang->Get("settings_visual_fx_prestige_flair_desc"));
    ui.SetText("LabelBackVisualEffects", lang->Get("s_Back"));
    UXCheckbox* dayNight = ui.Checkbox("BtnDayNight");
    dayNight->SetSelected(PlayerSettings::GetTimeOfDayEnabled());
    dayNight->OnSelected = Bind(this, &SettingsScreen::OnDayNightSelected);
    UXCheckbox* flair = ui.Checkbox("BtnFlair");
    // The flair box gets its state and handler only where the tilt effect is enabled; otherwise
    // OnFlairSelected is never attached.
    if (GameConstants::GYRO_ENABLED) {
        flair->SetSelected(PlayerSettings::GetPrestigeFlairEnabled());
        flair->OnSelected = Bind(this, &SettingsScreen::OnFlairSelected);
    } else {
        // Without the tilt effect there is nothing to switch, and its words would stand under no box.
        flair->SetVisible(false);
        ui.Show("LabelFlair", false);
    }
    visualFxGroup->SetVisible(false);
}

// The choice is stored first and then applied to the scene if it can be. With no lighting
// controller, or one that runs another kind of lighting effect, the pointer is null and only the
// stored setting changes.
void SettingsScreen::OnDayNightSelected(UXCheckbox*, bool selected) {
    PlayerSettings::SetTimeOfDayEnabled(selected);
    const LightingEffectsController* lighting = Service::LightingEffectsController;
    if (auto* timeOfDay = lighting ? Cast<TimeOfDayLightingEffects>(lighting->LightingEffects) : nullptr) {
        timeOfDay->UpdateEnvironmentLighting(0.0f);
    }
}

void SettingsScreen::OnFlairSelected(UXCheckbox*, bool selected) {
    PlayerSettings::SetPrestigeFlairEnabled(selected);
    // The shader controller may be absent; the stored preference is written either way.
    if (Service::GyroShaderController) {
        Service::GyroShaderController->EnableController(selected);
    }
}

// The reward for linking shows only to a player who could still earn it.
void SettingsScreen::RefreshFacebookState() {
    const bool loggedIn = Service::ISocialDataController->IsLoggedIn();
    ui.SetText("LabelBtnFacebookGoogle", lang->Get(loggedIn ? "SETTINGS_CONNECTED" : "SETTINGS_NOTCONNECTED"));
    // All four conditions must hold. With a reward of 50, a logged-out player whose account was
    // never connected sees the offer; with a reward of 0, or once the account counts as connected,
    // it stays hidden even after logging out.
    const bool showReward = !loggedIn && !Service::CurrentPlayer->IsConnectedAccount &&
                            GameConstants::FB_CONNECT_REWARD > 0 && !GameConstants::NO_FB_FACTION_CHOICE_ANDROID;
    ui.Show("FBIncentiveGoogle", showReward);
    // The texts are filled only when the offer shows, so the amount is never formatted for a
    // reward of zero.
    if (showReward) {
        ui.SetText("LabelFBIncentiveGoogle", lang->Get("CONNECT_FB_SETTINGS_DESC"));
        ui.SetText("LabelCrystalCountGoogle", lang->Get("GET_AMOUNT", GameConstants::FB_CONNECT_REWARD));
        ui.SetText("LabelCrystalsGoogle", lang->Get("CRYSTALS"));
    }
}

// Logging out is handled on the spot: the refresh asks IsLoggedIn again straight after Logout, so
// the caption relies on that state having changed by then. Logging in takes time, so its refresh
// and event wait for OnFacebookDataFetched.
void SettingsScreen::OnFacebookClicked(UXButton*) {
    ISocialDataController* social = Service::ISocialDataController;
    if (social->IsLoggedIn()) {
        social->Logout();
        RefreshFacebookState();
        Service::EventManager->SendEvent(EventId::SettingsFacebookLoggedIn, false);
        return;
    }
    social->Login(Bind(this, &SettingsScreen::OnFacebookDataFetched));
}

void SettingsScreen::OnFacebookDataFetched() {
    // The answer can arrive after the player has begun to close the screen; its labels must not be
    // touched then.
    if (IsClosing()) {
        return;
    }
    RefreshFacebookState();
    Service::EventManager->SendEvent(EventId::SettingsFacebookLoggedIn, true);
}

void SettingsScreen::SetGoogleLabel(bool connected) {
    ui.SetText("LabelBtnGoogle", lang->Get(connected ? "SETTINGS_CONNECTED" : "SETTINGS_NOTCONNECTED"));
}

// Where the device has no games service, the neutral stand-in counts the player as signed in and has nothing to
// open: the button says so rather than sign in or out of nothing.
void SettingsScreen::OnGoogleClicked(UXButton*) {
    if (!GameServicesManager::HasPlatformService()) {
        if (!GameServicesManager::IsUserAuthenticated()) {
            GameServicesManager::SignIn();
        }
        SetGoogleLabel(GameServicesManager::IsUserAuthenticated());
        AlertScreen::ShowModal(false, lang->Get("s_GamesService"), lang->Get("SETTINGS_NO_GAMES_SERVICE"));
        return;
    }
    // The state is read before the call because signing in or out may change it. The event then
    // reports the state asked for: a signed-in player who taps sends false. The label is left to
    // OnEvent.
    const bool wasAuthenticated = GameServicesManager::IsUserAuthenticated();
    if (wasAuthenticated) {
        GameServicesManager::SignOut();
        // Signing out also drops the account-sync registration, so the two do not drift apart.
        Service::IAccountSyncController->UnregisterGameServicesAccount();
    } else {
        GameServicesManager::SignIn();
    }
    Service::EventManager->SendEvent(EventId::SettingsGoogleLoggedIn, !wasAuthenticated);
}

void SettingsScreen::OnAchievementsClicked(UXButton*) {
    if (!GameServicesManager::HasPlatformService()) {
        AlertScreen::ShowModal(false, lang->Get("s_Achievements"), lang->Get("SETTINGS_NO_ACHIEVEMENTS"));
        return;
    }
    if (GameServicesManager::IsUserAuthenticated()) {
        GameServicesManager::ShowAchievements();
        return;
    }
    // Set before SignIn, so that the flag is already there if the sign-in event arrives during the
    // call. OnEvent then opens the achievements.
    achievementsClicked = true;
    GameServicesManager::SignIn();
}

void SettingsScreen::InitAboutView() {
    ui.SetText("LabelAboutTitle", lang->Get("SETTINGS_ABOUT"));
    ui.SetText("LabelPlayerID", lang->Get("SETTINGS_ABOUT_PLAYERID", Service::CurrentPlayer->PlayerId));
    // Without a content manager the manifest number is shown as 0. It follows the version text
    // after a colon, so manifest 1234 gives a line ending in ": 1234".
    const int32_t manifestVersion = Service::ContentManager ? Service::ContentManager->GetManifestVersion() : 0;
    ui.SetText("LabelVersion",
               Concat(lang->Get("SETTINGS_ABOUT_VERSION", CLIENT_VERSION, CLIENT_BUILD), ": ", manifestVersion));
    ui.SetText("LabelCopyright", lang->Get("SETTINGS_ABOUT_COPYRIGHT"));
    ui.SetText("LabelTrademark",
               lang->Get("SETTINGS_ABOUT_TRADEMARK", ENGINE_VERSION, engine::Time::LocalNow().Year()));
    // The group comes from InitButtons, which has to run before this.
    aboutGroup->SetVisible(false);
}

void SettingsScreen::InitLanguageView() {
    ui.SetText("LabelLanguageTitle", lang->Get("SETTINGS_CHOOSELANGUAGE"));
    langGrid = ui.Grid("LanguageBtnGrid", "BtnLanguageSelect");
    // In the order of their display names, as the language service gives them.
    std::vector<std::string> locales = lang->GetAvailableLocales();
    // The current language is taken out, as choosing it would change nothing. With three locales
    // available, two remain and get the sort positions 0 and 1.
    std::erase(locales, lang->Locale());
    for (size_t i = 0; i < locales.size(); ++i) {
        const std::string& locale = locales[i];
        // The locale serves as the item's name, and the scope on the next line finds the copy by
        // that same name. Names must therefore be unique within the grid.
        UXElement* item = langGrid->CloneTemplateItem(locale);
        const ElementScope itemUi = ui.Item(locale);
        itemUi.SetText("LabelLanguageSelect", lang->GetDisplayLanguage(locale));
        // The item is the button itself.
        if (auto* button = dynamic_cast<UXButton*>(item)) {
            button->OnClicked = Bind(this, &SettingsScreen::OnLanguageItemClicked);
            // The tag carries the locale to the click handler, so one handler serves every row.
            button->Tag = Cookie(locale);
        }
        langGrid->AddItem(item, static_cast<int>(i));
    }
    // Done once after the loop, when all rows are in, rather than for each added row.
    langGrid->RepositionItems();
    // Only the current language may ship, and the list leaves that one out.
    ui.Show("LabelLanguageNone", locales.empty());
    if (locales.empty()) {
        ui.SetText("LabelLanguageNone",
                   lang->Get("SETTINGS_NO_OTHER_LANGUAGE", lang->GetDisplayLanguage(lang->Locale())));
    }
    langGroup->SetVisible(false);
}

void SettingsScreen::OnLanguageItemClicked(UXButton* button) {
    // Copied out before Close, because the button and its tag belong to the screen that is about
    // to go. From here on the text comes from the service rather than from the screen's members.
    const std::string locale = button->Tag.As<std::string>();
    Close({});
    YesNoScreen::ShowModal(Service::Lang->Get("SETTINGS_CHOOSELANGUAGE"),
                           Service::Lang->Get("SETTINGS_CONFIRMLANGUAGE", Service::Lang->GetDisplayLanguage(locale)),
                           false, &SettingsScreen::OnLanguageConfirmed, Cookie(locale));
}

// The change waits a moment after the dialog, whose screen is gone by then, as is this one.
void SettingsScreen::OnLanguageConfirmed(const Cookie& result, const Cookie& cookie) {
    // An empty or negative answer leaves the language as it was.
    if (!result) {
        return;
    }
    const std::string locale = cookie.As<std::string>();
    // The timer's function captures nothing and gets the locale through the cookie, since no
    // screen is left to hold it.
    Service::ViewTimerManager->CreateViewTimer(
        LANGUAGE_CHANGE_DELAY, false,
        [](uint32_t, const Cookie& chosen) {
            const std::string& chosenLocale = chosen.As<std::string>();
            // The copy on the device is written before the preference is sent, because sending it
            // asks for a reload.
            PlayerSettings::SetLocaleCopy(chosenLocale);
            Service::SharedPlayerPrefs->SetPref("locale", chosenLocale,
                                                SharedPrefDispatchTypes::DISPATCH_TYPE_SYNC_RELOAD);
        },
        Cookie(locale));
}

// Expects the main view to be showing. The device's back action is pointed at OnSubViewBack, so
// that it returns to the main view instead of closing the whole screen.
void SettingsScreen::OpenSubView(UXElement* view, UXButton* backButton) {
    mainGroup->SetVisible(false);
    view->SetVisible(true);
    CurrentBackButton = backButton;
    CurrentBackDelegate = Bind(this, &SettingsScreen::OnSubViewBack);
}

// Hides all three groups without asking which was open, so one handler serves every back button.
// The default back action has to be restored here, or back on the main view would keep running
// this handler and the screen would not close.
void SettingsScreen::OnSubViewBack(UXButton*) {
    langGroup->SetVisible(false);
    aboutGroup->SetVisible(false);
    visualFxGroup->SetVisible(false);
    mainGroup->SetVisible(true);
    InitDefaultBackDelegate();
    Service::EventManager->SendEvent(EventId::BackButtonClicked);
}

// The faction screen is added before this one closes, so it is already in place when the settings
// disappear.
void SettingsScreen::OnFactionSwapClicked(UXButton*) {
    Service::ScreenController->AddScreen(New<FactionFlipScreen>());
    Service::EventManager->SendEvent(EventId::UIFactionFlipOpened, std::string("setting"));
    Close({});
}

void SettingsScreen::HideForRestrictedProfile() {
    if (!Service::EnvironmentController->IsRestrictedProfile()) {
        return;
    }
    // Covers sign-in, outside links, support and achievements. The forum button and the reward
    // offer are listed although other conditions govern them, because the earlier setup may just
    // have shown them.
    ui.HideAll({"BtnFacebookGoogle", "BtnHelp", "BtnPrivacyPolicy", "BtnTOS", "BtnForums", "BtnAchievements",
                "BtnGoogle", "LabelFBIncentiveGoogle", "FBIncentiveGoogle"});
}

}  // namespace kelvos
