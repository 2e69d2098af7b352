#pragma once

#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class TournamentRank;

// A short celebration of a better tier in a conflict, which closes itself.
class TournamentTierChangedScreen final : public ScreenBase {
public:
    static constexpr float ANIMATION_TIME = 3.0f;

    explicit TournamentTierChangedScreen(TournamentRank* rank);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;

    Ref<TournamentRank> playerRank;

private:
    void OnAnimationDone();

    const ElementScope ui{this};
    uint32_t timerId = 0;
};

}  // namespace kelvos
