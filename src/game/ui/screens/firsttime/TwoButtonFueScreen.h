#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// A story character asks a yes-or-no question: whether to join the chosen faction, or a question of
// its own such as whether to allow notifications. Yes closes with true; no and the close button with
// no result. The cookie comes back as it went in.
class TwoButtonFueScreen final : public ClosableScreen {
public:
    // In the faction form the cookie is the faction; the description is for the other form.
    TwoButtonFueScreen(bool forFactionChoice, OnScreenModalResult onModalResult, const Cookie& modalResultCookie,
                       std::string descriptionText, bool showIncent);

    void OnScreenLoaded() override;

private:
    // The element names that differ between the two forms.
    struct Parts {
        const char* group;
        const char* picture;
        const char* title;
        const char* text;
        const char* yes;
        const char* yesLabel;
        const char* no;
        const char* noLabel;
    };
    static const Parts FACTION_PARTS;
    static const Parts GENERIC_PARTS;

    void SetupIncentive();
    void SetupFactionForm(const Parts& parts);
    void SetupGenericForm(const Parts& parts);
    void OnButtonClicked(UXButton* button);

    const ElementScope ui{this};
    bool useFaction;
    FactionType faction = FactionType::Invalid;
    std::string descriptionText;
    bool showIncent;
    Ref<UXButton> yesButton;
};

}  // namespace kelvos
