#pragma once

#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class UXInput;
class UXLabel;
class UXSprite;

// Asks for the call sign, the name that other players see. It filters what is typed, cleans and
// checks the name, sets it on the player and, when asked to, sends it to the server. It closes with
// no result: the caller reads the player's name.
class SetCallsignScreen final : public ScreenBase {
public:
    static constexpr const char* NEXT_BUTTON = "BtnPrimary";
    static constexpr const char* NEXT_BUTTON_LABEL = "LabelBtnPrimary";
    static constexpr const char* INPUT_TEXT_FIELD = "LabelInput";
    static constexpr const char* INPUT_BACKGROUND = "InputField";
    static constexpr const char* TITLE_LABEL = "LabelTitle";
    static constexpr const char* BODY_LABEL = "LabelBody";
    static constexpr const char* ERROR_LABEL = "LabelError";
    static constexpr int32_t ERROR_RESERVED_WORD = 1000;
    static constexpr int32_t ERROR_TOO_SHORT = 9999;

    explicit SetCallsignScreen(bool doBackendAuthentication);

    void OnScreenLoaded() override;
    bool AllowGarbageCollection() const override { return false; }

    // The characters that a call sign may not hold; they are dropped as they are typed.
    static bool IsForbiddenCharacter(char32_t character);
    // Trims the name and shrinks each run of one separator to a single one.
    static std::string CleanName(std::string_view name);

private:
    static char32_t OnValidateCharacter(const std::string& text, int32_t index, char32_t character);

    void OnInputChanged();
    void OnInputSubmitted();
    void OnNextButtonClicked(UXButton* button);
    void Submit();
    // Writes the cleaned name back into the input and answers whether it may be used.
    bool FinalCheck();
    void OnFailure(int32_t code);
    void OnConfirmation(const Cookie& result, const Cookie& cookie);
    void Finish();

    const ElementScope ui{this};
    Ref<UXInput> inputTextField;
    Ref<UXSprite> inputBackground;
    Ref<UXLabel> errorLabel;
    Ref<UXButton> nextButton;
    bool successfullySetUserName = false;
    bool isAuthenticating = false;
    bool hasTypedAnything = false;
    bool doBackendAuthentication;
};

}  // namespace kelvos
