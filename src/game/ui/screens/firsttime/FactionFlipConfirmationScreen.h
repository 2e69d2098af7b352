#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/AlertScreen.h"

namespace kelvos {

class UXCheckbox;

// Asks once more before a faction flip, with a box that turns the question off for later flips.
// Confirm gives true, cancel false; closing any other way gives nothing and closes the flip screen.
class FactionFlipConfirmationScreen final : public AlertScreen {
public:
    FactionFlipConfirmationScreen(FactionType currentFaction, FactionType oppositeFaction,
                                  OnScreenModalResult onModalResult);

    void Close(const Cookie& modalResult) override;

private:
    void SetupControls() override;
    void OnConfirmClicked(UXButton* button);
    void OnCancelClicked(UXButton* button);

    FactionType currentFaction;
    FactionType oppositeFaction;
    Ref<UXCheckbox> checkbox;
};

}  // namespace kelvos
