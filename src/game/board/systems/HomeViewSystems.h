#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

class Game;
struct SupportViewNode;

// Accrues the generators' currency once a second and refreshes their fill level every five.
class GeneratorSystem final : public ViewSystemBase {
public:
    void AddToGame(Game* game) override;
    void RemoveFromGame(Game* game) override;
    void Update(float dt) override;

private:
    static constexpr float VIEW_UPDATE_TIME = 1.0f;
    static constexpr float FULLNESS_UPDATE_TIME = 5.0f;

    float timeSinceViewUpdate = 0.0f;
    float timeSinceFullnessUpdate = 0.0f;
};

// Keeps the contract timers over home buildings in place and counting.
class SupportViewSystem final : public ViewSystemBase {
public:
    void AddToGame(Game* game) override;
    void RemoveFromGame(Game* game) override;
    void Update(float dt) override;

private:
    static constexpr float TIMER_UPDATE_TIME = 0.1f;

    void UpdateTimer(SupportViewNode* node) const;

    float accumulatedDt = 0.0f;
    bool requireViewRefresh = true;
};

}  // namespace kelvos
