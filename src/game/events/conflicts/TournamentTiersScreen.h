#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class CrateFlyoutItemVO;
class CrateSupplyVO;
class GeometryProjector;
class ScreenParticleHandler;
class Tournament;
class TournamentRank;
class TournamentRewardsVO;
class TournamentTierVO;
class TournamentVO;
class UXButton;
class UXGrid;
class UXLabel;

// The tier ladder of one conflict: what each tier asks, the crate and the guaranteed rewards that it brings,
// the player's own tier and the time left.
class TournamentTiersScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    static constexpr int REWARD_DISPLAY_COUNT_MAX = 5;
    static constexpr float ANIM_DELAY = 0.2f;
    static constexpr float APPEAR_DELAY = 0.1f;
    static constexpr float TOP_PRIZE_PARTICLE_DELAY = 1.0f;

    // The player's record is null when he has not joined.
    TournamentTiersScreen(TournamentVO* tournamentVO, Tournament* tournament);

    bool IsFullScreen() const override { return true; }
    bool WantTransitions() const override { return false; }
    void OnScreenLoaded() override;
    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;
    // Shows every particle element of the screen; a timer's callback.
    void OnParticleShowDelay(uint32_t id, const Cookie& cookie);

private:
    void UpdateCountdown();
    void AddTierRow(TournamentTierVO* tier, int index, bool isPlayersTier,
                    const OrderedMap<std::string, Ref<TournamentRewardsVO>>& rewards);
    void AddRewardCard(const ElementScope& row, UXGrid* cards, const std::string& itemUid, CrateFlyoutItemVO* item,
                       TournamentRewardsVO* reward, int index);
    void OnGridRepositioned();
    void OnAppearTimer();
    void OnCrateClicked(UXButton* button);
    void OnCardClicked(UXButton* button);
    void OnCloseDelay(uint32_t id, const Cookie& cookie);
    void ShowPanels(bool visible);

    const ElementScope ui{this};
    Ref<TournamentVO> currentTournamentVO;
    std::vector<Ref<TournamentTierVO>> tiers;
    Ref<TournamentRank> currentPlayerRank;
    Ref<UXGrid> tierGrid;
    std::vector<Ref<UXGrid>> rowGrids;
    Ref<UXLabel> countdownLabel;
    uint32_t scrollCallbackTimerId = 0;
    uint32_t closeTimerId = 0;
    Ref<ScreenParticleHandler> particleHandler;
    std::vector<Ref<GeometryProjector>> projectors;
};

}  // namespace kelvos
