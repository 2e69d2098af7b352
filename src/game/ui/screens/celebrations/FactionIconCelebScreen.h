#pragma once

#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// Shows the player's faction icon in its new grade for a few seconds. It has no button.
class FactionIconCelebScreen final : public ScreenBase {
public:
    explicit FactionIconCelebScreen(std::string image);

    void OnDestroyElement() override;
    bool WantTransitions() const override { return false; }

private:
    static constexpr float SHOW_SECONDS = 8.0f;

    void OnScreenLoaded() override;
    void OnTextureLoaded();
    void HideAndClose();

    const ElementScope ui{this};
    std::string iconAssetName;
    uint32_t timerId = 0;
};

}  // namespace kelvos
