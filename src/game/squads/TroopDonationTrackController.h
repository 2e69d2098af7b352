#pragma once

namespace kelvos {

class TroopDonateResponse;

// The reputation track that donating troops fills. The server counts and awards; this keeps its figures with the
// player, tells the donation views, and announces an award.
class TroopDonationTrackController final : public Object {
public:
    static constexpr const char* REP_REWARD_AMOUNT = "PERK_TROOP_DONATE_REP_REWARD_AMOUNT";
    static constexpr const char* REP_REWARD_DESC = "PERK_TROOP_DONATE_REP_REWARD_DESC";

    TroopDonationTrackController();

    void UpdateTroopDonationProgress(TroopDonateResponse* response);
    // A finished track shows as empty once its cooldown is over.
    int32_t GetTroopDonationProgressAmount() const;
    bool IsTroopDonationProgressComplete() const;
    // Negative once the cooldown is over.
    int32_t GetTimeRemainingUntilNextProgressTrack() const;
};

}  // namespace kelvos
