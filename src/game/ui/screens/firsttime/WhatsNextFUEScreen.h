#pragma once

#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// The last screen of the first-time experience: the player's side, and what to do next.
class WhatsNextFUEScreen final : public ScreenBase {
public:
    WhatsNextFUEScreen();

    void OnScreenLoaded() override;

private:
    void OnNextClicked(UXButton* button);

    const ElementScope ui{this};
};

}  // namespace kelvos
