/*
 * Asks a question with two buttons and hands the answer to the opener's callback. The static
 * openers create the dialog, set its options and pass it to CommonShowModal, which adds it to the
 * screen stack. SetupControls later fills the labels and tags the buttons, and the tag of the
 * pressed one stands for the answer.
 */
#include "game/ui/framework/screens/YesNoScreen.h"

#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

YesNoScreen::YesNoScreen(std::optional<std::string> title, const std::string& message, bool textOnRight,
                         bool alwaysOnTop)
    : AlertScreen(false, std::move(title), message, "", false), textOnRight(textOnRight) {
    // Assigned in the body because a base class member cannot stand in this class's initializer
    // list.
    IsAlwaysOnTop = alwaysOnTop;
}

void YesNoScreen::ShowModal(const std::string& title, const std::string& message, bool textOnRight,
                            OnScreenModalResult onModalResult, const Cookie& modalResultCookie) {
    ShowModal(title, message, textOnRight, false, false, false, std::move(onModalResult), modalResultCookie);
}

void YesNoScreen::ShowModal(const std::string& title, const std::string& message, bool textOnRight,
                            bool allowFUEBackButton, OnScreenModalResult onModalResult,
                            const Cookie& modalResultCookie) {
    // The caller's one extra flag goes in fifth place, after centerTitle. Both are bool, so
    // swapping them would still compile.
    ShowModal(title, message, textOnRight, false, allowFUEBackButton, false, std::move(onModalResult),
              modalResultCookie);
}

void YesNoScreen::ShowModal(const std::string& title, const std::string& message, bool textOnRight, bool centerTitle,
                            bool allowFUEBackButton, OnScreenModalResult onModalResult,
                            const Cookie& modalResultCookie) {
    ShowModal(title, message, textOnRight, centerTitle, allowFUEBackButton, false, std::move(onModalResult),
              modalResultCookie);
}

void YesNoScreen::ShowModal(const std::string& title, const std::string& message, bool textOnRight, bool centerTitle,
                            bool allowFUEBackButton, bool alwaysOnTop, OnScreenModalResult onModalResult,
                            const Cookie& modalResultCookie) {
    auto* dialog = New<YesNoScreen>(title, message, textOnRight, alwaysOnTop);
    dialog->centerTitle = centerTitle;
    dialog->AllowFUEBackButton = allowFUEBackButton;
    dialog->CommonShowModal(std::move(onModalResult), modalResultCookie);
}

// Pass the two button texts as std::string. A bare literal converts to bool more readily than to a
// string, and would pick the overload with two flags in these places.
void YesNoScreen::ShowModal(const std::string& title, const std::string& message, bool textOnRight,
                            const std::string& confirmString, const std::string& gobackString,
                            OnScreenModalResult onModalResult, const Cookie& modalResultCookie) {
    auto* dialog = New<YesNoScreen>(title, message, textOnRight, false);
    dialog->yesString = confirmString;
    dialog->noString = gobackString;
    dialog->CommonShowModal(std::move(onModalResult), modalResultCookie);
}

void YesNoScreen::AskAboveAll(const std::string& title, const std::string& message, const std::string& yesString,
                              const std::string& noString, OnScreenModalResult onModalResult) {
    auto* dialog = New<YesNoScreen>(title, message, false, true);
    dialog->yesString = yesString;
    dialog->noString = noString;
    dialog->AllowFUEBackButton = true;
    dialog->CommonShowModal(std::move(onModalResult), {});
}

void YesNoScreen::CommonShowModal(OnScreenModalResult onModalResult, const Cookie& modalResultCookie) {
    // The callback and its cookie must be in place before AddScreen, which can close the dialog at
    // once when one of the same cached layout already stands.
    OnModalResult = std::move(onModalResult);
    ModalResultCookie = modalResultCookie;
    Service::ScreenController->AddScreen(this);
}

// Does not call the base version, unlike TimerAlertScreen, so whatever this dialog needs from its
// controls has to be set here.
void YesNoScreen::SetupControls() {
    labelTimer->SetVisible(false);
    primary2OptionButton->Tag = true;
    // A null tag makes No look the same to the callback as closing the dialog, so callbacks test
    // whether there is a result at all.
    secondary2OptionButton->Tag = nullptr;
    for (UXButton* button : {primary2OptionButton.Get(), secondary2OptionButton.Get()}) {
        ShowButton(button, Bind(this, &YesNoScreen::CloseWithTag));
        AllowThroughInhibitor(button);
    }
    // Only the default goes through lang; a text given by the opener is shown as it stands and
    // must already be translated.
    primary2Option->SetText(yesString.empty() ? lang->Get("YES") : yesString);
    secondary2Option->SetText(noString.empty() ? lang->Get("NO") : noString);
    // A missing title is written as empty text. The message goes to just one of the two labels, by
    // textOnRight.
    titleLabel->SetText(title.value_or(""));
    (textOnRight ? rightLabel : centerLabel)->SetText(message);
}

}  // namespace kelvos
