/*
 * Covers the start-up with a logo, a progress bar and the player's id, drawn by a camera of its
 * own. The constructor starts the asset load, and OnLoaded fetches the elements; until it has run,
 * the slider and the id label are empty references and updates to them are ignored. Fade leads to
 * OnWipeComplete, at once or after a camera wipe, and that turns off the camera and destroys the
 * factory. OnDestroyElement gives the asset back.
 */
#include "game/ui/framework/screens/LoadingScreen.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/LoadingPicture.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

LoadingScreen::LoadingScreen() : UXFactory(Service::CameraManager->UXSceneCamera()) {
    Load(assetHandle, AssetConstants::GUI_LOADING_SCREEN_ASSET, Bind(this, &LoadingScreen::OnLoaded));
}

void LoadingScreen::OnLoaded() {
    // The camera comes on before the start-up picture is dismissed, so that no gap shows between
    // the two.
    uxCamera->Enable();
    LoadingPicture::Dismiss();
    GetElement<UXLabel>("LabelLoading")->SetText(Service::Lang->Get("LOADING"));
    loadingSlider = GetElement<UXSlider>("PBarLoading");
    SetupLogo();
    playerIdLabel = GetElement<UXLabel>("LabelPlayerID");
    // Clears whatever text the asset came with, so the label stays blank until SetPlayerId fills
    // it.
    playerIdLabel->SetText("");
}

void LoadingScreen::SetupLogo() {
    static const std::map<std::string, std::string> ASIAN_LOGOS = {
        {"zh_CN", "QVR_Logo_Chinese_SC"}, {"zh_TW", "QVR_Logo_Chinese_TC"}, {"ko_KR", "QVR_Logo_Korean"}};
    const std::string& locale = Service::Lang->Locale();
    const std::string* asianLogo = Find(ASIAN_LOGOS, locale);
    auto* logo = GetElement<UXSprite>("SpriteLogo");
    auto* logoAsian = GetElement<UXSprite>("SpriteLogoAsian");
    // Just one of the two logo sprites shows. For "zh_TW" the map gives "QVR_Logo_Chinese_TC", so
    // the Asian sprite shows and the common one hides; for "ru_RU" it gives null and the common
    // sprite gets the Russian picture.
    logo->SetVisible(!asianLogo);
    logoAsian->SetVisible(asianLogo != nullptr);
    if (asianLogo) {
        logoAsian->SetSpriteName(*asianLogo);
    } else {
        logo->SetSpriteName(locale == "ru_RU" ? "QVR_Logo_Russian_B" : "LoadingLogo");
    }
}

void LoadingScreen::Progress(float percentage, const std::string&) {
    if (loadingSlider) {
        // Callers count to 100 and the slider to 1: 45 becomes 0.45. Nothing is clamped here.
        loadingSlider->SetValue(percentage * 0.01f);
    }
}

// Says what the id is, in the words of the settings' About page.
void LoadingScreen::SetPlayerId(const std::string& playerId) {
    // An id that arrives before OnLoaded is dropped, not stored, so it must be passed again later
    // to show.
    if (!playerIdLabel) {
        return;
    }
    const std::string text = Service::Lang->Get("SETTINGS_ABOUT_PLAYERID", playerId);
    // Repeated calls with the same id leave the label untouched.
    if (playerIdLabel->Text() != text) {
        playerIdLabel->SetText(text);
    }
}

void LoadingScreen::Fade() {
    // A player still before the end of the first FUE step gets no wipe and no camera move; the
    // screen goes at once.
    if (Service::CurrentPlayer->HasNotCompletedFirstFueStep()) {
        OnWipeComplete();
        return;
    }
    // The wipe's callback ends this screen, so the screen has to live until the wipe is done.
    Service::CameraManager->WipeCamera()->StartLinearWipe(WipeTransition::FromIntroToBase, WipeCamera::BOTTOM_TO_TOP,
                                                          Bind(this, &LoadingScreen::OnWipeComplete));
    Service::WorldInitializer->View->SetIsoVantage(CameraFeel::Medium);
}

void LoadingScreen::OnWipeComplete() {
    uxCamera->Disable();
    DestroyFactory();
}

// Its picture and its atlas go with the asset.
void LoadingScreen::OnDestroyElement() {
    if (assetHandle != AssetHandle::Invalid) {
        // The member is already Invalid when Unload runs, so a second call finds nothing to
        // unload.
        Unload(std::exchange(assetHandle, AssetHandle::Invalid), AssetConstants::GUI_LOADING_SCREEN_ASSET);
    }
    UXFactory::OnDestroyElement();
}

}  // namespace kelvos
