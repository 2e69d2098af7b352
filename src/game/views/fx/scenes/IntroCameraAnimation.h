#pragma once

#include "game/ui/framework/elements/UXFactory.h"
#include "game/views/fx/scenes/CrawlAnimation.h"

namespace kelvos {

// The opening of the game, which ends in a wipe to the base.
class IntroCameraAnimation final : public CrawlAnimation {
public:
    explicit IntroCameraAnimation(UXFactoryLoadDelegate onLoaded = {}, const Cookie& cookie = {});

    void Start();

private:
    void OnFinishing(bool didSkip) override;
};

}  // namespace kelvos
