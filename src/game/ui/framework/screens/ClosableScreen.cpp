/*
 * Routes the close button and the back key to one HandleClose, with allowClose able to block both.
 * InitButtons must run once the elements exist, because the constructor can only set the back
 * delegate while CloseButton is still null.
 */
#include "game/ui/framework/screens/ClosableScreen.h"

#include "game/ui/framework/elements/UXButton.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

ClosableScreen::ClosableScreen(const std::string& assetName) : ScreenBase(assetName) {
    InitDefaultBackDelegate();
}

void ClosableScreen::InitDefaultBackDelegate() {
    CurrentBackDelegate = Bind(this, &ClosableScreen::HandleClose);
    CurrentBackButton = CloseButton;
}

void ClosableScreen::InitButtons() {
    CloseButton = GetElement<UXButton>("BtnClose");
    CloseButton->OnClicked = Bind(this, &ClosableScreen::OnCloseButtonClicked);
    CloseButton->SetEnabled(true);
    CurrentBackButton = CloseButton;
}

bool ClosableScreen::AllowClose() const {
    return allowClose;
}

void ClosableScreen::SetAllowClose(bool allow) {
    allowClose = allow;
    if (CloseButton) {
        CloseButton->SetVisible(allow);
    }
}

void ClosableScreen::OnCloseButtonClicked(UXButton* button) {
    if (!allowClose) {
        return;
    }
    // Disabling the button keeps a second click from closing again while the screen goes away.
    if (button) {
        button->SetEnabled(false);
    }
    HandleClose(button);
}

void ClosableScreen::HandleClose(UXButton*) {
    // Checked again here because the back delegate skips OnCloseButtonClicked.
    if (allowClose) {
        Close(nullptr);
    }
}

void ClosableScreen::SetVisibilityAndRefresh(bool visible, bool doRefresh) {
    SetVisible(visible);
    // Reads the resulting visibility, not the requested one.
    if (Visible() && doRefresh) {
        RefreshScreen();
    }
}

void ClosableScreen::RefreshScreen() {}

}  // namespace kelvos
