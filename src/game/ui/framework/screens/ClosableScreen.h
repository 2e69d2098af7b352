#pragma once

#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class UXButton;

// A screen with a close button, "BtnClose", which the back key also presses.
class ClosableScreen : public ScreenBase {
public:
    explicit ClosableScreen(const std::string& assetName);

    bool AllowClose() const;
    // Also shows or hides the close button.
    void SetAllowClose(bool allow);
    void SetVisibilityAndRefresh(bool visible, bool doRefresh);
    void InitDefaultBackDelegate();

    virtual void RefreshScreen();
    // For subclasses to call from OnScreenLoaded.
    virtual void InitButtons();
    virtual void HandleClose(UXButton* button);
    virtual void OnCloseButtonClicked(UXButton* button);

    // Null before InitButtons.
    Ref<UXButton> CloseButton;

protected:
    bool allowClose = true;
};

}  // namespace kelvos
