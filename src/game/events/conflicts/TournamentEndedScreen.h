#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class Tournament;
class TournamentRank;
class TournamentTierVO;
class TournamentVO;
class UXButton;

// The final tier of a conflict that has ended, and the crate that it won.
class TournamentEndedScreen final : public ClosableScreen {
public:
    static constexpr float ANIM_DELAY = 0.5f;

    // The record must have a final rank of a known tier.
    explicit TournamentEndedScreen(Tournament* tournament);

    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;

    Ref<Tournament> tournament;
    Ref<TournamentVO> tournamentVO;
    Ref<TournamentRank> playerRank;
    Ref<TournamentTierVO> tierVO;

private:
    void OnViewLeaderboard(UXButton* button);
    void OnShowTimer();

    const ElementScope ui{this};
    uint32_t timerId = 0;
};

}  // namespace kelvos
