/*
 * Switches one layout between the question and a longer explanation, and closes with true when the
 * player accepts. The camera order is changed while the screen is loaded and set back when it is
 * destroyed.
 */
#include "game/ui/screens/notices/PlayerConsentScreen.h"

#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/views/camera/CameraManager.h"

namespace kelvos {

PlayerConsentScreen::PlayerConsentScreen(uint32_t serverStatus)
    : ClosableScreen("gui_tos"), serverStatus(serverStatus) {}

void PlayerConsentScreen::OnScreenLoaded() {
    ui.SetText("LabelTitle", lang->Get("TRANSFER_CONSENT_TITLE"));
    ui.SetText("LabelBtnPrimary", lang->Get("TRANSFER_CONSENT_ACCEPT"));
    ui.SetText("LabelBtnSecondary", lang->Get("TRANSFER_CONSENT_LEARN_MORE"));
    ui.SetText("LabelBack", lang->Get("TRANSFER_CONSENT_BACK"));
    ui.HideAll({"LabelBtnPrimaryCaption", "PanelScrim", "PanelTextBodyNotice", "BtnClose"});
    ui.Show("PanelTextBody");

    // Accepting is the one button here that closes the screen; the other two just swap the layout
    // mode.
    ui.OnClick("BtnPrimary", Bind(this, [this] { Close(true); }));
    ui.OnClick("BtnSecondary", Bind(this, [this] { SetLayoutMode(LayoutMode::LearnMore); }));
    ui.OnClick("BtnBack", Bind(this, [this] { SetLayoutMode(LayoutMode::Consent); }));
    SetLayoutMode(LayoutMode::Consent);

    // The camera manager may not exist yet when this screen opens, so both places that use it
    // check first.
    if (Service::CameraManager) {
        Service::CameraManager->SetCameraOrderForPreloadScreens();
    }
}

// Both modes share the body label, so its text is swapped along with the buttons: the question
// hides the back button, and the explanation shows that button alone.
void PlayerConsentScreen::SetLayoutMode(LayoutMode mode) {
    const bool asking = mode == LayoutMode::Consent;
    for (const char* name : {"LabelTitle", "BtnPrimary", "BtnSecondary"}) {
        ui.Show(name, asking);
    }
    ui.Show("BtnBack", !asking);
    ui.SetText("LabelBody", lang->Get(asking ? "TRANSFER_CONSENT_BODY" : "TRANSFER_CONSENT_LEARN_MORE_BODY"));
}

void PlayerConsentScreen::OnDestroyElement() {
    if (Service::CameraManager) {
        Service::CameraManager->SetRegularCameraOrder();
    }
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
