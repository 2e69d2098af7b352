/*
 * Builds the notices that tell the player about support, a ban, a forced update or a closing
 * message. The alert-based ones compose their text in the constructor and then, in SetupControls,
 * let the base set up the shared dialog before changing its buttons and captions. The support and
 * ban notices draw one PIN per screen and use it for both the text and the clipboard, so what is
 * pasted matches what was read. The full-screen notice works on its own layout and changes the
 * camera order while it is open.
 */
#include "game/ui/screens/account/SupportScreens.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/AppServerEnvironmentController.h"
#include "game/startup/FileUtils.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/notices/LabelLinkOpener.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos {

namespace SupportNotice {

std::string IdAndPinLine(const std::string& pin) {
    // Before the login there is no player yet, only the stored id that the start signs in with.
    const std::string playerId =
        Service::CurrentPlayer ? Service::CurrentPlayer->PlayerId : PlayerCredentials::PlayerId();
    // The id goes in first and the PIN second; the translated text decides how they are laid out
    // and may break the line between them.
    return Service::Lang->Get("PLAYER_ID_PIN", playerId, pin);
}

// The two-character break is replaced first. "A\r\nB" becomes "A - B"; in the other order the
// inner replacement would take the "\n" and leave a stray "\r" before the dash.
std::string ForClipboard(const std::string& idAndPinLine) {
    return Text::Replace(Text::Replace(idAndPinLine, "\r\n", " - "), "\n", " - ");
}

}  // namespace SupportNotice

namespace {

// The two-button row in place of the single button.
void UseTwoButtons(UXButton* single, UXButton* first, UXButton* second) {
    single->SetVisible(false);
    first->SetVisible(true);
    second->SetVisible(true);
}

}  // namespace

ContactCSScreen::ContactCSScreen()
    : AlertScreen(false, Service::Lang->Get("ALERT"), "", "", false), pin(GDPRPinGenerator::Generate()) {
    const Lang* text = Service::Lang;
    // The message is set here and not passed to the base, because the base is constructed before
    // the pin member exists.
    message = Concat(text->Get("EXIT_WARNING"), "\n\n", SupportNotice::IdAndPinLine(pin), "\n\n",
                     text->Get("CLIPBOARD_BODY"));
}

void ContactCSScreen::SetupControls() {
    // The base sets up the single-button dialog first; the lines below then replace that
    // arrangement.
    AlertScreen::SetupControls();
    UseTwoButtons(primaryButton, primary2OptionButton, secondary2OptionButton);
    buttonOption2->SetVisible(true);
    primary2Option->SetText(lang->Get("OK"));
    secondary2Option->SetText(lang->Get("CLIPBOARD_BUTTON"));
    // The help site opens at once: the player asked for it, and the notice stays behind.
    primary2OptionButton->OnClicked =
        Bind(this, [this](UXButton*) { engine::Application::OpenUrl(lang->Get("SETTINGS_LINK_HELP")); });
    secondary2OptionButton->OnClicked = Bind(this, [this](UXButton*) {
        // Builds the line again from the stored PIN. Generating a new one here could copy a PIN
        // other than the one on screen.
        ClipboardCopy::Copy(SupportNotice::ForClipboard(SupportNotice::IdAndPinLine(pin)));
    });
}

BannedSuspendedScreen::BannedSuspendedScreen()
    : AlertScreen(true, Service::Lang->Get("ALERT"), "", "", true), pin(GDPRPinGenerator::Generate()) {
    const Lang* text = Service::Lang;
    message =
        Concat(text->Get("DESYNC_BANNED"), "\n", SupportNotice::IdAndPinLine(pin), "\n", text->Get("CLIPBOARD_BODY"));
}

void BannedSuspendedScreen::SetupControls() {
    AlertScreen::SetupControls();
    constexpr float COLLIDER_DEPTH = 0.5f;
    // The label needs a collider to receive taps on links in its text. An existing one is reused,
    // given some depth and then fitted to the label's size.
    auto* collider = centerLabel->Root()->GetOrAddComponent<engine::BoxCollider>();
    collider->Size.z = COLLIDER_DEPTH;
    centerLabel->GetUIWidget()->ResizeCollider();
    centerLabel->Root()->AddComponent<LabelLinkOpener>(centerLabel);

    UseTwoButtons(primaryButton, primary2OptionButton, secondary2OptionButton);
    buttonOption2->SetVisible(true);
    primary2Option->SetText(lang->Get("RELOAD"));
    secondary2Option->SetText(lang->Get("CLIPBOARD_BUTTON"));
    // Reload goes through the alert's ordinary primary action, so only the caption and the button
    // that triggers it differ.
    primary2OptionButton->OnClicked = Bind(this, &BannedSuspendedScreen::OnPrimaryButtonClicked);
    secondary2OptionButton->OnClicked = Bind(this, [this](UXButton*) {
        ClipboardCopy::Copy(SupportNotice::ForClipboard(SupportNotice::IdAndPinLine(pin)));
    });
}

void BannedSuspendedScreen::OnDestroyElement() {
    // The layout is cached and shared with every other small dialog.
    if (centerLabel && centerLabel->Root()) {
        // Both components were put on the shared label by SetupControls. Left there, they would
        // make the text of the next dialog react to taps. They go before the base tears the screen
        // down.
        engine::Destroy(centerLabel->Root()->GetComponent<LabelLinkOpener>());
        engine::Destroy(centerLabel->Root()->GetComponent<engine::BoxCollider>());
    }
    AlertScreen::OnDestroyElement();
}

SunsetScreen::SunsetScreen(const std::string& titleKey, const std::string& bodyKey, const std::string& buttonKey,
                           OnScreenModalResult onResult)
    : ScreenBase("gui_tos"), titleKey(titleKey), bodyKey(bodyKey), buttonKey(buttonKey) {
    OnModalResult = std::move(onResult);
}

void SunsetScreen::OnScreenLoaded() {
    ScreenBase::OnScreenLoaded();
    GetElement<UXLabel>("LabelTitle")->SetText(lang->Get(titleKey));
    GetElement<UXLabel>("LabelBodyNotice")->SetText(lang->Get(bodyKey));
    auto* button = GetElement<UXButton>("BtnPrimary");
    // A text without a callback, or a callback without a text, gives no button, and the notice
    // then offers no way to close itself.
    const bool hasButton = !buttonKey.empty() && OnModalResult;
    button->SetVisible(hasButton);
    if (hasButton) {
        const Vec3 position = button->LocalPosition();
        // The second button is hidden below, so this one moves to the middle: a position of (120,
        // -40, 0) becomes (0, -40, 0).
        button->SetLocalPosition({0.0f, position.y, position.z});
        GetElement<UXLabel>("LabelBtnPrimary")->SetText(lang->Get(buttonKey));
        button->OnClicked = Bind(this, [this](UXButton*) { Close(true); });
    }
    for (const char* hidden : {"LabelBtnPrimaryCaption", "LabelBtnSecondaryCaption", "BtnSecondary", "BtnBack",
                               "BtnClose", "PanelTextBody", "PanelScrim"}) {
        // Looked up as optional, so a layout that lacks one of these parts still works.
        if (UXElement* element = GetOptionalElement<UXElement>(hidden)) {
            element->SetVisible(false);
        }
    }
    GetElement<UXElement>("PanelTextBodyNotice")->SetVisible(true);
    // The notice can appear during start-up, so it turns on the interface camera itself and takes
    // the preload order, which OnDestroyElement puts back.
    Service::CameraManager->UXCamera()->Enable();
    Service::CameraManager->SetCameraOrderForPreloadScreens();
    IsAlwaysOnTop = true;
    SetVisible(true);
}

void SunsetScreen::OnDestroyElement() {
    // The camera manager may already be gone when the screen is destroyed.
    if (Service::CameraManager) {
        Service::CameraManager->SetRegularCameraOrder();
    }
    ScreenBase::OnDestroyElement();
}

UpdateClientScreen::UpdateClientScreen(const std::string& title, const std::string& message)
    : AlertScreen(true, title, message, "", false) {}

void UpdateClientScreen::ShowModal(const std::string& title, const std::string& message,
                                   OnScreenModalResult onModalResult, const Cookie& cookie) {
    auto* alert = New<UpdateClientScreen>(title, message);
    // Callback and cookie are attached before the screen is added, so they are in place by the
    // time it can be answered.
    alert->OnModalResult = std::move(onModalResult);
    alert->ModalResultCookie = cookie;
    if (Service::ScreenController) {
        Service::ScreenController->AddScreen(alert);
    }
}

void UpdateClientScreen::SetupControls() {
    AlertScreen::SetupControls();
    // Has to follow the base call, which sets up the button's caption first.
    primaryLabel->SetText(lang->Get("FORCED_UPDATE_BUTTON"));
}

}  // namespace kelvos
