#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class UXButton;
class UXInput;
class UXLabel;

// A dialog that sends a message to the squad: a text field and a send button.
class AbstractSquadRequestScreen : public ClosableScreen {
protected:
    AbstractSquadRequestScreen();

    void OnScreenLoaded() override;
    void InitButtons() override;
    // The send button.
    virtual void OnClicked(UXButton* button) = 0;

    // Tells the player when the word filter objects to the text.
    bool CheckForValidInput();

    const ElementScope ui{this};
    Ref<UXLabel> requestLabel;
    Ref<UXInput> input;
};

}  // namespace kelvos
