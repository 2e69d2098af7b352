#pragma once

#include "game/core/IEventObserver.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;

// The player's options: sound, language, linked accounts, visual effects, help and credits. A switch takes
// effect at once and is kept on the device; a new language is also kept on the server and reloads the game.
class SettingsScreen final : public ClosableScreen, public virtual IEventObserver {
public:
    static constexpr float LANGUAGE_CHANGE_DELAY = 0.5f;
    static constexpr const char* CLIENT_VERSION = "7.8.1";
    static constexpr const char* CLIENT_BUILD = "253";

    SettingsScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnScreenLoaded() override;
    void InitButtons() override;

private:
    void InitLoginGroups();
    void InitLabels();
    void InitAboutView();
    void InitLanguageView();
    void InitVisualFxView();
    void HideForRestrictedProfile();

    void OnMusicSelected(UXCheckbox* checkbox, bool selected);
    void OnSfxSelected(UXCheckbox* checkbox, bool selected);
    void OnDayNightSelected(UXCheckbox* checkbox, bool selected);
    void OnFlairSelected(UXCheckbox* checkbox, bool selected);

    void RefreshFacebookState();
    void OnFacebookClicked(UXButton* button);
    void OnFacebookDataFetched();
    void SetGoogleLabel(bool connected);
    void OnGoogleClicked(UXButton* button);
    void OnAchievementsClicked(UXButton* button);

    void OnLanguageItemClicked(UXButton* button);
    static void OnLanguageConfirmed(const Cookie& result, const Cookie& cookie);

    void OpenSubView(UXElement* view, UXButton* backButton);
    void OnSubViewBack(UXButton* button);
    void OnFactionSwapClicked(UXButton* button);

    const ElementScope ui{this};
    Ref<UXElement> mainGroup;
    Ref<UXElement> langGroup;
    Ref<UXElement> aboutGroup;
    Ref<UXElement> visualFxGroup;
    Ref<UXGrid> langGrid;
    Ref<UXButton> aboutBackButton;
    Ref<UXButton> langBackButton;
    Ref<UXButton> visualFxBackButton;
    // Set while a tap on the achievements waits for the games service's sign-in.
    bool achievementsClicked = false;
};

}  // namespace kelvos
