#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/math/IntPosition.h"
#include "game/views/camera/battle/AbstractDeployer.h"

namespace kelvos {

class TroopTypeVO;

// Places one troop per tap, and a stream of them while the finger is held.
class TroopDeployer final : public AbstractDeployer {
public:
    // Where troops in quick succession land around the finger, in cells. The simulation reads this
    // too, so its order is part of every battle record.
    static constexpr std::array<IntPosition, 5> OFFSETS = {{{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

    bool EnterPlacementMode(TroopTypeVO* troopType);
    void ExitMode() override;

private:
    static constexpr float TROOP_SPAWN_RATE_SEC = 0.2f;
    static constexpr float AUTO_SPAWN_DELAY_SEC = 0.25f;
    static constexpr float MULTI_TAP_DELAY_SEC = 0.5f;

    void Deploy() override;
    void OnFingerPressed() override;
    EatResponse OnFingerDragged(Vec3 groundPosition) override;
    void OnFingerReleased() override;
    void OnPressHoldTimer();
    void KillSpawnTimers();

    Ref<TroopTypeVO> currentTroopType;
    uint32_t autoSpawnTimerID = 0;
    uint32_t pressHoldTimerID = 0;
    uint32_t multiTapTimerID = 0;
    size_t currentOffsetIndex = 0;
};

}  // namespace kelvos
