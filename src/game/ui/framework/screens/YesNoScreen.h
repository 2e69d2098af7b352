#pragma once

#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

// A question. Yes gives true; no, the close button and the back key give
// nothing.
class YesNoScreen final : public AlertScreen {
public:
    YesNoScreen(std::optional<std::string> title, const std::string& message, bool textOnRight, bool alwaysOnTop);

    static void ShowModal(const std::string& title, const std::string& message, bool textOnRight,
                          OnScreenModalResult onModalResult, const Cookie& modalResultCookie);
    static void ShowModal(const std::string& title, const std::string& message, bool textOnRight,
                          bool allowFUEBackButton, OnScreenModalResult onModalResult, const Cookie& modalResultCookie);
    static void ShowModal(const std::string& title, const std::string& message, bool textOnRight, bool centerTitle,
                          bool allowFUEBackButton, OnScreenModalResult onModalResult, const Cookie& modalResultCookie);
    static void ShowModal(const std::string& title, const std::string& message, bool textOnRight, bool centerTitle,
                          bool allowFUEBackButton, bool alwaysOnTop, OnScreenModalResult onModalResult,
                          const Cookie& modalResultCookie);
    // With texts of its own on the two buttons.
    static void ShowModal(const std::string& title, const std::string& message, bool textOnRight,
                          const std::string& confirmString, const std::string& gobackString,
                          OnScreenModalResult onModalResult, const Cookie& modalResultCookie);

    // A question above every screen, with texts of its own on the two buttons, which the back key answers no
    // whatever else holds the player's input: the game's own form of the device's alert.
    static void AskAboveAll(const std::string& title, const std::string& message, const std::string& yesString,
                            const std::string& noString, OnScreenModalResult onModalResult);

private:
    void CommonShowModal(OnScreenModalResult onModalResult, const Cookie& modalResultCookie);
    void SetupControls() override;

    // Empty means the default text.
    std::string yesString;
    std::string noString;
    bool textOnRight;
};

}  // namespace kelvos
