#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// Asks for the consent to the transfer of the player's data, without which the server refuses a login.
// It is shown before the screen stack exists, so its opener makes it visible directly.
class PlayerConsentScreen final : public ClosableScreen {
public:
    explicit PlayerConsentScreen(uint32_t serverStatus);

    void OnDestroyElement() override;
    uint32_t ServerStatus() const { return serverStatus; }

private:
    enum class LayoutMode { Consent, LearnMore };

    void OnScreenLoaded() override;
    // A layout that fails to load is not an answer.
    bool ClosesOnLoadFailure() const override { return false; }
    void SetLayoutMode(LayoutMode mode);

    const ElementScope ui{this};
    uint32_t serverStatus;
};

}  // namespace kelvos
