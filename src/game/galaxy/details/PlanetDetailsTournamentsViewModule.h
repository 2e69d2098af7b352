/*
 * Declares a view module that belongs to a PlanetDetailsScreen and is driven from two sides: game
 * events arrive through OnEvent, and clock ticks arrive through OnViewClockTime. The tournament
 * being shown, its state and the loaded flag are kept as members that the private update methods
 * share.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class PlanetDetailsScreen;
class TournamentRank;
class TournamentRewardsVO;
class TournamentTierVO;
class TournamentVO;

// The viewed planet's conflict: what can be won, where the player stands, or how it ended.
class PlanetDetailsTournamentsViewModule final : public AbstractPlanetDetailsViewModule,
                                                 public virtual IEventObserver,
                                                 public virtual IViewClockTimeObserver {
public:
    explicit PlanetDetailsTournamentsViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshView();
    void AnimateShowNext();
    void Destroy();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    // Public and unguarded, so code outside the module can read it and change it directly.
    bool isAnimatingShowNext = false;

private:
    static constexpr float DELAY = 0.05f;
    // Twice as long as DELAY.
    static constexpr float ANIM_DELAY = 0.1f;

    void ShowTimedEventDetails(bool isPlayerInTournament);
    void UpdateColors();
    void UpdateComingSoonUI();
    void UpdateCurrentTournamentTier();
    void OnTournamentRankUpdated(TournamentRank* oldRank, TournamentRank* rank, const std::string& tournamentUID);
    void ShowTierColumn(const std::string& column, TournamentTierVO* tier, double percent, TournamentRewardsVO* reward);
    void UpdateEndedUI();
    void UpdateTierInfoUI(TournamentTierVO* tier, double percent, const std::string& spriteName,
                          const std::string& nameLabel, const std::string& percentLabel);
    void UpdateTimeRemaining();
    engine::Animator* EventAnimator() const;
    void UpdatePlanetViewDetailWithAnimation();
    void UpdatePlanetView();
    // A step is a member function without arguments or result, so UpdateEndedUI fits, while
    // ShowTierColumn would need a small method of its own around it.
    void RunLater(float delay, void (PlanetDetailsTournamentsViewModule::*step)());
    void OnTournamentTiersButtonClicked();
    void OnLeaderboardButtonClicked();
    void OpenTiersScreen();
    void OpenLeaderboard();

    Ref<TournamentVO> currentTournamentVO;
    // A new module starts out as Hidden and not loaded.
    TimedEventState currentEventState = TimedEventState::Hidden;
    bool isLoaded = false;
    // A list, so more than one timer can be outstanding at a time.
    std::vector<uint32_t> pendingTimers;
};

}  // namespace kelvos
