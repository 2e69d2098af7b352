#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXFactory.h"

namespace kelvos {

class UXLabel;
class UXSlider;

// The picture and progress bar that cover the start-up. It has a camera of its
// own and is not stacked.
class LoadingScreen final : public UXFactory {
public:
    LoadingScreen();

    void Progress(float percentage, const std::string& description);
    void SetPlayerId(const std::string& playerId);
    // Wipes to the base and goes away.
    void Fade();

    void OnDestroyElement() override;

private:
    void OnLoaded();
    void SetupLogo();
    void OnWipeComplete();

    AssetHandle assetHandle{};
    Ref<UXSlider> loadingSlider;
    Ref<UXLabel> playerIdLabel;
};

}  // namespace kelvos
