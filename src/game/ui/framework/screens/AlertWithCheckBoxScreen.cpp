/*
 * Extends the plain alert with a checkbox and an optional countdown, and reports the dialog's
 * result and the checkbox state through one callback. The constructor claims OnModalResult, so
 * closing passes through OnScreenClosed, where the two values are joined. SetupControls lets the
 * base class finish first and then rebinds the buttons. The countdown only updates its label and
 * hides it at the end; it does not close the dialog.
 */
#include "game/ui/framework/screens/AlertWithCheckBoxScreen.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"

namespace kelvos {

AlertWithCheckBoxScreen::AlertWithCheckBoxScreen(const std::string& title, const std::string& message,
                                                 std::string checkBoxTextID, std::string timerTextID,
                                                 int timerLeftSeconds, const Color& timerColor,
                                                 OnCheckBoxScreenModalResult callback)
    : AlertScreen(false, title, message, "", false),
      timerEndSeconds(timerLeftSeconds),
      timerColor(timerColor),
      timerTextID(std::move(timerTextID)),
      checkboxTextID(std::move(checkBoxTextID)),
      resultCallback(std::move(callback)) {
    // Assigning OnModalResult again from outside would bypass resultCallback and lose the checkbox
    // state.
    OnModalResult = Bind(this, &AlertWithCheckBoxScreen::OnScreenClosed);
}

AlertWithCheckBoxScreen::AlertWithCheckBoxScreen(const std::string& title, const std::string& message,
                                                 std::string checkBoxTextID, OnCheckBoxScreenModalResult callback)
    : AlertWithCheckBoxScreen(title, message, std::move(checkBoxTextID), "", 0, Color::White(), std::move(callback)) {}

void AlertWithCheckBoxScreen::Set2ButtonGroupEnabledState(bool enabled) {
    // Read by SetupControls, so a change after the dialog has loaded has no effect.
    buttonOption2Enabled = enabled;
}

void AlertWithCheckBoxScreen::SetupControls() {
    AlertScreen::SetupControls();
    if (timerEndSeconds > 0) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
        labelTimer->SetVisible(true);
        labelTimer->SetTextColor(timerColor);
        UpdateTimerText();
    }

    GetElement<UXLabel>("LabelConfirmation")->SetText(lang->Get(checkboxTextID));
    checkbox = GetElement<UXCheckbox>("buttonConfirmation");
    checkbox->SetVisible(true);
    checkbox->Selected(false);

    // Replaces the handler installed by the base class, so the single button and the first of the
    // pair act alike.
    primaryButton->OnClicked = Bind(this, &AlertWithCheckBoxScreen::OnOKClicked);
    primary2OptionButton->OnClicked = Bind(this, &AlertWithCheckBoxScreen::OnOKClicked);
    secondary2OptionButton->OnClicked = Bind(this, &AlertWithCheckBoxScreen::OnCancelClicked);
    // Either the single button or the pair is shown, never both.
    primaryButton->SetVisible(!buttonOption2Enabled);
    buttonOption2->SetVisible(buttonOption2Enabled);
    primary2OptionButton->SetVisible(buttonOption2Enabled);
    secondary2OptionButton->SetVisible(buttonOption2Enabled);
}

void AlertWithCheckBoxScreen::UpdateTimerText() {
    const std::string time = LangUtils::FormatTime(timerEndSeconds);
    // Without a text ID the label shows the bare time; otherwise the time is passed to the text as
    // its argument.
    labelTimer->SetText(timerTextID.empty() ? time : lang->Get(timerTextID, time));
}

void AlertWithCheckBoxScreen::OnViewClockTime(float) {
    // Starting from 3, the ticks show 2 and then 1; the third hides the label and stops the
    // observation.
    if (--timerEndSeconds > 0) {
        UpdateTimerText();
        return;
    }
    labelTimer->SetVisible(false);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
}

void AlertWithCheckBoxScreen::OnOKClicked() {
    Close(true);
}

void AlertWithCheckBoxScreen::OnCancelClicked() {
    // A null result stands for cancelling, while OK passes true.
    Close(nullptr);
}

void AlertWithCheckBoxScreen::OnScreenClosed(const Cookie& result, const Cookie&) {
    // There is no checkbox yet when the dialog is closed before it has loaded.
    resultCallback(result, checkbox && checkbox->Selected());
}

void AlertWithCheckBoxScreen::OnDestroyElement() {
    if (Service::ViewTimeEngine) {
        // The dialog can be destroyed in mid-countdown, and the time engine must not go on calling
        // it.
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    resultCallback = nullptr;
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
